// The program-wide variables of the forms: referring to one that is not
// loaded loads a fresh form.
#pragma once

#include "platform/qt/form.h"

namespace frame {

class kr40_form;
class Stiff_Frame;

namespace forms {

extern platform::FormSlot<frame::kr40_form> kr40_form;
extern platform::FormSlot<frame::Stiff_Frame> Stiff_Frame;

}  // namespace forms
}  // namespace frame
