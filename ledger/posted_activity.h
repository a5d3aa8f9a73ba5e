#pragma once
// The debits and the credits posted to each account over a range of fiscal periods, summed from
// the posted lines (GLTRANS) in one pass over the range's lines per reading: the balance rows keep only
// each period's net. Posted lines are always a debit or a credit; a line of neither side counts in
// neither total.
//
//     PostedActivity a;
//     if (Result read = PostedActivity::read({.first = 3, .last = 5}, a); read.failed()) return read;
//     const DebitCreditTotals& d = a.of("1000");   // zeros for an account without lines

#include <map>
#include <string>
#include <string_view>

#include "ledger/balance_table.h"
#include "ledger/debit_credit_totals.h"
#include "ledger/kinds.h"
#include "runtime/values/decimal.h"
#include "runtime/values/result.h"

namespace qrv {

class PostedActivity {
public:
    // The totals of the span's lines into `activity`; a failure when the lines cannot be read.
    static Result read(PeriodSpan span, PostedActivity& activity);

    const DebitCreditTotals& of(std::string_view account) const;
    const std::map<std::string, DebitCreditTotals, std::less<>>& byAccount() const { return byAccount_; }
    void add(std::string_view account, DebitCredit side, const Decimal& amount);

private:
    std::map<std::string, DebitCreditTotals, std::less<>> byAccount_;
};

}  // namespace qrv
