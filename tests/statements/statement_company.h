#pragma once
// A small contractor's ledger for the statements' tests, whose figures the tests work out by hand.
//
// Periods 1 to 12 are January to December 2024 (12 closes the year), 13 to 15 January to March
// 2025; descriptions "Jan 2024", labels "JAN24". The chart, with each account's activity by period
// (debits positive; every account has a balance row for every period):
//
//   1000 Cash (cash)              P1 +50,000  P3 -1,000  P13 +24,000  P14 -9,500  P15 -6,000   = 57,500
//   1200 Accounts Receivable      P3 +20,000  P13 +5,000  P14 +10,000  P15 +15,000            = 50,000
//   1300 Costs in Excess of Billings, 2500 Billings in Excess of Costs, 4100 Over/Under Billings: none
//   1500 Equipment                P15 +5,000                                                  =  5,000
//   2000 Accounts Payable         P3 -12,000  P13 -18,000  P15 -9,700                         = -39,700
//   3000 Retained Earnings        P1 -50,000  P12 -7,000                                      = -57,000
//   3900 Current Earnings (the set-up's current-earnings account): none
//   4000 Contract Revenue (sales) P3 -20,000  P12 +20,000  P13 -30,000  P14 -10,000  P15 -15,000 = -55,000
//   5000 Job Costs                P3 +12,000  P12 -12,000  P13 +18,000  P14 +8,000  P15 +9,000   =  35,000
//   6000 Rent                     P3 +1,000   P12 -1,000   P13 +1,000   P14 +1,000  P15 +1,000   =   3,000
//   6100 Office                   P14 +500    P15 +700                                        =  1,200
//
// 2025's result to March: revenue 55,000 less costs 35,000, rent 3,000 and office 1,200 = 15,800.
// Budgets of 2025 (periods 13 to 15, each): 4000 20,000, 5000 12,000, 6000 1,000.
//
// Statement format 1 (sort order): [Company] / Balance Sheet as of [Date] / blank / ASSETS / Cash,
// Accounts Receivable, Costs in Excess of Billings, Equipment / Total Assets (indent 2) /
// LIABILITIES AND EQUITY / Accounts Payable (C), Billings in Excess of Costs (C) / Total Liabilities
// (C, indent 1) / Retained Earnings (C), Current Earnings (C) / Total Equity (C, indent 1) / Total
// Liabilities and Equity (C, indent 2) / Income Statement (page heading, the income statement's
// start) / Account[Heading] / Contract Revenue (C), Over/Under Billings (C), Job Costs, Overhead
// (master 6000 of 6000 and 6100) / Total Expenses (indent 1) / Net Income (C, indent 2).
//
// Posted lines of March 2025 (the cut-off and the cash flow read them): A/R 901 posted 3/20/25
// 4000 C 10,000 / 1200 D 10,000; A/R 902 posted 4/5/25 4000 C 4,700 / 1200 D 4,700; G/J 903
// posted 3/25/25 4000 C 300 / 1200 D 300.
//
// Cash-flow categories: 1.00 Operating Activities (1), 1.10 Receipts from Customers (2), 1.20
// Payroll Deductions (3), 1.30 Payments to Suppliers (4), 2.00 Investing Activities (5), 2.10
// Equipment Purchases (6); Accounts Receivable and Contract Revenue belong to 2, Job Costs and
// Overhead to 4, Equipment to 6.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/values/date.h"
#include "runtime/values/field_types.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/reports/preview_scripted.h"
#include "suite/records/limits.h"
#include "suite/services/procedure_registry.h"
#include "support/scratch_folder.h"

namespace qrvtest {

class StatementCompany : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- seeding ----
    // A record of any file, filled in by `fill`.
    template <class R, class F>
    static void add(F fill) {
        qrv::LocalRecord<R> r;
        fill(r.rec);
        ASSERT_EQ(r.file().tryInsert(), 0) << r.file().fileName() << ": " << r.file().errorText();
    }
    static void addPeriod(uint16_t n, const std::string& description, const std::string& label, qrv::Date begin,
                          qrv::Date end, bool yearEnd);
    static void describePeriod(uint16_t n, const std::string& description);
    static void addAccount(const std::string& number, const std::string& description, const char* type = "U",
                           const std::string& department = {});
    // Balance rows of every period from activity by period; the running balance sums it.
    static void addBalances(const std::string& account, const std::map<int, std::string>& activity, int periods);
    static void setBudget(const std::string& account, int period, const std::string& budget);
    struct ItemSpec {
        const char* type = "H";
        std::string description = {};
        const char* creditDebit = "D";
        int indent = 0;
        bool incomeStart = false;
        const char* headingType = "C";
        std::string ownAccount = {};
        std::vector<std::string> accounts = {};
        std::vector<uint16_t> items = {};
        uint32_t cashFlow = 0;
        std::string department = {};
        bool allDepartments = false;
        uint16_t format = 1;
    };
    static uint16_t addItem(const ItemSpec& spec);  // at the next sort position; answers its identifier
    static void addGathered(uint16_t item, uint16_t member);  // a GLDEPMEM row
    static void addLine(uint32_t record, const char* account, int period, const char* journal, int journalNo, char side,
                        const char* amount, qrv::Date posted);
    struct Setup {
        bool departments = false;
        uint8_t departmentSegment = 0;
        uint8_t segments[3] = {4, 0, 0};
        bool multipleFormats = false;
    };
    static void writeSetup(const Setup& s);

    // ---- printing ----
    // A print format of the statement family (periods 14 to 15, balance sheet, income statement,
    // year-to-date column, account numbers, year-to-date budgets 13 to 24) with the given changes.
    static uint32_t addStatementSet(const std::function<void(qrv::GLLIMITSRecord&)>& change);
    static uint32_t addLimitSet(const char* family, const std::function<void(qrv::GLLIMITSRecord&)>& change);
    // Runs an exported report on the set to the preview (closed unprinted); answers its export rows.
    std::vector<std::string> run(const char* procedure, uint32_t limitId);
    std::vector<qrv::Page> previewedPages() const;
    std::vector<std::string> printed(const std::string& control) const;
    static std::vector<std::string> exportRows();

    qrv::test::ScratchFolder folder;
    std::shared_ptr<qrv::ScriptedPreviewSink> preview = std::make_shared<qrv::ScriptedPreviewSink>();
};

}  // namespace qrvtest
