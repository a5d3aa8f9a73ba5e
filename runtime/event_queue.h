#pragma once
// A window's queue of events: filled by a display (from any thread) and by the window itself,
// emptied by the thread that runs the window.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "runtime/event.h"

namespace qrv {

class EventQueue {
public:
    void push(Event e);
    void pushFront(Event e);  // taken next, before what is waiting
    std::optional<Event> tryPop();
    Event pop();  // waits for an event
    bool empty() const;
    size_t size() const;
    void clear();

private:
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Event> events_;
};

}  // namespace qrv
