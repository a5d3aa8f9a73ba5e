#pragma once
// The process's gathered companies (CompanyQ, BalanceQ, GLMasterQ) and the one gathering that may
// be running: a gathering runs on a worker thread and publishes its result whole when it ends, so
// readers see the last finished gathering and never one half filled. Starting a gathering cancels
// one still running (its result is dropped, so two never mix); readers that rest on a finished
// gathering (the line-item form's clean-up, the consolidated statement) wait for the running one.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "multicompany/company_gathering.h"

namespace qrv {

class GatheringState {
public:
    static GatheringState& instance();
    ~GatheringState();

    // Starts the gathering on a worker thread and answers at once. `finished` is told on the worker
    // thread when it ends: the gathering, or nullptr when it was cancelled.
    using Finished = std::function<void(const std::shared_ptr<const Gathering>&)>;
    // `progress` is told on the worker thread after each company.
    void start(GatheringRequest request, Finished finished = {}, GatheringProgress progress = {});
    // Cancels the running gathering, if any; the last finished one stays.
    void cancel();
    // Waits until no gathering runs; the last finished gathering (nullptr before the first).
    std::shared_ptr<const Gathering> awaitFinished();
    std::shared_ptr<const Gathering> lastFinished() const;
    bool running() const;
    // The running gathering's steps done and steps in all (0 and 0 when none runs).
    std::pair<int, int> progress() const;
    // Forgets the last gathering (a new session, tests).
    void clear();

private:
    GatheringState() = default;
    struct Run;
    void finish(const std::shared_ptr<Run>& run);

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::shared_ptr<const Gathering> last_;
    std::shared_ptr<Run> running_;
    int active_ = 0;  // worker threads not yet ended
};

}  // namespace qrv
