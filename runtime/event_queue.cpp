/*
 * Guards a deque with one mutex; both pushes release it before they notify, so a woken thread need
 * not wait for it again. The answers of empty and size may be out of date once returned.
 */
#include "runtime/event_queue.h"

namespace qrv {

void EventQueue::push(Event e) {
    {
        std::lock_guard lk(mu_);
        events_.push_back(std::move(e));
    }
    cv_.notify_all();
}

void EventQueue::pushFront(Event e) {
    {
        std::lock_guard lk(mu_);
        events_.push_front(std::move(e));
    }
    cv_.notify_all();
}

std::optional<Event> EventQueue::tryPop() {
    std::lock_guard lk(mu_);
    if (events_.empty()) return std::nullopt;
    Event e = std::move(events_.front());
    events_.pop_front();
    return e;
}

Event EventQueue::pop() {
    std::unique_lock lk(mu_);
    // The condition is tested again after each wake-up, which may be spurious or find the event
    // already taken.
    cv_.wait(lk, [&] { return !events_.empty(); });
    Event e = std::move(events_.front());
    events_.pop_front();
    return e;
}

bool EventQueue::empty() const {
    std::lock_guard lk(mu_);
    return events_.empty();
}

size_t EventQueue::size() const {
    std::lock_guard lk(mu_);
    return events_.size();
}

void EventQueue::clear() {
    std::lock_guard lk(mu_);
    events_.clear();
}

}  // namespace qrv
