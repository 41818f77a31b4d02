// The program-wide variables of dvq1's forms: referring to one that is not
// loaded loads a fresh form.
#pragma once

#include "platform/qt/form.h"

namespace section {

class kr312_form;
class jmxz_form;
class ini_form;
class I_form;
class Cao_form;
class angle_steel;

namespace forms {

extern platform::FormSlot<section::kr312_form> kr312_form;
extern platform::FormSlot<section::jmxz_form> jmxz_form;
extern platform::FormSlot<section::ini_form> ini_form;
extern platform::FormSlot<section::I_form> I_form;
extern platform::FormSlot<section::Cao_form> Cao_form;
extern platform::FormSlot<section::angle_steel> angle_steel;

}  // namespace forms
}  // namespace section
