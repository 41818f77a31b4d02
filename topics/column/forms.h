// The program-wide variables of the forms: referring to one that is not
// loaded loads a fresh form.
#pragma once

#include "platform/qt/form.h"

namespace column {

class kr40_form;
class ljl_form;
class wd_form;
class SJ_form;
class I_form;
class mat_form;

namespace forms {

extern platform::FormSlot<column::kr40_form> kr40_form;
extern platform::FormSlot<column::ljl_form> ljl_form;
extern platform::FormSlot<column::wd_form> wd_form;
extern platform::FormSlot<column::SJ_form> SJ_form;
extern platform::FormSlot<column::I_form> I_form;
extern platform::FormSlot<column::mat_form> mat_form;

}  // namespace forms
}  // namespace column
