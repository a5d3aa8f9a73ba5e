/*
 * Sets up field navigation and the edit menu on a form's frame, if it has one.
 */
#include "accounts/entry_form_frame.h"

#include "frame/procedure_frame.h"

namespace qrv {

ProcedureFrame* useEntryFormFrame(WindowManager& form, int okControl) {
    ProcedureFrame* frame = ProcedureFrame::of(form);
    if (!frame) return nullptr;
    frame->useNavigation({okControl});
    frame->useEditMenu();
    return frame;
}

}  // namespace qrv
