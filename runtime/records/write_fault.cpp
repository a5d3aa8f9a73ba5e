/*
 * Counts every write and makes one chosen write fail or kill the process, with process-wide
 * atomics so that all threads share a single countdown.
 */
#include "runtime/records/write_fault.h"

#include <signal.h>

#include <atomic>

namespace qrv {
namespace {
std::atomic<int> writesBeforeFault{-1};
std::atomic<WriteFault> armedFault{WriteFault::Fail};
std::atomic<long long> writes{0};
}  // namespace

void failWriteAfter(int count, WriteFault fault) {
    armedFault.store(fault);
    writesBeforeFault.store(count < 0 ? -1 : count);
}

bool writeFaultPending() { return writesBeforeFault.load() >= 0; }

bool writeFaultDue() {
    ++writes;
    int left = writesBeforeFault.load();
    // Armed with 2, successive calls take 2, 1 and 0; the one taking 0 strikes and leaves -1,
    // which disarms.
    while (left >= 0)
        if (writesBeforeFault.compare_exchange_weak(left, left - 1)) {
            if (left == 0 && armedFault.load() == WriteFault::Crash) ::raise(SIGKILL);
            return left == 0;
        }
    return false;
}

long long writesSoFar() { return writes.load(); }

}  // namespace qrv
