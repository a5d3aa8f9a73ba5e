#include "ledger/posted_activity.h"

#include <stdexcept>

#include "data/gltrans.h"
#include "runtime/text.h"
#include "runtime/view.h"

namespace qrv {

PostedActivity PostedActivity::read(PeriodSpan span) {
    PostedActivity activity;
    GLTRANSRecord line;
    View v(line);
    v.setOrder("KEYFISCALPERIOD");
    if (span.first || span.last)
        v.setRange({}, Value(static_cast<long long>(span.first.value_or(0))),
                   Value(static_cast<long long>(span.last.value_or(999))));
    v.readOnly({"GLT:AccountNumber", "GLT:FiscalPeriod", "GLT:CreditDebit", "GLT:Amount"});
    int status = v.reset();
    while (status == 0 && (status = v.next()) == 0)
        if (const auto side = kindOf<DebitCredit>(line.CreditDebit.str()))
            activity.add(line.AccountNumber.str(), *side, line.Amount.value());
    if (status != 0 && status != static_cast<int>(FileErrorCode::RecordNotAvailable))
        throw std::runtime_error("The posted lines could not be read: " + v.error().text);
    return activity;
}

void PostedActivity::add(std::string_view account, DebitCredit side, const Decimal& amount) {
    const std::string_view clipped = account.substr(0, account.find_last_not_of(' ') + 1);
    auto it = byAccount_.find(clipped);
    if (it == byAccount_.end()) it = byAccount_.emplace(std::string(clipped), DebitCreditTotals{}).first;
    it->second.add(side, amount);
}

const DebitCreditTotals& PostedActivity::of(std::string_view account) const {
    static const DebitCreditTotals none;
    auto it = byAccount_.find(account);
    return it == byAccount_.end() ? none : it->second;
}

}  // namespace qrv
