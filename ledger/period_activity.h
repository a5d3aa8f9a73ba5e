#pragma once
// What posting adds to the period balance rows (GLBAL): each account's activity by period, debits
// positive. A period's activity goes to its own balance and to the running balance of that period
// and of every later one, so each row's running balance stays the balance at the period's end.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/decimal.h"
#include "runtime/result.h"

namespace qrv {

class PeriodActivity {
public:
    void add(std::string_view account, int period, const Decimal& debitPositive);
    bool empty() const { return byAccount_.empty(); }
    // Account, then period ascending.
    const std::map<std::string, std::map<int, Decimal>, std::less<>>& byAccount() const { return byAccount_; }

private:
    std::map<std::string, std::map<int, Decimal>, std::less<>> byAccount_;
};

// Adds the activity to the rows, reading each account's rows once in period order. Runs inside
// the caller's unit of work; stops at the first failure: a failed write, or an account without a row
// for a period it has activity in ("Missing Balance Row").
Result addActivityToBalances(const PeriodActivity& activity);

}  // namespace qrv
