/*
 * Hands each report to the base manager, whose level is the answer, and shows it only when the
 * thread has a display.
 */
#include "frame/frame_error_manager.h"

#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"

namespace qrv {

int FrameErrorManager::take(const ErrorReport& report) {
    int level = ErrorManager::take(report);
    if (Display::currentOrNull()) message(report.text, report.title, Icon::Exclamation);
    return level;
}

}  // namespace qrv
