// The beam problem file (.sdb): plain text, one record per line, values comma
// separated, CR LF; every value the text it was typed with, an empty field for
// a box not filled in. Records:
//   beam type, task, section kind, I-beam row
//   [σ+], [σ−] (MPa)
//   the kind's sizes (mm), as SizeNames(kind) lists them (no record for kind 3)
//   the kind's ratios, as RatioNames(kind) lists them (no record for kinds 2, 3)
//   per segment (SegmentCount(type) of them): length (m), point loads,
//     distributed loads, couples
//   per point load of the segment: Y (m), P (kN)
//   per distributed load: O (m), K (m), q (kN/m)
//   per couple: S (m), U (kN·m)
// (the loads of a segment follow its own record). Results are not kept.
#pragma once

#include <string>

#include "topics/beam/beam_problem.h"

namespace beam {

inline constexpr const char* kBeamFileExtension = ".sdb";

// Writes the file whole or not at all with the program's save writer
// (platform::RecordWriter::Save: write-then-rename; an earlier file stays as
// it was when the save fails). False when it could not be written, with the
// writer's error text in `cause` when given.
bool SaveProblem(const BeamProblem& p, const std::string& path, std::string* cause = nullptr);

// Reads the whole file into a new problem and judges it by ProblemRefusal
// (every value by its box's rule), the records complete and nothing after the
// last. On success `p` is the file's problem; a file that fails changes
// nothing (false), with the refusal's message or the reader's error text in
// `cause` when given.
bool OpenProblem(BeamProblem& p, const std::string& path, std::string* cause = nullptr);

}  // namespace beam
