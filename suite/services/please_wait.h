#pragma once
// The "please wait" notice of a report while it gathers its rows: a window with one line of text
// and no buttons.
//
//     qrv::PleaseWaitNotice notice;   // shows at once on the thread's display
//     ... gather ...
//     notice.close();                 // (or at the end of its scope)
//
// DISPLAYDATAMESSAGE shows the same notice for a caller that starts it on a thread of its own and
// keeps it until CLOSEDATAMESSAGE becomes 1, which it clears again for the next caller.

#include <memory>

namespace qrv {

class Window;

inline constexpr const char* kPleaseWaitTitle = "Please Wait...";
inline constexpr const char* kPleaseWaitText = "Gathering information, please wait...";

class PleaseWaitNotice {
public:
    PleaseWaitNotice();
    ~PleaseWaitNotice();
    PleaseWaitNotice(const PleaseWaitNotice&) = delete;
    PleaseWaitNotice& operator=(const PleaseWaitNotice&) = delete;
    void close();

private:
    std::unique_ptr<Window> window_;
};

void DISPLAYDATAMESSAGE();

}  // namespace qrv
