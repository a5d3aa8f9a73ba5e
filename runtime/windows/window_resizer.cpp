/*
 * Places the registered controls from the window's present height, one rule per registration.
 */
#include "runtime/windows/window_resizer.h"

#include <algorithm>

#include "runtime/windows/window.h"

namespace qrv {

void WindowResizer::keepToBottom(Control& control) {
    rules_.push_back({&control, 0, designedHeight_ - control.at().y, false});
}

void WindowResizer::stretch(Control& control, int top, int less) {
    // The distance is the gap below the control: top 28 and less 67 give 39, so a window 205 high
    // gives a height of 205 - 39 - 28 = 138.
    rules_.push_back({&control, top, less - top, true});
    layOut();
}

void WindowResizer::layOut() {
    const int height = window_.at().h;
    for (const Rule& r : rules_) {
        Rect at = r.control->at();
        if (r.stretches) {
            at.y = r.top;
            at.h = std::max(height - r.distance - r.top, 0);
        } else {
            at.y = height - r.distance;
        }
        r.control->moveTo(at);
    }
}

int WindowResizer::TakeEvent() {
    if (window_.eventCode() == Ev::Sized && !window_.event().isFieldEvent()) layOut();
    return Level::GoOn;
}

}  // namespace qrv
