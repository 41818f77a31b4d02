// The three tasks of the shaft fatigue program, one work form each.
#pragma once

namespace fatigue {

enum class Task {
  Bending,         // ljl_form, KR91
  Torsion,         // tu_form, KR911
  Both,            // wd_form, KR912
};

}  // namespace fatigue
