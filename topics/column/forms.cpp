/*
 * Defines the program-wide slot of each form class declared in forms.h. The forms reach one
 * another through these slots, and referring to a slot whose form is not loaded loads a fresh one.
 */
#include "topics/column/forms.h"

#include "topics/column/kr40_form.h"
#include "topics/column/ljl_form.h"
#include "topics/column/wd_form.h"
#include "topics/column/sj_form.h"
#include "topics/column/i_form.h"
#include "topics/column/mat_form.h"

namespace column::forms {

platform::FormSlot<column::kr40_form> kr40_form;
platform::FormSlot<column::ljl_form> ljl_form;
platform::FormSlot<column::wd_form> wd_form;
platform::FormSlot<column::SJ_form> SJ_form;
platform::FormSlot<column::I_form> I_form;
platform::FormSlot<column::mat_form> mat_form;

}  // namespace column::forms
