#pragma once
// A window's queue of events: filled by a display (from any thread) and by the window itself,
// emptied by the thread that runs the window.
//
// What the window and its procedure post themselves (its opening, a focus move, a key's own
// action, an alert) is taken before what a user did that is still waiting: whatever the window
// does in answer to an event takes effect before the user's later acts, however early a display
// delivers them (a browser acts while the window is still opening, or while its procedure is at
// work on the previous act).

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "runtime/windows/event.h"

namespace qrv {

class EventQueue {
public:
    void push(Event e);  // the window's own: after its own that wait, before the user's
    void pushFront(Event e);  // the window's own, taken next
    void deliver(Event e);  // what a user did: taken once the window has nothing of its own waiting
    std::optional<Event> tryPop();
    Event pop();  // waits for an event
    bool empty() const;
    size_t size() const;
    void clear();

private:
    std::optional<Event> takeLocked();

    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Event> own_;
    std::deque<Event> user_;
};

}  // namespace qrv
