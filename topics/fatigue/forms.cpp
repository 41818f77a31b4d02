/*
 * Defines the program-wide form slots that forms.h declares, one per form; the other files show,
 * load and unload forms through them.
 */
#include "topics/fatigue/forms.h"

#include "topics/fatigue/errcode.h"
#include "topics/fatigue/kr40_form.h"
#include "topics/fatigue/work_forms.h"

namespace fatigue::forms {

platform::FormSlot<fatigue::kr40_form> kr40_form;
platform::FormSlot<fatigue::ljl_form> ljl_form;
platform::FormSlot<fatigue::tu_form> tu_form;
platform::FormSlot<fatigue::wd_form> wd_form;
platform::FormSlot<fatigue::err_input> err_input;
platform::FormSlot<fatigue::err_operate> err_operate;

}  // namespace fatigue::forms
