#pragma once
// The period balance rows (GLBAL) of every account over a range of fiscal periods, read in one
// pass: what the balance reports, the listings and the statements look balances up in. Amounts
// are debit-positive; each row holds its period's net activity and the balance at its end.
//
//     BalanceTable t;
//     if (Result read = BalanceTable::read({.first = 3, .last = 5}, t); read.failed()) return read;
//     if (const PeriodBalance* b = t.row("1000", 5)) ... b->closing ...
//     const RangeBalance r = t.range("1000", 3, 5);   // opening at the start of 3, closing at the end of 5

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/result.h"

namespace qrv {

struct PeriodBalance {
    Decimal activity;  // GLBAL:Balance: the period's net
    Decimal closing;  // GLBAL:RunningBalance: the balance at the period's end
    Decimal budget;  // GLBAL:Budget
    double budgetPercent = 0.0;  // GLBAL:BudgetPercent
    Decimal opening() const { return closing - activity; }
};

// An account over periods first..last as its rows tell it.
struct RangeBalance {
    Decimal opening;  // at the start of `first`: its row's opening (0 without one)
    Decimal activity;  // the net of the rows of the range
    Decimal closing;  // at the end of `last`: its row's closing (0 without one)
    Decimal budget;  // the budgets of the range
    bool hasFirst = false;  // the account has a row for `first`
    bool hasLast = false;  // ... for `last`
};

// Periods first..last, both included; an open bound takes every period on that side.
struct PeriodSpan {
    std::optional<int> first;
    std::optional<int> last;
    bool contains(int period) const { return (!first || *first <= period) && (!last || period <= *last); }
};

class BalanceTable {
public:
    // The rows of the span's periods, of every account, into `table`; a failure when the rows
    // cannot be read.
    static Result read(PeriodSpan span, BalanceTable& table);
    // The balance rows on file.
    static long long rowsOnFile();

    // An account's row of a period; none when it has none (account numbers without trailing blanks).
    const PeriodBalance* row(std::string_view account, int period) const;
    RangeBalance range(std::string_view account, int first, int last) const;
    // The accounts with a row, ascending.
    std::vector<std::string> accounts() const;
    const std::map<int, PeriodBalance>* rowsOf(std::string_view account) const;
    size_t rowCount() const { return rows_; }

    void add(std::string account, int period, PeriodBalance balance);

private:
    std::map<std::string, std::map<int, PeriodBalance>, std::less<>> byAccount_;
    size_t rows_ = 0;
};

}  // namespace qrv
