/*
 * Keeps two queues under one mutex and takes from the window's own until it is empty, then from
 * the user's. Adding an event releases the lock before waking waiters, so a woken thread need not
 * block on it at once.
 */
#include "runtime/windows/event_queue.h"

namespace qrv {

void EventQueue::push(Event e) {
    {
        std::lock_guard lk(mu_);
        own_.push_back(std::move(e));
    }
    cv_.notify_all();
}

void EventQueue::pushFront(Event e) {
    {
        std::lock_guard lk(mu_);
        own_.push_front(std::move(e));
    }
    cv_.notify_all();
}

void EventQueue::deliver(Event e) {
    {
        std::lock_guard lk(mu_);
        user_.push_back(std::move(e));
    }
    cv_.notify_all();
}

// The caller must hold mu_; the lock is not taken again here.
std::optional<Event> EventQueue::takeLocked() {
    std::deque<Event>& from = own_.empty() ? user_ : own_;
    if (from.empty()) return std::nullopt;
    Event e = std::move(from.front());
    from.pop_front();
    return e;
}

std::optional<Event> EventQueue::tryPop() {
    std::lock_guard lk(mu_);
    return takeLocked();
}

Event EventQueue::pop() {
    std::unique_lock lk(mu_);
    cv_.wait(lk, [&] { return !own_.empty() || !user_.empty(); });
    // The wait returns with the lock held and an event present, so the optional has a value.
    return *takeLocked();
}

bool EventQueue::empty() const {
    std::lock_guard lk(mu_);
    return own_.empty() && user_.empty();
}

size_t EventQueue::size() const {
    std::lock_guard lk(mu_);
    return own_.size() + user_.size();
}

void EventQueue::clear() {
    std::lock_guard lk(mu_);
    own_.clear();
    user_.clear();
}

}  // namespace qrv
