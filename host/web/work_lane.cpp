/*
 * Jobs pass from post() through a mutex-guarded queue to a fixed set of threads, each looping in
 * run() until the end is flagged and the queue is empty.
 */
#include "host/web/work_lane.h"

#include <exception>
#include <iostream>

namespace qrv {

WorkLane::WorkLane(size_t threads, size_t queueLimit) : queueLimit_(queueLimit) {
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkLane::~WorkLane() {
    {
        // Set under the mutex, so a thread between testing its condition and falling asleep cannot
        // miss the wake-up.
        std::lock_guard lk(mu_);
        ending_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool WorkLane::post(std::function<void()> work) {
    {
        std::lock_guard lk(mu_);
        if (ending_ || queue_.size() >= queueLimit_) return false;
        queue_.push_back(std::move(work));
    }
    cv_.notify_one();
    return true;
}

void WorkLane::run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lk(mu_);
            cv_.wait(lk, [this] { return ending_ || !queue_.empty(); });
            // Waking to an empty queue means ending_ is set; jobs still waiting are run first.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            work();
        } catch (const std::exception& e) { std::cerr << "web display: a request failed: " << e.what() << "\n"; }
    }
}

}  // namespace qrv
