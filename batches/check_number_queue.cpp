/*
 * Looks up and updates one row per account in the shared queue: each function holds the lock while
 * it fills the row, searches by account and uses the result.
 */
#include "batches/check_number_queue.h"

#include <cstdint>

#include "runtime/values/checked_narrow.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"

namespace qrv {

SharedQueue<CheckNumberQRow> CheckNumberQ;

std::optional<uint32_t> proposedCheckNumber(std::string_view account) {
    auto q = CheckNumberQ.lock();
    q->row.CQACCOUNT = account;
    if (!q->getBy(&CheckNumberQRow::CQACCOUNT) || q->row.CQCHECKNUMBER == UINT32_MAX) return std::nullopt;
    return q->row.CQCHECKNUMBER + 1;
}

void rememberCheckNumber(std::string_view account, std::string_view checkNumber) {
    const long long typed = Decimal::fromString(clip(checkNumber)).toLong();
    // A negative number is stored as 0, so the next proposal is 1.
    const std::optional<uint32_t> number = typed < 0 ? 0 : narrowed<uint32_t>(typed);
    auto q = CheckNumberQ.lock();
    q->row.CQACCOUNT = account;
    const bool known = q->getBy(&CheckNumberQRow::CQACCOUNT);
    if (!number) {  // cut to its lower bits it would propose a number far from the one typed
        if (known) q->remove();
        return;
    }
    // Set after the lookup, because a successful getBy loads the stored number into the row.
    q->row.CQCHECKNUMBER = *number;
    if (known) q->put();
    else q->add();
}

}  // namespace qrv
