/*
 * Shows the message before selecting the field, so the focus is placed last, then returns false.
 */
#include "projections/missing_information.h"

#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace qrv {

bool missingInformation(Window& window, std::string_view text, std::string_view focus) {
    message(text, "Missing Information", Icon::Information);
    window.select(focus);
    return false;
}

}  // namespace qrv
