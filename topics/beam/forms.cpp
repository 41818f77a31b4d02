/*
 * Defines the title form's and the work form's program-wide slots that forms.h declares.
 */
#include "topics/beam/forms.h"

#include "topics/beam/title_form.h"
#include "topics/beam/work_form.h"

namespace beam::forms {

platform::FormSlot<beam::title_form> title_form;
platform::FormSlot<beam::BeamWorkForm> work_form;

}  // namespace beam::forms
