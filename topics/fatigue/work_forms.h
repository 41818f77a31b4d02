// The three work forms: one design, three settings.
#pragma once

#include "topics/fatigue/work_form.h"

namespace fatigue {

class ljl_form : public FatigueWorkForm {
 public:
  ljl_form() : FatigueWorkForm(kBendingSettings) {}
};

class tu_form : public FatigueWorkForm {
 public:
  tu_form() : FatigueWorkForm(kTorsionSettings) {}
};

class wd_form : public FatigueWorkForm {
 public:
  wd_form() : FatigueWorkForm(kBothSettings) {}
};

}  // namespace fatigue
