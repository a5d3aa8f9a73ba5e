#include "batches/check_number_queue.h"

#include "runtime/decimal.h"
#include "runtime/text.h"

namespace qrv {

SharedQueue<CheckNumberQRow> CheckNumberQ;

std::optional<uint32_t> proposedCheckNumber(std::string_view account) {
    auto q = CheckNumberQ.lock();
    q->row.CQACCOUNT = account;
    if (!q->getBy(&CheckNumberQRow::CQACCOUNT)) return std::nullopt;
    return q->row.CQCHECKNUMBER + 1;
}

void rememberCheckNumber(std::string_view account, std::string_view checkNumber) {
    const long long number = Decimal::fromString(clip(checkNumber)).toLong();
    auto q = CheckNumberQ.lock();
    q->row.CQACCOUNT = account;
    const bool known = q->getBy(&CheckNumberQRow::CQACCOUNT);
    q->row.CQCHECKNUMBER = number < 0 ? 0 : static_cast<uint32_t>(number);
    if (known) q->put();
    else q->add();
}

}  // namespace qrv
