#include "topics/column/forms.h"

#include "topics/column/kr40_form.h"
#include "topics/column/ljl_form.h"

namespace column::forms {

platform::FormSlot<column::kr40_form> kr40_form;
platform::FormSlot<column::ljl_form> ljl_form;

}  // namespace column::forms
