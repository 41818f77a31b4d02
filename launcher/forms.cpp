/*
 * Defines the two form slots declared in forms.h, one per form.
 */
#include "launcher/forms.h"

#include "launcher/fexit1.h"
#include "launcher/start.h"

namespace launcher::forms {

platform::FormSlot<launcher::start> start;
platform::FormSlot<launcher::Fexit1> Fexit1;

}  // namespace launcher::forms
