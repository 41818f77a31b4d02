// The program-wide variables of the forms: referring to one that is not
// loaded loads a fresh form.
#pragma once

#include "platform/qt/form.h"

namespace fatigue {

class kr40_form;
class ljl_form;
class tu_form;
class wd_form;
class err_input;
class err_operate;

namespace forms {

extern platform::FormSlot<fatigue::kr40_form> kr40_form;
extern platform::FormSlot<fatigue::ljl_form> ljl_form;
extern platform::FormSlot<fatigue::tu_form> tu_form;
extern platform::FormSlot<fatigue::wd_form> wd_form;
extern platform::FormSlot<fatigue::err_input> err_input;
extern platform::FormSlot<fatigue::err_operate> err_operate;

}  // namespace forms
}  // namespace fatigue
