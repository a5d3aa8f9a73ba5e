#pragma once
// A part of a window that takes part in its manager's work: a list, a toolbar, a resizer, a drop
// list filled from a file. The window manager hands each event to its components first.

#include "runtime/windows/event.h"

namespace qrv {

class WindowComponent {
public:
    virtual ~WindowComponent() = default;
    virtual int TakeEvent() { return Level::GoOn; }  // DealtWith ends the event's processing
    virtual void SetAlerts() {}
    virtual void Reset(bool /*force*/) {}
    virtual void Update() {}
    virtual void Kill() {}
};

}  // namespace qrv
