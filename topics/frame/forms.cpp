/*
 * Declares the single program-wide slot for each frame form, kr40_form and Stiff_Frame.
 */
#include "topics/frame/forms.h"

#include "topics/frame/kr40_form.h"
#include "topics/frame/stiff_frame.h"

namespace frame::forms {

platform::FormSlot<frame::kr40_form> kr40_form;
platform::FormSlot<frame::Stiff_Frame> Stiff_Frame;

}  // namespace frame::forms
