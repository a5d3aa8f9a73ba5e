#include "multicompany/gathering_state.h"

namespace qrv {

struct GatheringState::Run {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0}, steps{0};
};

GatheringState& GatheringState::instance() {
    static GatheringState state;
    return state;
}

GatheringState::~GatheringState() {
    cancel();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return active_ == 0; });
}

void GatheringState::start(GatheringRequest request, Finished finished, GatheringProgress progress) {
    auto run = std::make_shared<Run>();
    run->steps = static_cast<int>(request.companies.size());
    std::lock_guard lock(mutex_);
    if (running_) running_->cancel = true;
    running_ = run;
    ++active_;
    // The worker is not joined: the state counts it, and its end is what readers wait for.
    std::thread([this, run, request = std::move(request), finished = std::move(finished),
                 progress = std::move(progress)] {
        std::optional<Gathering> result;
        try {
            result = gatherCompanies(request, run->cancel, [&](int done, int steps) {
                run->done = done;
                if (progress) progress(done, steps);
            });
        } catch (...) { result.reset(); }
        std::shared_ptr<const Gathering> published;
        {
            std::lock_guard inner(mutex_);
            if (result && !run->cancel && running_ == run) {
                last_ = std::make_shared<const Gathering>(std::move(*result));
                published = last_;
            }
        }
        if (finished) finished(published);
        finish(run);
    }).detach();
}

void GatheringState::finish(const std::shared_ptr<Run>& run) {
    std::lock_guard lock(mutex_);
    if (running_ == run) running_.reset();
    --active_;
    idle_.notify_all();
}

void GatheringState::cancel() {
    std::lock_guard lock(mutex_);
    if (running_) running_->cancel = true;
}

std::shared_ptr<const Gathering> GatheringState::awaitFinished() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return active_ == 0; });
    return last_;
}

std::shared_ptr<const Gathering> GatheringState::lastFinished() const {
    std::lock_guard lock(mutex_);
    return last_;
}

bool GatheringState::running() const {
    std::lock_guard lock(mutex_);
    return active_ != 0;
}

std::pair<int, int> GatheringState::progress() const {
    std::lock_guard lock(mutex_);
    if (!running_) return {0, 0};
    return {running_->done.load(), running_->steps.load()};
}

void GatheringState::clear() {
    std::lock_guard lock(mutex_);
    last_.reset();
}

}  // namespace qrv
