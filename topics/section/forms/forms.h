// The program-wide variables of dvq1's forms: referring to one that is not
// loaded loads a fresh form.
#pragma once

#include "platform/qt/form.h"

namespace section {

class kr312_form;
class jmxz_form;
class ini_form;

namespace forms {

extern platform::FormSlot<section::kr312_form> kr312_form;
extern platform::FormSlot<section::jmxz_form> jmxz_form;
extern platform::FormSlot<section::ini_form> ini_form;

}  // namespace forms
}  // namespace section
