/*
 * Saves and opens beam problem files. SaveProblem first judges the problem with ProblemRefusal,
 * then writes the header, stresses, sizes, ratios, and each segment with its loads as text records
 * through platform::RecordWriter::Save. OpenProblem reads field by field through Fields, in the
 * same order, into a fresh problem. A structural fault throws Broken, other reader errors are put
 * into words by CauseOf, and the result is judged by ProblemRefusal before it replaces the
 * caller's problem. Read must stay in step with SaveProblem's write order.
 */
#include "topics/beam/beam_file.h"

#include <exception>
#include <vector>

#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/beam/beam_rules.h"

namespace beam {

namespace {

using Record = std::vector<std::string>;

Record Texts(const std::vector<Typed>& values) {
  Record r;
  for (const Typed& v : values) r.push_back(v.text);
  return r;
}

template <size_t N>
std::vector<Typed> First(const std::array<Typed, N>& values, size_t count) {
  return std::vector<Typed>(values.begin(), values.begin() + static_cast<long>(count));
}

std::string Count(size_t n) { return std::to_string(n); }

// A file that is not a whole problem.
struct Broken {};

// The cause of a writer's or reader's error in words.
std::string CauseOf(const std::exception& e, bool save) {
  // An exception that is not a platform::RuntimeError counts as number 0 and falls to the general
  // cause for its direction.
  const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
  const int number = r ? r->number() : 0;
  if (save) {
    if (number == platform::kDiskFull) return kDiskFullCause;
    if (number == platform::kFileTooLarge) return kFileTooLargeCause;
    if (number == 75) return kNotWritableCause;
    return kWriteFailedCause;
  }
  if (number == 53) return kNoFileCause;
  if (number == 75) return kUnreadableCause;
  return kNotAProblemCause;
}

class Fields {
 public:
  explicit Fields(const std::string& path) : in_(path) {}

  // A value as typed ("" for an empty field); a number beyond double range
  // is kept as its text, for its box's rule to refuse.
  Typed Value() {
    const std::string text = in_.InputString();
    if (text.empty()) return Typed{};
    // A text that TypedOf rejects is kept as typed with 0. ProblemRefusal then reports it with its
    // box's message, instead of the file being called broken.
    try {
      return TypedOf(text);
    } catch (const std::exception&) {
      return Typed{text, 0};
    }
  }
  // A whole number from lo to hi, written as digits.
  int Whole(int lo, int hi) {
    const std::string text = in_.InputString();
    // At most six digits keeps stoi within int. Empty or non-digit text becomes lo - 1, so the
    // range check below throws Broken.
    bool digits = !text.empty() && text.size() <= 6;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    const int v = digits ? std::stoi(text) : lo - 1;
    if (v < lo || v > hi) throw Broken{};
    return v;
  }
  bool AtEnd() const { return in_.Eof(); }

 private:
  platform::RecordReader in_;
};

BeamProblem Read(Fields& f) {
  BeamProblem p;
  // The header fields come first because the later loops read p.kind and p.segments.
  SetType(p, f.Whole(1, kBeamTypes));
  p.task = f.Whole(kCheck, kAllowedLoad);
  SetKind(p, f.Whole(1, kSectionKinds));
  p.ibeam_row = f.Whole(1, IBeamRows());
  p.allowed_tension = f.Value();
  p.allowed_compression = f.Value();
  // A kind with no sizes or ratios reads nothing here, matching SaveProblem, which writes no
  // record for them.
  for (size_t i = 0; i < SizeNames(p.kind).size(); ++i) p.sizes[i] = f.Value();
  for (size_t i = 0; i < RatioNames(p.kind).size(); ++i) p.ratios[i] = f.Value();
  for (Segment& s : p.segments) {
    s.length = f.Value();
    // The three counts come before any load's values, as SaveProblem writes them.
    s.points.resize(static_cast<size_t>(f.Whole(0, kMaxLoadsPerKind)));
    s.distributed.resize(static_cast<size_t>(f.Whole(0, kMaxLoadsPerKind)));
    s.couples.resize(static_cast<size_t>(f.Whole(0, kMaxLoadsPerKind)));
    for (PointLoad& l : s.points) l = {f.Value(), f.Value()};
    for (DistributedLoad& l : s.distributed) l = {f.Value(), f.Value(), f.Value()};
    for (Couple& l : s.couples) l = {f.Value(), f.Value()};
  }
  // Anything left after the last segment's loads means the file is not a whole problem.
  if (!f.AtEnd()) throw Broken{};
  return p;
}

}  // namespace

bool SaveProblem(const BeamProblem& p, const std::string& path, std::string* cause) {
  // Judged before the writer is created, so a problem no box would take leaves any earlier file
  // untouched.
  if (Refusal r = ProblemRefusal(p)) {
    if (cause) *cause = *r;
    return false;
  }
  try {
    auto out = platform::RecordWriter::Save(path);
    out.WriteFields({Count(size_t(p.type)), Count(size_t(p.task)), Count(size_t(p.kind)), Count(size_t(p.ibeam_row))});
    out.WriteFields({p.allowed_tension.text, p.allowed_compression.text});
    if (const size_t n = SizeNames(p.kind).size()) out.WriteFields(Texts(First(p.sizes, n)));
    if (const size_t n = RatioNames(p.kind).size()) out.WriteFields(Texts(First(p.ratios, n)));
    for (const Segment& s : p.segments) {
      out.WriteFields({s.length.text, Count(s.points.size()), Count(s.distributed.size()), Count(s.couples.size())});
      for (const PointLoad& l : s.points) out.WriteFields({l.Y.text, l.P.text});
      for (const DistributedLoad& l : s.distributed) out.WriteFields({l.O.text, l.K.text, l.Q.text});
      for (const Couple& l : s.couples) out.WriteFields({l.S.text, l.U.text});
    }
    // Closed inside the try, so a failure while finishing the file also reports its cause.
    out.Close();
  } catch (const std::exception& e) {
    if (cause) *cause = CauseOf(e, true);
    return false;
  }
  return true;
}

bool OpenProblem(BeamProblem& p, const std::string& path, std::string* cause) {
  // Reading into a separate problem means p changes only after both reading and ProblemRefusal
  // succeed.
  BeamProblem read;
  try {
    Fields f(path);
    read = Read(f);
  } catch (const Broken&) {
    if (cause) *cause = kNotAProblemCause;
    return false;
  } catch (const std::exception& e) {
    if (cause) *cause = CauseOf(e, false);
    return false;
  }
  if (Refusal r = ProblemRefusal(read)) {
    if (cause) *cause = *r;
    return false;
  }
  p = std::move(read);
  return true;
}

}  // namespace beam
