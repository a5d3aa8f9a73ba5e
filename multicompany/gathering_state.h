#pragma once
// The process's gathered companies (CompanyQ, BalanceQ, GLMasterQ) and the gatherings running. Each
// gathering runs on a worker thread of its own (GatheringRun, which its window follows and its
// starter may wait for) and publishes its result whole when it ends, so readers never see one half
// filled. Gatherings run side by side: a new one cancels only a running one that asks for the very
// same (format, charts alone or with balances, periods), whose result it replaces anyway, so the
// design tab's charts or another print format's gathering never cancel a print's. The newest
// finished gathering of each such request is kept (the kKept newest requests); readers that rest on
// a finished gathering (the line-item form's clean-up, the consolidated statement) wait for the
// running ones they could use and take the newest that serves them.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include "multicompany/company_gathering.h"

namespace qrv {

// One gathering from its start to its end.
class GatheringRun {
public:
    // Its steps done and its steps in all.
    std::pair<int, int> progress() const { return {done_.load(), steps_.load()}; }
    bool running() const;
    void cancel() { cancel_ = true; }
    // What it gathered once it has ended; nullptr while it runs, and when it was cancelled.
    std::shared_ptr<const Gathering> gathered() const;
    // Waits for its end: what it gathered, nullptr when it was cancelled.
    std::shared_ptr<const Gathering> await() const;

private:
    friend class GatheringState;
    // The format, whether with balances, and the periods (0 and 0 for charts alone).
    using Asked = std::tuple<uint16_t, bool, int, int>;
    Asked asked_;
    uint64_t order_ = 0;  // its place among the gatherings started
    std::atomic<bool> cancel_{false};
    std::atomic<int> done_{0}, steps_{0};
    bool ended_ = false;  // guarded by the state's mutex, as gathered_ is
    std::shared_ptr<const Gathering> gathered_;
};

class GatheringState {
public:
    static constexpr size_t kKept = 8;

    static GatheringState& instance();
    ~GatheringState();

    // Starts the gathering on a worker thread and answers at once with its run. `finished` is told
    // on the worker thread when it ends: the gathering, or nullptr when it was cancelled.
    using Finished = std::function<void(const std::shared_ptr<const Gathering>&)>;
    // `progress` is told on the worker thread after each company.
    std::shared_ptr<GatheringRun> start(GatheringRequest request, Finished finished = {},
                                        GatheringProgress progress = {});
    // Cancels every running gathering (the program ends); what has finished stays.
    void cancel();
    // Waits until no gathering runs; the newest finished gathering (nullptr before the first).
    std::shared_ptr<const Gathering> awaitFinished();
    // Waits until no gathering of `format` runs; the newest finished one of the format, with
    // balances or without (each holds the companies' charts), nullptr when none.
    std::shared_ptr<const Gathering> awaitCharts(int format);
    // Waits until no gathering with balances runs; the newest finished gathering with balances that
    // `serves`, else the newest finished with balances (which the reader refuses, with its reason),
    // nullptr when none.
    std::shared_ptr<const Gathering> awaitWithBalances(const std::function<bool(const Gathering&)>& serves);
    bool running() const;
    // Forgets the finished gatherings (a new session, tests).
    void clear();

private:
    friend class GatheringRun;
    GatheringState() = default;
    struct Kept {
        uint64_t order = 0;
        std::shared_ptr<const Gathering> gathering;
    };
    void run(const std::shared_ptr<GatheringRun>& run, const GatheringRequest& request, const Finished& finished,
             const GatheringProgress& progress);
    void keep(GatheringRun& run, const std::shared_ptr<const Gathering>& gathered);
    void end(const std::shared_ptr<GatheringRun>& run);
    void waitWhileAnyRuns(const std::function<bool(const GatheringRun&)>& which, std::unique_lock<std::mutex>& lock);
    std::shared_ptr<const Gathering> newestKept(const std::function<bool(const Gathering&)>& which) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<GatheringRun::Asked, Kept> kept_;
    std::list<std::shared_ptr<GatheringRun>> running_;  // their worker threads not yet ended
    uint64_t started_ = 0;
};

}  // namespace qrv
