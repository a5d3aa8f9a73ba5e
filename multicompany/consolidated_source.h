#pragma once
// The statement figures of a gathered group of companies (gathered_data.h), for the statement
// engine: every company's accounts and its balance rows under the printing company's period
// numbers, each account named with its company (companyAccountKey, "OPS:1000"), as the
// multi-company format's members name them. A company's current-earnings account shows that
// company's own net income.

#include <set>
#include <string>

#include "multicompany/gathered_data.h"
#include "statements/statement_source.h"

namespace qrv {

class ConsolidatedStatementSource : public StatementSource {
public:
    explicit ConsolidatedStatementSource(const Gathering& gathering);

    // Gathered balances hold no posted lines: nothing is cut off.
    std::map<std::string, Decimal> postedAfter(int, Date) const override { return {}; }
    std::string printedNumber(const std::string& account) const override;
    std::string listedAs(const StatementAccount& account) const override;
    std::string earningsOwner(const std::string& account) const override;
    bool isCurrentEarnings(const std::string& account) const override;

private:
    std::set<std::string> currentEarnings_;  // by statementAccountKey
};

}  // namespace qrv
