/*
 * Runs each gathering on a detached worker and shares the results under one mutex, which guards
 * the running list, the kept results and each run's ended_ and gathered_. A worker goes through
 * run, keep, the finished callback and end, in that order. Only end notifies changed_, so a reader
 * that wakes finds the result already kept. Cancelling merely sets a flag: the run stays listed,
 * and is waited for, until its worker reaches end.
 */
#include "multicompany/gathering_state.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace qrv {

bool GatheringRun::running() const {
    std::lock_guard lock(GatheringState::instance().mutex_);
    return !ended_;
}

std::shared_ptr<const Gathering> GatheringRun::gathered() const {
    std::lock_guard lock(GatheringState::instance().mutex_);
    // Between keep and end gathered_ is already set, so ended_ decides whether it may be shown.
    return ended_ ? gathered_ : nullptr;
}

std::shared_ptr<const Gathering> GatheringRun::await() const {
    GatheringState& state = GatheringState::instance();
    std::unique_lock lock(state.mutex_);
    // A finished callback must not wait here for its own run, since ended_ is set only after that
    // callback returns.
    state.changed_.wait(lock, [&] { return ended_; });
    return gathered_;
}

GatheringState& GatheringState::instance() {
    static GatheringState state;
    return state;
}

GatheringState::~GatheringState() {
    // cancel locks the mutex itself, so it has to come before the lock below. The wait then keeps
    // the members alive until the detached workers have left the running list.
    cancel();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return running_.empty(); });
}

std::shared_ptr<GatheringRun> GatheringState::start(GatheringRequest request, Finished finished,
                                                    GatheringProgress progress) {
    auto run = std::make_shared<GatheringRun>();
    const bool balances = request.withBalances;
    // Charts alone carry periods 0 and 0, so two chart requests for format 3 both become (3,
    // false, 0, 0) and count as the same request.
    run->asked_ = {request.format, balances, balances ? request.periods.fromPeriod : 0,
                   balances ? request.periods.toPeriod : 0};
    run->steps_ = static_cast<int>(request.companies.size());
    std::lock_guard lock(mutex_);
    for (const std::shared_ptr<GatheringRun>& other : running_)
        if (other->asked_ == run->asked_) other->cancel();
    // Numbers start at 1, so a fresh Kept entry with order 0 is older than any run.
    run->order_ = ++started_;
    running_.push_back(run);
    // The worker is not joined: the state counts it, and its end is what readers wait for.
    std::thread([this, run, request = std::move(request), finished = std::move(finished),
                 progress = std::move(progress)] {
        this->run(run, request, finished, progress);
    }).detach();
    return run;
}

void GatheringState::run(const std::shared_ptr<GatheringRun>& run, const GatheringRequest& request,
                         const Finished& finished, const GatheringProgress& progress) {
    std::optional<Gathering> result;
    try {
        result = gatherCompanies(request, run->cancel_, [&](int done, int steps) {
            run->done_ = done;
            if (progress) progress(done, steps);
        });
    } catch (...) { result.reset(); }
    std::shared_ptr<const Gathering> gathered;
    // A cancel that arrives after the gathering is complete but before this test still discards
    // the result; one that arrives later does not.
    if (result && !run->cancel_) gathered = std::make_shared<const Gathering>(std::move(*result));
    // The callback is called without the mutex held, and before end, so whoever waits for this run
    // resumes only once the callback has returned.
    keep(*run, gathered);
    if (finished) finished(gathered);
    end(run);
}

void GatheringState::keep(GatheringRun& run, const std::shared_ptr<const Gathering>& gathered) {
    std::lock_guard lock(mutex_);
    run.gathered_ = gathered;
    if (!gathered) return;
    // Kept unless a gathering of the same request that started after it has finished first.
    Kept& kept = kept_[run.asked_];
    // If run 7 stored its result first, run 5 of the same request leaves that entry alone, though
    // its own gathered_ still holds what it read.
    if (kept.order > run.order_) return;
    kept = {run.order_, gathered};
    if (kept_.size() <= kKept) return;
    // Age is the starting order, not the finishing order. A run that started before the eight kept
    // ones and finishes last is therefore dropped at once from the map, while its run still holds
    // the result.
    auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                   [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    kept_.erase(oldest);
}

void GatheringState::end(const std::shared_ptr<GatheringRun>& run) {
    std::lock_guard lock(mutex_);
    run->ended_ = true;
    running_.remove(run);
    changed_.notify_all();
}

void GatheringState::cancel() {
    std::lock_guard lock(mutex_);
    for (const std::shared_ptr<GatheringRun>& run : running_) run->cancel();
}

// The caller must hold the lock. The list is tested afresh at each wake-up, so a matching run
// started meanwhile prolongs the wait.
void GatheringState::waitWhileAnyRuns(const std::function<bool(const GatheringRun&)>& which,
                                      std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [&] {
        return std::none_of(running_.begin(), running_.end(), [&](const auto& run) { return which(*run); });
    });
}

std::shared_ptr<const Gathering> GatheringState::newestKept(const std::function<bool(const Gathering&)>& which) const {
    const Kept* newest = nullptr;
    // The map is sorted by request, not by age, so every entry has to be compared by order. The
    // caller holds the mutex.
    for (const auto& [asked, kept] : kept_)
        if (kept.gathering && which(*kept.gathering) && (!newest || kept.order > newest->order)) newest = &kept;
    return newest ? newest->gathering : nullptr;
}

std::shared_ptr<const Gathering> GatheringState::awaitFinished() {
    std::unique_lock lock(mutex_);
    waitWhileAnyRuns([](const GatheringRun&) { return true; }, lock);
    return newestKept([](const Gathering&) { return true; });
}

std::shared_ptr<const Gathering> GatheringState::awaitCharts(int format) {
    std::unique_lock lock(mutex_);
    waitWhileAnyRuns([&](const GatheringRun& run) { return std::get<0>(run.asked_) == format; }, lock);
    return newestKept([&](const Gathering& g) { return g.format == format; });
}

std::shared_ptr<const Gathering> GatheringState::awaitWithBalances(
    const std::function<bool(const Gathering&)>& serves) {
    std::unique_lock lock(mutex_);
    // Balance runs of every format are waited for, not just those that would serve. The predicate
    // below is called with the mutex held, so it must not call back into this state's locking
    // methods.
    waitWhileAnyRuns([](const GatheringRun& run) { return std::get<1>(run.asked_); }, lock);
    if (std::shared_ptr<const Gathering> served =
            newestKept([&](const Gathering& g) { return g.withBalances && serves(g); }))
        return served;
    return newestKept([](const Gathering& g) { return g.withBalances; });
}

bool GatheringState::running() const {
    std::lock_guard lock(mutex_);
    return !running_.empty();
}

void GatheringState::clear() {
    std::lock_guard lock(mutex_);
    kept_.clear();
}

}  // namespace qrv
