// The program-wide variables of the forms: referring to one that is not
// loaded loads a fresh form.
#pragma once

#include "platform/qt/form.h"

namespace beam {

class title_form;
class BeamWorkForm;

namespace forms {

extern platform::FormSlot<beam::title_form> title_form;
extern platform::FormSlot<beam::BeamWorkForm> work_form;

}  // namespace forms
}  // namespace beam
