#pragma once
// What posting adds to the period balance rows (GLBAL): each account's activity by period, debits
// positive. A period's activity goes to its own balance and to the running balance of that period
// and of every later one, so each row's running balance stays the balance at the period's end.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/values/decimal.h"
#include "runtime/values/result.h"

namespace qrv {

class PeriodActivity {
public:
    PeriodActivity() = default;
    PeriodActivity(const PeriodActivity&) = delete;  // the lookup points into byAccount_
    PeriodActivity& operator=(const PeriodActivity&) = delete;
    PeriodActivity(PeriodActivity&&) = default;
    PeriodActivity& operator=(PeriodActivity&&) = default;

    void add(std::string_view account, int period, const Decimal& debitPositive);
    bool empty() const { return byAccount_.empty(); }
    // Account, then period ascending.
    const std::map<std::string, std::map<int, Decimal>, std::less<>>& byAccount() const { return byAccount_; }

private:
    std::map<std::string, std::map<int, Decimal>, std::less<>> byAccount_;
    // Each account of byAccount_ by its text there: posting adds line after line, and a hash finds
    // a known account without walking the ordered tree.
    std::unordered_map<std::string_view, std::map<int, Decimal>*> lookup_;
};

// Adds the activity to the rows, reading each account's rows once in period order. Runs inside
// the caller's unit of work; stops at the first failure: a failed write, or an account without a row
// for a period it has activity in ("Missing Balance Row").
Result addActivityToBalances(const PeriodActivity& activity);

}  // namespace qrv
