#pragma once
// A few threads that run the web display's requests of one kind in arrival order. Each kind of
// request has its own lane, so a flood of one kind (pages for anyone, sign-in checks) never
// delays the signed-in browser's requests, which have a lane of their own.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qrv {

class WorkLane {
public:
    // `threads` run the work; at most `queueLimit` jobs wait.
    WorkLane(size_t threads, size_t queueLimit);
    ~WorkLane();  // runs what waits, then joins
    WorkLane(const WorkLane&) = delete;
    WorkLane& operator=(const WorkLane&) = delete;

    // False (and `work` is dropped) when the queue is full.
    bool post(std::function<void()> work);

private:
    void run();

    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    size_t queueLimit_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace qrv
