/*
 * One atomic counter, lowered by each write that asks while it is armed, picks the write to fail.
 */
#include "runtime/write_fault.h"

#include <atomic>

namespace qrv {
namespace {
std::atomic<int> writesBeforeFault{-1};
}  // namespace

void failWriteAfter(int writes) { writesBeforeFault.store(writes < 0 ? -1 : writes); }

bool writeFaultPending() { return writesBeforeFault.load() >= 0; }

bool writeFaultDue() {
    int left = writesBeforeFault.load();
    // After failWriteAfter(2) the calls answer false, false, true, and the counter rests at -1.
    while (left >= 0)
        if (writesBeforeFault.compare_exchange_weak(left, left - 1)) return left == 0;
    return false;
}

}  // namespace qrv
