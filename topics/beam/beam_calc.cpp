#include "topics/beam/beam_calc.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include "platform/exchange_lock.h"
#include "platform/file_io.h"
#include "platform/numtext.h"
#include "platform/qt/solver_call.h"
#include "platform/records.h"
#include "platform/runtime_error.h"
#include "topics/beam/beam_exact.h"
#include "topics/beam/beam_statics.h"

namespace beam {

namespace {

// A typed value in solver units (10^power of the typed unit) as an exact
// decimal text; a value beyond single range raises RuntimeError 6.
std::string Real(const Decimal& d, int power) {
  const Decimal v = d.Scaled(power);
  if (!platform::FitsSingle(v.ToDouble())) throw platform::RuntimeError(6, "溢出");
  return v.Text();
}
Decimal Exact(const Typed& t) {
  const std::optional<Decimal> d = Decimal::Parse(t.text);
  if (!d) throw platform::RuntimeError(13, "类型不匹配: " + t.text);
  return *d;
}
std::string Real(const Typed& t, int power = 0) { return Real(Exact(t), power); }

using Record = std::vector<std::string>;

// Line 2: the sizes in m (check, allowed load) or the design ratios; none
// for the design of a circle or an I-beam.
std::optional<Record> SectionRecord(const BeamProblem& p) {
  const auto& s = p.sizes;
  const auto& r = p.ratios;
  if (p.task != kDesign) {
    const int m = kSizeToSolver;
    switch (p.kind) {
      case kRectangle: return Record{Real(s[0], m), Real(s[1], m)};
      case kSolidCircle: return Record{Real(s[0], m)};
      case kIBeam: return Record{std::to_string(p.ibeam_row)};
      case kHollowCircle: return Record{Real(s[0], m), Real(s[1], m)};
      case kBoxSection:
      case kCrossSection: return Record{Real(s[0], m), Real(s[1], m), Real(s[2], m), Real(s[3], m)};
      default:  // B, a, b = B − a, C, H
        return Record{Real(s[0], m), Real(s[1], m), Real(Exact(s[0]) - Exact(s[1]), m), Real(s[2], m),
                      Real(s[3], m)};
    }
  }
  switch (p.kind) {
    case kRectangle:
    case kHollowCircle: return Record{Real(r[0])};
    case kBoxSection:
    case kCrossSection: return Record{Real(r[0]), Real(r[1]), Real(r[2])};
    case kTeeSection:  // a/H, B/H, b/H = B/H − a/H, C/H
      return Record{Real(r[0]), Real(r[1]), Real(Exact(r[1]) - Exact(r[0]), 0), Real(r[2])};
    default: return std::nullopt;
  }
}

void AddCounts(Record& r, const Segment& s) {
  for (size_t n : {s.points.size(), s.distributed.size(), s.couples.size()}) r.push_back(std::to_string(n));
}

}  // namespace

void WriteBeamInput(const BeamProblem& p, const std::string& path) {
  // Every record made (and every value checked) before the file is.
  std::vector<Record> records;
  records.push_back({std::to_string(p.task), std::to_string(p.kind), Real(p.allowed_tension, kStressToSolver),
                     Real(p.allowed_compression, kStressToSolver)});
  if (std::optional<Record> section = SectionRecord(p)) records.push_back(*section);
  records.push_back({std::to_string(p.type)});
  Record lengths;
  for (const Segment& s : p.segments) lengths.push_back(Real(s.length));
  if (p.segments.size() < 3) {
    for (const Segment& s : p.segments) AddCounts(lengths, s);
    records.push_back(lengths);
  } else {
    records.push_back(lengths);
    Record counts;
    for (const Segment& s : p.segments) AddCounts(counts, s);
    records.push_back(counts);
  }
  const int f = kForceToSolver;
  for (const Segment& s : p.segments) {
    for (const PointLoad& l : s.points) records.push_back({Real(l.Y), Real(l.P, f)});
    for (const DistributedLoad& l : s.distributed) records.push_back({Real(l.O), Real(l.K), Real(l.Q, f)});
    for (const Couple& l : s.couples) records.push_back({Real(l.S), Real(l.U, f)});
  }
  auto out = platform::RecordWriter::Exchange(path);
  for (const Record& r : records) out.WriteFields(r);
  out.Close();
}

namespace {

// A results file read item by item: numbers where numbers stand, empty items
// where the solver leaves an empty line, nothing after them.
class Items {
 public:
  explicit Items(const char* path) : in_(platform::RecordReader::Exchange(path)) {}
  double Number() {
    const std::optional<double> v = in_.InputOptional();
    if (!v) Bad();
    return *v;
  }
  void Empty() {
    if (in_.InputOptional()) Bad();
  }
  std::string Text() { return in_.InputString(); }
  bool AtEnd() const { return in_.Eof(); }
  void End() const {
    if (!in_.Eof()) Bad();
  }

 private:
  [[noreturn]] static void Bad() { throw platform::RuntimeError(13, "类型不匹配 (~KR261Y.DAT)"); }
  platform::RecordReader in_;
};

std::vector<double> Column(const char* path, int count) {
  Items in(path);
  std::vector<double> v;
  for (int i = 0; i < count; ++i) v.push_back(in.Number());
  in.End();
  return v;
}

// The sizes a design gives, in the solver's order, with an empty line after
// those of kinds 5 to 7.
std::vector<const char*> DesignedSymbols(int kind) {
  switch (kind) {
    case kRectangle: return {"B", "H"};
    case kSolidCircle: return {"D"};
    case kHollowCircle: return {"Di", "D0"};
    case kBoxSection:
    case kCrossSection: return {"H", "h", "B", "b"};
    case kTeeSection: return {"H", "B", "a", "b", "C"};
    default: return {};
  }
}

void ReadTask(BeamResults& r) {
  Items in(kBeamResults);
  if (r.task == kDesign && r.kind == kIBeam && in.AtEnd()) {
    r.no_ibeam = true;  // no row serves: the solver writes nothing
    r.max_abs_moment = 0;
    for (double m : r.moment) r.max_abs_moment = std::max(r.max_abs_moment, std::fabs(m));
    return;
  }
  r.max_abs_moment = in.Number();
  switch (r.task) {
    case kCheck:
      r.stress_tension = in.Number();
      r.stress_compression = in.Number();
      r.allowed_tension = in.Number();
      r.allowed_compression = in.Number();
      r.flag = static_cast<int>(in.Number());
      break;
    case kDesign:
      r.allowed_tension = in.Number();
      r.allowed_compression = in.Number();
      if (r.kind == kIBeam) {
        r.ibeam = in.Text();
        if (IBeamRowOf(r.ibeam) == 0) throw platform::RuntimeError(13, "类型不匹配: " + r.ibeam);
        break;
      }
      for (const char* symbol : DesignedSymbols(r.kind)) r.designed.push_back({symbol, in.Number()});
      if (r.kind >= kBoxSection) in.Empty();
      break;
    default:
      r.wy1 = in.Number();
      r.wy2 = in.Number();
      in.Empty();
      r.allowed_tension = in.Number();
      r.allowed_compression = in.Number();
      in.Empty();
      r.factor = in.Number();
      break;
  }
  in.End();
}

}  // namespace

namespace {

// The report as the solver wrote it, taken in by the exchange files' rules.
std::string Report() {
  const platform::RecordReader in = platform::RecordReader::Exchange(kBeamReport);
  std::string text;
  for (char c : in.Rest())
    if (c != '\r') text += c;
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

}  // namespace

void ReadBeamResults(BeamResults& r) {
  BeamResults read = r;
  read.report = Report();
  const int stations = r.stations.intervals + 1;
  read.x = Column(kBeamPositions, stations);
  read.moment = Column(kBeamMoments, stations);
  ReadTask(read);
  r = std::move(read);
}

namespace {

// The extremes of each sign over the stations and the hidden side of each
// couple's jump; a hidden side beyond what the solver's task took (|M|max,
// or a T section's largest moment of either sign) flags the answer.
void FindExtremes(const BeamProblem& p, BeamResults& r) {
  // A moment of the solver's round-off (a millionth of the largest, where
  // terms that cancel meet) has no sign.
  const double noise = 1e-6 * r.max_abs_moment;
  auto take = [&r, noise](double m, double x) {
    if (std::fabs(m) <= noise) return;
    if (m > 0 && (!r.max_positive || m > *r.max_positive)) r.max_positive = m, r.x_positive = x;
    if (m < 0 && (!r.max_negative || m < *r.max_negative)) r.max_negative = m, r.x_negative = x;
  };
  for (size_t i = 0; i < r.moment.size(); ++i) take(r.moment[i], r.x[i]);
  const double pos = r.max_positive.value_or(0), neg = r.max_negative.value_or(0);
  for (const CoupleStation& c : CoupleStations(p, r.stations.intervals)) {
    const double hidden = (c.shows_left ? c.right : c.left) * 1000;  // N·m
    const double beyond = 1e-5 * r.max_abs_moment;
    const bool missed = p.kind == kTeeSection ? hidden > pos + beyond || hidden < neg - beyond
                                              : std::fabs(hidden) > r.max_abs_moment + beyond;
    if (missed) r.stations.under_read = true;
    take(hidden, r.x[static_cast<size_t>(c.station)]);
  }
  // Where a peak is flat the stations near it differ by no more than the
  // solver's round-off, and any of them may show the largest value: the
  // places are taken from exact statics.
  try {
    const ExtremePlaces at = ExtremesOf(ExactBeamOf(p));
    if (r.max_positive) r.x_positive = at.positive.ToDouble();
    if (r.max_negative) r.x_negative = at.negative.ToDouble();
  } catch (const Overflow&) {
    // Too long to carry exactly: the stations' places stand.
  }
}

}  // namespace

Calculation Calculate(const BeamProblem& p, const std::string& library) {
  BeamResults r;
  r.task = p.task;
  r.kind = p.kind;
  r.stations = ChooseStations(p);
  // Another instance in this folder waits until these results are read; a
  // lock that cannot be had refuses the calculation before anything is written.
  const platform::ExchangeLock lock;
  const auto failed = [&](const std::exception* fault = nullptr) {
    return Calculation{false, platform::CalculationRefusal(lock, kBeamExchangeFiles, fault), {}};
  };
  if (!lock.held()) return failed();
  try {
    WriteBeamInput(p, kBeamInput);
  } catch (const std::exception& e) {
    return failed(&e);  // a folder that cannot be written, a full disk
  }
  auto* kr261 = reinterpret_cast<int (*)(std::int32_t)>(platform::BindSolverRoutine(library, kBeamRoutine));
  try {
    platform::CheckSolverStatus(kr261(r.stations.intervals), library);
    ReadBeamResults(r);
  } catch (const std::exception& e) {
    return failed(&e);  // a failed call; results missing, short or unreadable
  }
  FindExtremes(p, r);
  return {true, std::nullopt, std::move(r)};
}

}  // namespace beam
