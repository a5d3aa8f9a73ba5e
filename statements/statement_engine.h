#pragma once
// The statement engine: from a statement format, a source of balances and a print format's
// options, it works out and prints, in this order and as the options ask, the balance sheet; the
// income statement of the company or of each department (plain, compare or budget layout, with
// percents of sales); the consolidated statement, also with all departments on one page; after each
// printed income statement its direct-method cash flow; and the lists of accounts missing from the
// format or standing on it twice. It names the bands and fills their values (StatementSink); the
// report gives them a place on the page. Beside the pages it keeps the rows of the report's text
// export and of the print format's own text file.
//
// Amounts are kept debit-positive as worked out; a line item marked credit turns its sign only
// for printing. A total adds the line items named by its members as far as they were worked out
// before it; each line item keeps its first working.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ledger/statement_format.h"
#include "statements/cash_flow_tracing.h"
#include "statements/statement_options.h"
#include "statements/statement_source.h"
#include "statements/statement_values.h"

namespace qrv {

// The over and under billings the statement applies (GetOverUnderFigures leaves them).
struct OverUnderAdjustment {
    bool include = false;
    Decimal under, over, difference;
};

// How a statement's cash is traced (cash_flow_tracing.h); a source of other companies' figures may
// trace nothing.
using CashTracer = std::function<TracedCash(int first, int last, const std::set<std::string>& cash,
                                            const std::set<std::string>& sales)>;

class StatementEngine {
public:
    StatementEngine(StatementOptions options, CompanyStatementSetup company, const StatementSource& source,
                    OverUnderAdjustment overUnder, CashTracer tracer);
    ~StatementEngine();

    // Works out and prints everything the options ask for.
    void run(StatementSink& sink);

    // The rows of the report's text export, and of the print format's own text file (15 columns
    // each; only when the options ask for the file).
    const std::vector<std::string>& textRows() const { return textRows_; }
    const std::vector<std::vector<std::string>>& fileRows() const { return fileRows_; }
    // The company's net income of the year to date, debit-positive (a profit is negative).
    const Decimal& netIncome() const { return netIncome_; }
    // What a line item was worked out to first in the run (debit-positive); none when it was not.
    const LineAmounts* amountsOf(uint16_t lineItem) const;
    // The members of the accounts on file whose line item is gone: they counted nowhere, and the
    // report removes them once its reading has ended (removeDanglingMembers).
    const std::vector<DanglingMember>& membersGone() const;
    // The consolidation rows repeating another that the consolidated statement counted once; the
    // report removes them once its reading has ended (removeRepeatedConsolidationRows). None when no
    // consolidated statement was made.
    std::vector<uint32_t> repeatedConsolidationRows() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::string> textRows_;
    std::vector<std::vector<std::string>> fileRows_;
    Decimal netIncome_;
};

}  // namespace qrv
