#pragma once
// The frame a program puts around every window its procedures run: what each window gets without
// code of its own (placement, font, help, keys such as spell check and the calculator, the
// procedure's name on the error manager). The program installs a factory once; each window
// manager then makes its own frame object in Init and hands it its events:
//
//   - TakeEvent      first, before the components and the window manager's own handling
//   - TakeWindowEvent after the window manager's handling of a window event (with its level)
//   - TakeFieldEvent  from the window manager's TakeFieldEvent
//   - Kill           when the window manager is killed, after its components

#include <memory>

#include "runtime/windows/event.h"

namespace qrv {

class WindowManager;

class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    virtual void Init() {}
    virtual int TakeEvent() { return Level::GoOn; }
    virtual int TakeWindowEvent(int level) { return level; }
    virtual int TakeFieldEvent() { return Level::GoOn; }
    virtual void Kill() {}
};

using WindowFrameFactory = std::unique_ptr<WindowFrame> (*)(WindowManager& manager);
// Installs the factory every window manager uses from now (nullptr: windows get no frame).
void setWindowFrameFactory(WindowFrameFactory factory);
WindowFrameFactory windowFrameFactory();

}  // namespace qrv
