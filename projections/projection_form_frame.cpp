/*
 * Switches on, for one form, the parts of the common frame its caller asks for; a form that has no
 * procedure frame is left as it is.
 */
#include "projections/projection_form_frame.h"

#include <string>

#include "frame/procedure_frame.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

void useProjectionFormFrame(WindowManager& form, int okControl, const ProjectionFormFrame& wanted) {
    ProcedureFrame* frame = ProcedureFrame::of(form);
    if (!frame) return;
    Window& w = form.window();
    if (wanted.navigation) {
        frame->useNavigation({okControl});
        frame->useEditMenu();
    }
    if (!wanted.letterCaseField.empty())
        frame->useLetterCase(w.id(wanted.letterCaseField), std::string(wanted.letterCaseName));
    for (std::string_view field : wanted.remembered) {
        std::string name(field);
        // The control is looked up as "?GLPS:ItemID", but its entries are kept under
        // "GLPS:ItemID".
        if (name.starts_with("?")) name.erase(0, 1);
        frame->rememberEntries(w.id(field), name);
    }
}

}  // namespace qrv
