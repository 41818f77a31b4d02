/*
 * Defines the six program-wide form slots for the section module, one per form class, matching the
 * extern declarations in forms.h, so every file reaches these forms through them.
 */
#include "topics/section/forms/forms.h"

#include "topics/section/forms/ini_form.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/forms/kr312_form.h"
#include "topics/section/forms/pickers.h"

namespace section::forms {

platform::FormSlot<section::kr312_form> kr312_form;
platform::FormSlot<section::jmxz_form> jmxz_form;
platform::FormSlot<section::ini_form> ini_form;
platform::FormSlot<section::I_form> I_form;
platform::FormSlot<section::Cao_form> Cao_form;
platform::FormSlot<section::angle_steel> angle_steel;

}  // namespace section::forms
