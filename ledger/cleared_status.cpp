/*
 * Decides from a line's cleared status, or the user's mark, how bank reconciliation treats it.
 */
#include "ledger/cleared_status.h"

namespace qrv {

bool offeredForMarking(std::optional<ClearedStatus> status) {
    // An empty optional equals neither value, so a blank status gives false.
    return status == ClearedStatus::NotMarked || status == ClearedStatus::Marked;
}

bool outstandingAtBank(std::optional<ClearedStatus> status) { return status != ClearedStatus::Cleared; }

ClearedStatus statusWhenSaved(bool marked) { return marked ? ClearedStatus::Marked : ClearedStatus::NotMarked; }

ClearedStatus statusWhenFinished(bool marked) { return marked ? ClearedStatus::Cleared : ClearedStatus::NotMarked; }

}  // namespace qrv
