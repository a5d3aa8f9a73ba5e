#pragma once
// The Insert key of a designer's window presses its Insert button.

#include "runtime/windows/window.h"

namespace qrv {

// True when the event was the Insert key, now passed on to the button.
inline bool insertKeyPressed(Window& w, const char* insertButton = "?Insert") {
    if (w.eventCode() != Ev::AlertKey || w.keyCode() != Key::Insert) return false;
    w.post(Ev::Accepted, w.id(insertButton));
    return true;
}

}  // namespace qrv
