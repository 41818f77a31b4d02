// The frame problem file (.sd3): the model's input, one record per line,
// values comma separated, CR LF. Records:
//   section type
//   members, nodes, loaded nodes, supported nodes, loads
//   per member: node 1, node 2
//   per node: X, Y (mm)
//   per loaded node (Fx, Fy or M not 0), in node order: node, Fx, Fy, M
//   per node, every node in order: node, support kind, support angle
//   per load: member, kind, value (signed), x1, x2 (mm)
//   Young's modulus (GPa)
//   per member: W, H (rectangle) or D (circle), mm; nothing for type 0
// Angles, lengths and results are not kept.
#pragma once

#include <string>

#include "topics/frame/frame_model.h"

namespace frame {

inline constexpr const char* kOpenProblemFailed = "不能打开文件，确认路径及文件名是否正确!";
inline constexpr const char* kSaveProblemFailed = "不能生成文件，确认磁盘是否写保护或磁盘满。";

// Writes the file whole or not at all (an earlier file stays as it was when
// the save fails). False when it could not be written, or when a value of
// the frame is not finite (nothing is written then).
bool SaveProblem(const FrameModel& m, const std::string& path);

// Reads the whole file into a copy of the model and checks it. Each double of
// the frame is kept as a save would write it again (platform::ReadBack), as
// an entry box keeps a typed one, and judged so: counts within the lists,
// node numbers within the count, support kinds 0 to 3, the support records
// one per node in node order, nothing after the last record, every value and
// the drawing scale within single range (FrameFits), and each value an entry
// takes by that entry's rule (frame_edit.h): the section type, the modulus,
// and the member, kind and value of every load but a removed one (kind -1).
// Rules the entries leave to the calculation (sizes, member ends, roller
// angles, load positions) stay with it. A file that fails changes nothing
// (false).
// On success the model holds the file's frame: removed loads (kind -1)
// dropped, each load's direction sign that of its value, the current
// records on the first one (0 when none), the results dropped.
bool OpenProblem(FrameModel& m, const std::string& path);

}  // namespace frame
