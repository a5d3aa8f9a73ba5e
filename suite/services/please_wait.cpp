/*
 * Builds one small notice window and shows it in two ways. PleaseWaitNotice opens it and leaves
 * closing to its owner, while DISPLAYDATAMESSAGE runs it under a window manager until a flag is
 * raised.
 */
#include "suite/services/please_wait.h"

#include "runtime/windows/window_manager.h"
#include "suite/services/report_globals.h"

namespace qrv {

namespace {

std::unique_ptr<Window> noticeWindow() {
    auto w = std::make_unique<Window>(kPleaseWaitTitle, Rect{0, 0, 160, 30});
    w->string("?Message", kPleaseWaitText, {8, 10, 144, 10});
    return w;
}

// Closes the notice once CLOSEDATAMESSAGE is 1, looking at each tick of its timer.
class NoticeUntilClosed : public WindowManager {
public:
    using WindowManager::WindowManager;
    int Init() override {
        ProcedureName = "DisplayDataMessage";
        if (int level = WindowManager::Init()) return level;
        window().setTimer(10);
        Open();
        return Level::GoOn;
    }
    int TakeWindowEvent() override {
        // exchange reads and clears the flag in one step, so a 1 set by another thread cannot slip
        // in between a read and a reset.
        if (window().eventCode() == Ev::Timer && CLOSEDATAMESSAGE.exchange(0) == 1) SetResponse(RequestCompleted);
        return WindowManager::TakeWindowEvent();
    }
};

}  // namespace

PleaseWaitNotice::PleaseWaitNotice() : window_(noticeWindow()) { window_->open(); }

PleaseWaitNotice::~PleaseWaitNotice() { close(); }

void PleaseWaitNotice::close() {
    // The isOpen test lets the destructor follow an explicit close().
    if (window_ && window_->isOpen()) window_->close();
}

void DISPLAYDATAMESSAGE() {
    std::unique_ptr<Window> w = noticeWindow();
    NoticeUntilClosed(*w).Run();
}

}  // namespace qrv
