/*
 * Writes the frame to the problem file and reads one back. SaveProblem writes the records in the
 * order Read expects. OpenProblem reads into a fresh FrameModel, so a Broken or library exception
 * leaves the caller's model as it was. Only once FrameFits passes does it pack removed loads and
 * set the current records. It then carries over the draft, the results flag and the listener, and
 * calls RecordChange.
 */
#include "topics/frame/frame_problem.h"

#include <cmath>
#include <exception>
#include <optional>

#include "platform/records.h"
#include "topics/frame/frame_edit.h"
#include "topics/frame/frame_limits.h"

namespace frame {

namespace {

// A node with Fx, Fy and M all zero gets no load record.
bool CarriesLoad(const FrameNode& n) { return n.Fx != 0 || n.Fy != 0 || n.M != 0; }

// Whether every number the file would hold is finite.
bool Finite(const FrameModel& m) {
  // ok is AND-ed through every value, so one NaN or infinity anywhere refuses the whole save.
  bool ok = std::isfinite(m.FrameSectionType) && std::isfinite(m.FrameModulus);
  for (int j = 1; j <= m.NodeCount; ++j)
    for (double v : {m.nodes[j].X, m.nodes[j].Y, m.nodes[j].Fx, m.nodes[j].Fy, m.nodes[j].M}) ok = ok && std::isfinite(v);
  for (int i = 1; i <= m.MemberCount; ++i)
    for (double v : {m.members[i].W, m.members[i].H, m.members[i].D}) ok = ok && std::isfinite(v);
  for (int k = 1; k <= m.LoadCount; ++k)
    for (double v : {m.loads[k].value, m.loads[k].x1, m.loads[k].x2}) ok = ok && std::isfinite(v);
  return ok;
}

// A file that is not a whole, sound frame.
struct Broken {};

class Fields {
 public:
  explicit Fields(const std::string& path) : in_(path) {}

  // A value the file holds for a double of the frame, kept as a save would
  // write it again (15 digits), as an entry box keeps a typed one: the rules
  // judge that number.
  double Number() { return platform::ReadBack(Raw()); }

  // A whole number from lo to hi.
  std::int16_t Int(int lo, int hi) {
    // A fraction or a value outside lo..hi throws Broken: for example, 2.5 as a node number, or 51
    // as a member count.
    const double v = Raw();
    if (v != std::trunc(v) || v < lo || v > hi) throw Broken{};
    return static_cast<std::int16_t>(v);
  }

  bool AtEnd() const { return in_.Eof(); }

 private:
  double Raw() {
    const std::optional<double> v = in_.InputOptional();
    // An empty optional throws Broken, which ends the whole read.
    if (!v) throw Broken{};
    return *v;
  }

  platform::RecordReader in_;
};

void Read(Fields& f, FrameModel& m) {
  const double type = f.Number();
  if (!SectionTypeOk(type)) throw Broken{};
  m.FrameSectionType = type;
  m.MemberCount = f.Int(0, kMaxMembers);
  m.NodeCount = f.Int(0, kMaxNodes);
  // Counts come before the lists they bound, so each later node number is checked against
  // NodeCount.
  const int loaded = f.Int(0, m.NodeCount);
  f.Int(0, m.NodeCount);  // supported nodes: one support record per node follows
  m.LoadCount = f.Int(0, kMaxLoads);

  for (int i = 1; i <= m.MemberCount; ++i) {
    m.members[i].node1 = f.Int(1, m.NodeCount);
    m.members[i].node2 = f.Int(1, m.NodeCount);
  }
  for (int j = 1; j <= m.NodeCount; ++j) {
    m.nodes[j].X = f.Number();
    m.nodes[j].Y = f.Number();
  }
  for (int k = 1; k <= loaded; ++k) {
    // A node listed twice takes all three values from its later line.
    FrameNode& n = m.nodes[f.Int(1, m.NodeCount)];
    n.Fx = f.Number();
    n.Fy = f.Number();
    n.M = f.Number();
  }
  for (int j = 1; j <= m.NodeCount; ++j) {
    // Each support record must carry its own node number, in node order.
    f.Int(j, j);
    m.nodes[j].SupportKind = f.Int(kNoSupport, kFixedEnd);
    m.nodes[j].SupportAngle = f.Int(-32768, 32767);
  }
  for (int k = 1; k <= m.LoadCount; ++k) {
    MemberLoad& l = m.loads[k];
    l.member = f.Int(-32768, 32767);
    l.LoadKind = f.Int(-32768, 32767);
    l.value = f.Number();
    l.x1 = f.Number();
    l.x2 = f.Number();
    // direction is not stored in the file: it is derived from the sign, and a value of 0 gives +1.
    l.direction = l.value < 0 ? -1 : 1;
    // A removed load goes, whatever it holds; any other is taken only as the
    // load panel takes one (its member may be missing: the calculation
    // refuses that).
    if (l.LoadKind != kRemovedLoad && !(LoadKindOk(l.LoadKind) && LoadMemberOk(l.member) && LoadValueOk(l.value)))
      throw Broken{};
  }
  m.FrameModulus = f.Number();
  // The modulus is judged before the section sizes are read.
  if (!ModulusOk(m.FrameModulus)) throw Broken{};
  for (int i = 1; i <= m.MemberCount; ++i) {
    // Type 1 reads W then H, and type 2 reads D. Any other type reads nothing per member.
    if (m.FrameSectionType == 1) {
      m.members[i].W = f.Number();
      m.members[i].H = f.Number();
    } else if (m.FrameSectionType == 2) {
      m.members[i].D = f.Number();
    }
  }
  // Any record after the last one refuses the file.
  if (!f.AtEnd()) throw Broken{};
}

}  // namespace

bool SaveProblem(const FrameModel& m, const std::string& path) {
  // Finiteness is checked before the writer opens, so nothing is written for a non-finite frame.
  if (!Finite(m)) return false;
  try {
    auto out = platform::RecordWriter::Save(path);
    out.Write(m.FrameSectionType);
    int loaded = 0, supported = 0;
    for (int j = 1; j <= m.NodeCount; ++j) {
      // These counts use the same tests as the loops below, so the header matches the records
      // written.
      loaded += CarriesLoad(m.nodes[j]);
      supported += m.nodes[j].SupportKind != kNoSupport;
    }
    out.Write(m.MemberCount, m.NodeCount, loaded, supported, m.LoadCount);
    for (int i = 1; i <= m.MemberCount; ++i) out.Write(m.members[i].node1, m.members[i].node2);
    for (int j = 1; j <= m.NodeCount; ++j) out.Write(m.nodes[j].X, m.nodes[j].Y);
    for (int j = 1; j <= m.NodeCount; ++j) {
      const FrameNode& n = m.nodes[j];
      if (CarriesLoad(n)) out.Write(j, n.Fx, n.Fy, n.M);
    }
    for (int j = 1; j <= m.NodeCount; ++j) out.Write(j, m.nodes[j].SupportKind, m.nodes[j].SupportAngle);
    for (int k = 1; k <= m.LoadCount; ++k) {
      const MemberLoad& l = m.loads[k];
      out.Write(l.member, l.LoadKind, l.value, l.x1, l.x2);
    }
    out.Write(m.FrameModulus);
    for (int i = 1; i <= m.MemberCount; ++i) {
      if (m.FrameSectionType == 1)
        out.Write(m.members[i].W, m.members[i].H);
      else if (m.FrameSectionType == 2)
        out.Write(m.members[i].D);
    }
    // Close is inside the try, so an exception while finishing the file also returns false.
    out.Close();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool OpenProblem(FrameModel& m, const std::string& path) {
  FrameModel copy;
  try {
    Fields f(path);
    Read(f, copy);
  } catch (const Broken&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  // Range checks run on the copy, so a failure here also leaves m untouched.
  if (!FrameFits(copy)) return false;
  // Packing comes before the current records are set, so CurrentLoad reflects the count without
  // removed loads.
  PackLoads(copy);  // removed loads go
  copy.CurrentNode = copy.NodeCount > 0 ? 1 : 0;
  copy.CurrentMember = copy.MemberCount > 0 ? 1 : 0;
  copy.CurrentLoad = copy.LoadCount > 0 ? 1 : 0;
  copy.NewLoadDraft = m.NewLoadDraft;
  // The old flag is carried over so that RecordChange below tells the listener once, and only if
  // results were present.
  copy.ResultsReady = m.ResultsReady;
  copy.ResultsCleared = std::move(m.ResultsCleared);
  m = std::move(copy);
  m.RecordChange();
  return true;
}

}  // namespace frame
