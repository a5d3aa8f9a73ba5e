#pragma once
// Where a statement's figures come from: the accounts and, per account and fiscal period, the
// period's activity, the balance at its end and its budget, all debit-positive. The statement
// engine asks only this. A source fills it once before the run: one reads this company's ledger
// (ledger_statement_source.h); another may gather other companies'.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ledger/kinds.h"
#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct PeriodFigures {
    Decimal activity;  // GLBAL:Balance, the period's net activity
    Decimal running;  // GLBAL:RunningBalance, the balance at the period's end
    Decimal budget;  // GLBAL:Budget
};

struct StatementAccount {
    std::string number;
    std::string description;
    std::optional<AccountType> type;
    std::string department;
};

// Account numbers compare as the chart's key does: trailing blanks and letter case ignored.
std::string statementAccountKey(std::string_view account);

class StatementSource {
public:
    virtual ~StatementSource() = default;

    // The account's row of the period; none when it has none.
    const PeriodFigures* figures(std::string_view account, int period) const;
    // Sums over the account's rows from one period to another.
    Decimal activity(std::string_view account, int from, int to) const;
    // The balances at the end of each period, added together.
    Decimal endingBalances(std::string_view account, int from, int to) const;
    Decimal budget(std::string_view account, int from, int to) const;
    // The account's rows from one period to another, ascending.
    std::vector<std::pair<int, const PeriodFigures*>> rows(std::string_view account, int from, int to) const;

    const StatementAccount* account(std::string_view number) const;
    // Every account, in the chart's own order.
    const std::vector<StatementAccount>& accounts() const { return accounts_; }
    long long balanceRows() const { return rowCount_; }

    // Per account (by statementAccountKey), the net (debits positive) of the period's posted lines
    // posted after `day`.
    virtual std::map<std::string, Decimal> postedAfter(int period, Date day) const = 0;

    // A source over several companies names each account with its company (companyAccountKey); these
    // tell the engine what it prints of such an account and whose earnings it belongs to. A source of
    // one company's ledger keeps the defaults.
    // The account number a line prints.
    virtual std::string printedNumber(const std::string& account) const { return account; }
    // An account's row in the list of accounts missing from the format.
    virtual std::string listedAs(const StatementAccount& account) const;
    // The company whose net income a current-earnings account shows; blank for the one company.
    virtual std::string earningsOwner(const std::string&) const { return {}; }
    // Whether the account is its company's current-earnings account (beside the set-up's own).
    virtual bool isCurrentEarnings(const std::string&) const { return false; }

protected:
    void addAccount(StatementAccount account);
    // A row of a period the account already has replaces it.
    void addFigures(std::string_view account, int period, const PeriodFigures& figures);
    // An account has at most one row per fiscal period: with the number of periods on file, each
    // account's rows are given their room once, at its first row, instead of growing row by row.
    void expectPeriods(size_t periods) { expectedPeriods_ = periods; }

private:
    struct PeriodRow {
        int period;
        PeriodFigures figures;
    };
    struct Held {
        long index = -1;  // in accounts_; -1 for rows of an account not in the chart
        std::vector<PeriodRow> periods;  // ascending
    };
    const Held* held(std::string_view account) const;

    std::vector<StatementAccount> accounts_;
    std::unordered_map<std::string, Held> byNumber_;
    long long rowCount_ = 0;
    size_t expectedPeriods_ = 0;
};

}  // namespace qrv
