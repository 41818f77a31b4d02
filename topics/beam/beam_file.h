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

// The causes of a failed save or open, in words (no file name).
inline constexpr const char* kDiskFullCause = "磁盘已满（或磁盘配额已用完）";
inline constexpr const char* kFileTooLargeCause = "文件超过了为你设置的文件大小限制（ulimit -f）";
inline constexpr const char* kNotWritableCause = "不能写入该文件或它所在的文件夹";
inline constexpr const char* kWriteFailedCause = "写入时出错";
inline constexpr const char* kNoFileCause = "文件不存在";
inline constexpr const char* kUnreadableCause = "不能读取该文件";
inline constexpr const char* kNotAProblemCause = "文件内容不是完整的梁问题";

// Writes the file whole or not at all with the program's save writer
// (platform::RecordWriter::Save: write-then-rename; an earlier file stays as
// it was when the save fails). False when it could not be written, with the
// cause in words in `cause` when given (kDiskFullCause, kFileTooLargeCause,
// kNotWritableCause, kWriteFailedCause; a rule's message for a problem no box
// would take).
bool SaveProblem(const BeamProblem& p, const std::string& path, std::string* cause = nullptr);

// Reads the whole file into a new problem and judges it by ProblemRefusal
// (every value by its box's rule), the records complete and nothing after the
// last. On success `p` is the file's problem; a file that fails changes
// nothing (false), with the cause in words in `cause` when given: the rule's
// message, kNoFileCause, kUnreadableCause or kNotAProblemCause.
bool OpenProblem(BeamProblem& p, const std::string& path, std::string* cause = nullptr);

}  // namespace beam
