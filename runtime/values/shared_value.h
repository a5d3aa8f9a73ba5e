#pragma once
// A process-wide value that several threads read and write: every access takes the value's lock,
// and the last writer wins, as the suite's unlocked globals behave when no two writes overlap.

#include <mutex>
#include <utility>

namespace qrv {

template <class T>
class Shared {
public:
    Shared() = default;
    explicit Shared(T initial) : value_(std::move(initial)) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    template <class U>
    void set(U&& v) {
        std::lock_guard lock(mutex_);
        value_ = std::forward<U>(v);
    }
    // Runs f on the value under the lock, for a change made of several steps (a queue's add, a
    // read-modify-write); returns what f returns.
    template <class F>
    decltype(auto) with(F&& f) {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)(value_);
    }
    template <class F>
    decltype(auto) with(F&& f) const {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)(value_);
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace qrv
