/*
 * Queues failures behind a mutex until a thread with a display takes them all and reports them.
 */
#include "host/installation/sign_in_failures.h"

#include <mutex>
#include <vector>

#include "runtime/windows/display.h"

namespace qrv {
namespace {

std::mutex keptMutex;
std::vector<Result> kept;

}  // namespace

void tellAtTheFirstWindow(Result failure) {
    std::lock_guard lock(keptMutex);
    kept.push_back(std::move(failure));
}

void tellWhatTheSignInLeft() {
    if (!Display::currentOrNull()) return;
    std::vector<Result> told;
    {
        std::lock_guard lock(keptMutex);
        // Emptied under the lock but reported after it, so a report that waits holds up no thread
        // adding a failure.
        told.swap(kept);
    }
    for (Result& failure : told) failure.report();
}

}  // namespace qrv
