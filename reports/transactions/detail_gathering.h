#pragma once
// What the detail by account gathers before it prints: the listed lines in the order it prints
// them, the accounts it prints (those with lines, and every account of the selection), and the
// period balances of those accounts.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/systems.h"
#include "reports/transactions/ledger_line_row.h"
#include "suite/data/limits.h"

namespace qrv {

// An account list longer than this is applied to the lines after they are read.
inline constexpr size_t kListedAccountsInFilter = 50;

enum class DetailSort { PostingOrder, TransactionDate, CheckNumber };

// The sort key of a check number: a numeric one zero-filled to 15 characters, any other as it is.
std::string checkSortKey(std::string_view checkNo);

// Sorts lines by account and period, then by the set's choice (record number, date or check
// number, ascending or descending), equal ones by record number ascending.
void sortDetailLines(std::vector<LedgerLineRow>& lines, DetailSort sort, bool descending);

struct DetailAccount {
    std::string number;
    std::string name;
};

struct PeriodBalance {
    Decimal activity;   // GLBAL:Balance: the period's net, debit-positive
    Decimal closing;    // GLBAL:RunningBalance: the balance at the period's end
    Decimal opening() const { return closing - activity; }
};

struct DetailData {
    std::vector<LedgerLineRow> lines;
    std::shared_ptr<const LedgerLineTexts> texts;   // what the lines' texts view
    std::vector<DetailAccount> accounts;   // in account order
    std::map<std::pair<std::string, int>, PeriodBalance> balances;
    int firstPeriod = 0;   // the periods of an account block that lists no line
    int lastPeriod = 0;

    std::optional<PeriodBalance> balance(const std::string& account, int period) const;
};

// Reads everything the set selects.
DetailData gatherDetail(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company);

}  // namespace qrv
