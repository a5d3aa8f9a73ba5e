#pragma once
// What the detail by account reads to print: the accounts it prints in account order (those with
// listed lines, and every account of the selection), each account's listed lines in the order it
// prints them, read when the account's turn comes, and the period balances of those accounts. A
// run holds one account's lines at a time, however long the ledger.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/systems.h"
#include "ledger/balance_table.h"
#include "reports/limits/account_selection.h"
#include "reports/transactions/ledger_line_filter.h"
#include "reports/transactions/ledger_line_row.h"
#include "suite/records/limits.h"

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

// One account as it prints: its listed lines in printing order (none for an account of the
// selection that listed nothing).
struct DetailAccountLines {
    DetailAccount account;
    std::vector<LedgerLineRow> lines;
    std::shared_ptr<const LedgerLineTexts> texts;  // what the lines' texts view
};

class DetailGathering {
public:
    DetailGathering(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company);
    ~DetailGathering();
    DetailGathering(const DetailGathering&) = delete;
    DetailGathering& operator=(const DetailGathering&) = delete;

    // The next account that prints, with its lines; false after the last.
    bool nextAccount(DetailAccountLines& out);
    // How many accounts the report goes through (each prints unless the set skips it).
    size_t accountsToPrint();

    int firstPeriod() const { return firstPeriod_; }  // the periods of an account block that lists no line
    int lastPeriod() const { return lastPeriod_; }
    // Reads the period balances of the selected periods, for balance(); a failure when they cannot be.
    Result readBalances();
    const PeriodBalance* balance(const std::string& account, int period) const {
        return balances_.row(account, period);
    }

private:
    struct Candidate {
        std::string number;
        std::optional<std::string> name;  // an account on file that the selection chooses
    };

    bool mayList(const Candidate& c) const;  // an account list applied after reading may drop its lines

    AccountSelection selection_;
    LineSelection filter_;
    std::unique_ptr<LedgerLineReader> reader_;
    DetailSort sort_ = DetailSort::PostingOrder;
    bool descending_ = false;
    std::vector<Candidate> candidates_;  // in account order
    size_t next_ = 0;
    bool counted_ = false;  // the accounts that list nothing and print nothing are left out
    PeriodSpan balancePeriods_;  // the selected periods
    BalanceTable balances_;  // of the selected periods, once read
    int firstPeriod_ = 0;
    int lastPeriod_ = 0;
};

// Everything the set selects at once: every listed line in printing order, and the accounts that
// print. For a look at the whole listing; a report prints through DetailGathering.
struct DetailData {
    std::vector<LedgerLineRow> lines;
    std::vector<std::shared_ptr<const LedgerLineTexts>> texts;  // what the lines' texts view
    std::vector<DetailAccount> accounts;  // in account order
};
DetailData gatherDetail(const GLLIMITSRecord& set, const std::optional<SYSTEMSRecord>& company);

}  // namespace qrv
