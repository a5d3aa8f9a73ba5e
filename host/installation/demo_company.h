#pragma once
// The demo company that a new installation starts with: a small general contractor whose ledger
// shows the module at work. Its chart of accounts, calendar, statement format and set-up are
// written through the record layer, exactly as the procedures read them.

#include <string>
#include <vector>

#include "ledger/kinds.h"
#include "runtime/values/field_types.h"

namespace qrv {

// One account of the demo chart. Beginning balances are debit-positive and add up to zero.
struct DemoAccount {
    const char* number;  // 8 digits: segments of 4, 2 and 2
    const char* description;
    DebitCredit normalBalance;
    AccountType accountType;
    const char* beginningBalance;
};
const std::vector<DemoAccount>& demoChartOfAccounts();

inline constexpr int kDemoSegment1Length = 4;
inline constexpr int kDemoSegment2Length = 2;
inline constexpr int kDemoSegment3Length = 2;

// One line item of the demo statement format: headings, master accounts with their member
// accounts, totals with their member items (by position in this table, 1-based).
// A heading's description may hold the statements' macros ("[Company]", "[Date]") and the income
// statement's column-heading marker ("[Heading]").
struct DemoLineItem {
    LineItemKind type;  // a heading, single account, master or total
    const char* description;
    DebitCredit creditDebit;
    std::vector<const char*> accounts;  // single accounts and masters
    std::vector<int> items;  // totals
    bool statementStart = false;  // the first item of the income statement
    HeadingKind heading = HeadingKind::Left;  // how a heading prints
    HeadingFont font = HeadingFont::Normal;
};
const std::vector<DemoLineItem>& demoStatementFormat();
inline constexpr const char* kDemoStatementName = "Standard Financial Statement";

// A company of the demo group: the contractor the installation starts with, and the equipment and
// property companies that can be added beside it to try the consolidated statements.
struct DemoCompanyProfile {
    const char* name;
    int firstMonth = 1;  // the month the fiscal year starts with
    const std::vector<DemoAccount>* chart;  // beginning balances add up to zero
    bool statementFormat = false;  // the company's own statement format
};
const DemoCompanyProfile& demoContractorProfile();
const DemoCompanyProfile& demoEquipmentProfile();  // its fiscal year starts in July
const DemoCompanyProfile& demoPropertiesProfile();

// Writes a demo company into the database of `companyFolder` (created when missing): SYSTEMS, the
// calendar of the fiscal year holding `today` (a startup period, twelve months and the year-end
// period), the chart of accounts with one GLBAL row per account and period, and, for the
// contractor, the statement format and the jobs, equipment, vendors, customers and employees of
// demo_job_cost.h.
// The period that holds `today` becomes the current period. Throws std::runtime_error when a
// record cannot be written; the record work runs on a thread of its own, so the caller's thread
// keeps no file of the company open.
struct DemoCompanyFacts {
    std::string name;
    int currentPeriod = 0;
    std::string currentLabel;
    int periods = 0;
    int accounts = 0;
};
DemoCompanyFacts writeDemoCompany(const std::string& companyFolder, Date today,
                                  const DemoCompanyProfile& profile = demoContractorProfile());

inline constexpr const char* kDemoCompanyName = "Summit Ridge Builders, Inc.";

}  // namespace qrv
