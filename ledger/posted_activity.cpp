/*
 * Has the database sum the posted lines by account and side, then files the sums under the account
 * text without trailing spaces.
 */
#include "ledger/posted_activity.h"

#include "data/gltrans.h"
#include "runtime/values/text.h"
#include "runtime/records/view.h"
#include "runtime/windows/error_manager.h"

namespace qrv {

Result PostedActivity::read(PeriodSpan span, PostedActivity& activity) {
    // Emptied first, so a failed read leaves no totals of an earlier span behind.
    activity = PostedActivity();
    GLTRANSRecord line;
    View v(line);
    v.setOrder("KEYFISCALPERIOD");
    // An open end is filled in: a span with only first = 3 reads periods 3 to 999.
    if (span.first || span.last)
        v.setRange({}, Value(static_cast<long long>(span.first.value_or(0))),
                   Value(static_cast<long long>(span.last.value_or(999))));
    // The lines are summed per account and side in one pass: none is read into the buffers.
    std::vector<View::Totals> groups;
    if (v.totals({"GLT:AccountNumber", "GLT:CreditDebit"}, {"GLT:Amount"}, groups) != 0)
        return readingFailed("The posted lines could not be read: ", v.error());
    for (const View::Totals& g : groups)
        if (const auto side = kindOf<DebitCredit>(valueToString(g.keys[1])))
            activity.add(valueToString(g.keys[0]), *side, valueToDecimal(g.sums[0]));
    return {};
}

void PostedActivity::add(std::string_view account, DebitCredit side, const Decimal& amount) {
    // For a blank account the search finds nothing, and adding one to that answer wraps to 0,
    // which gives an empty text.
    const std::string_view clipped = account.substr(0, account.find_last_not_of(' ') + 1);
    auto it = byAccount_.find(clipped);
    if (it == byAccount_.end()) it = byAccount_.emplace(std::string(clipped), DebitCreditTotals{}).first;
    it->second.add(side, amount);
}

const DebitCreditTotals& PostedActivity::of(std::string_view account) const {
    // Static, so the reference returned for an unknown account stays valid. The account is looked
    // up as given, without clipping.
    static const DebitCreditTotals none;
    auto it = byAccount_.find(account);
    return it == byAccount_.end() ? none : it->second;
}

}  // namespace qrv
