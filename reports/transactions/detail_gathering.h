#pragma once
// What the detail by account gathers before it prints: the listed lines in the order it prints
// them, the accounts it prints (those with lines, and every account of the selection), and the
// period balances of those accounts.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/systems.h"
#include "ledger/balance_table.h"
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

struct DetailData {
    std::vector<LedgerLineRow> lines;
    std::shared_ptr<const LedgerLineTexts> texts;  // what the lines' texts view
    std::vector<DetailAccount> accounts;  // in account order
    BalanceTable balances;  // of the selected periods
    int firstPeriod = 0;  // the periods of an account block that lists no line
    int lastPeriod = 0;

    const PeriodBalance* balance(const std::string& account, int period) const { return balances.row(account, period); }
};

// Reads everything the set selects.
DetailData gatherDetail(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company);

}  // namespace qrv
