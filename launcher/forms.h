// The launcher's forms.
#pragma once

#include "platform/qt/form.h"

namespace launcher {

class start;
class Fexit1;

namespace forms {

extern platform::FormSlot<launcher::start> start;
extern platform::FormSlot<launcher::Fexit1> Fexit1;

}  // namespace forms
}  // namespace launcher
