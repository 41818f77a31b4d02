#include "topics/section/forms/forms.h"

#include "topics/section/forms/ini_form.h"
#include "topics/section/forms/jmxz_form.h"
#include "topics/section/forms/kr312_form.h"

namespace section::forms {

platform::FormSlot<section::kr312_form> kr312_form;
platform::FormSlot<section::jmxz_form> jmxz_form;
platform::FormSlot<section::ini_form> ini_form;

}  // namespace section::forms
