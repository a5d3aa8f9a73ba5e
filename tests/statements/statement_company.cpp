/*
 * Builds a small ledger company in a scratch folder for statement tests and reads back what a
 * procedure exports or previews. SetUp points the data and control folders at the scratch folder
 * before any record is written, then adds periods, accounts, balances, budgets, cash flow
 * categories, statement items and posted lines, in that order, because later records refer to
 * earlier ones. A test or derived fixture adds its own items and a limit set, whose id run hands
 * to the procedure through REPORTFILTER. Results come back as text rows from RXQUEUE, or as pages
 * caught by the preview sink.
 */
#include "tests/statements/statement_company.h"

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "suite/records/installation_files.h"
#include "suite/records/equipment.h"
#include "suite/records/jobcost.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "support/ledger_company.h"
#include "support/test_driver.h"

namespace qrvtest {

namespace {

// Last sort number handed out. It outlives a single test in the same process, so SetUp puts it
// back to 0 and the first item of each company gets 1. Items that a derived fixture adds after
// SetUp continue the numbering and sort after the standard format.
uint16_t nextSort = 0;

}  // namespace

void StatementCompany::SetUp() {
    qrv::setDataFolder(folder.path().string());
    qrv::setControlFolder(folder.path().string());
    // previewedPages and printed read from this same sink, so it has to be in place before a
    // procedure previews anything.
    qrv::setPreviewSink(preview);
    qrv::USERID.set(qrv::Str<3>("ABC"));
    qrv::COMPANYNAME.set(qrv::Str<50>("Hillside Builders"));
    qrv::DATAPATH.set(qrv::Str<255>(folder.path().string()));
    qrv::INIPATH.set(qrv::Str<255>(folder.path().string()));
    qrv::GLO_PRINTPREVIEW = 1;
    qrv::CURRENTFISCALPERIOD = 15;
    // The clock stands in mid April while the current fiscal period, 15, is March 2025: the
    // calendar date and the current period differ on purpose of the data below.
    qrv::setFixedClock(qrv::makeDate(4, 15, 2025), qrv::makeTime(10, 30));
    nextSort = 0;
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int n = 1; n <= 15; ++n) {
        // Periods 1 to 12 are the months of 2024 and 13 to 15 are January to March 2025. For n =
        // 15, (15 - 1) % 12 + 1 = 3 and the year is 2025, which gives "Mar 2025" and the label
        // "MAR25". Period 12 alone is marked as a year end.
        const int month = (n - 1) % 12 + 1, year = n <= 12 ? 2024 : 2025;
        const std::string m = months[month - 1];
        addPeriod(static_cast<uint16_t>(n), m + " " + std::to_string(year), qrv::upper(m) + std::to_string(year % 100),
                  qrv::makeDate(month, 1, year), qrv::lastDayOfMonth(qrv::makeDate(month, 1, year)), n == 12);
    }
    writeSetup({});
    add<qrv::USERFILERecord>([](qrv::USERFILERecord& u) { u.USERID = "ABC"; });
    addAccount("1000", "Cash", "C");
    addAccount("1200", "Accounts Receivable", "R");
    addAccount("1300", "Costs in Excess of Billings");
    addAccount("1500", "Equipment");
    addAccount("2000", "Accounts Payable", "P");
    addAccount("2500", "Billings in Excess of Costs");
    addAccount("3000", "Retained Earnings");
    addAccount("3900", "Current Earnings");
    addAccount("4000", "Contract Revenue", "S");
    addAccount("4100", "Over/Under Billings");
    addAccount("5000", "Job Costs");
    addAccount("6000", "Rent");
    addAccount("6100", "Office");
    // Activity by period, debits positive and credits negative. The amounts of each period add up
    // to zero over all accounts, for example period 14: -9,500 + 10,000 - 10,000 + 8,000 + 1,000 +
    // 500 = 0. A changed amount needs its counterpart in the same period, or the balance sheet no
    // longer balances.
    addBalances("1000", {{1, "50000"}, {3, "-1000"}, {13, "24000"}, {14, "-9500"}, {15, "-6000"}}, 15);
    addBalances("1200", {{3, "20000"}, {13, "5000"}, {14, "10000"}, {15, "15000"}}, 15);
    // No activity still writes fifteen rows of zero, so the account has a row for each period.
    addBalances("1300", {}, 15);
    addBalances("1500", {{15, "5000"}}, 15);
    addBalances("2000", {{3, "-12000"}, {13, "-18000"}, {15, "-9700"}}, 15);
    addBalances("2500", {}, 15);
    // Period 12 closes 2024: revenue of 20,000 less job costs of 12,000 and rent of 1,000 leaves
    // 7,000, which is credited here while accounts 4000, 5000 and 6000 get the opposite of their
    // period 3 activity and start 2025 at zero.
    addBalances("3000", {{1, "-50000"}, {12, "-7000"}}, 15);
    addBalances("3900", {}, 15);
    addBalances("4000", {{3, "-20000"}, {12, "20000"}, {13, "-30000"}, {14, "-10000"}, {15, "-15000"}}, 15);
    addBalances("4100", {}, 15);
    addBalances("5000", {{3, "12000"}, {12, "-12000"}, {13, "18000"}, {14, "8000"}, {15, "9000"}}, 15);
    addBalances("6000", {{3, "1000"}, {12, "-1000"}, {13, "1000"}, {14, "1000"}, {15, "1000"}}, 15);
    addBalances("6100", {{14, "500"}, {15, "700"}}, 15);
    // Budgets come after the balances because setBudget changes rows that addBalances has written.
    for (int p = 13; p <= 15; ++p) {
        setBudget("4000", p, "20000");
        setBudget("5000", p, "12000");
        setBudget("6000", p, "1000");
    }

    const std::pair<uint32_t, std::pair<const char*, const char*>> categories[] = {
        {1, {"1.00", "Operating Activities"}}, {2, {"1.10", "Receipts from Customers"}},
        {3, {"1.20", "Payroll Deductions"}},   {4, {"1.30", "Payments to Suppliers"}},
        {5, {"2.00", "Investing Activities"}}, {6, {"2.10", "Equipment Purchases"}}};
    // The record id, not the sort number, is what the items below give as their cashFlow: 2 is the
    // category sorted as 1.10.
    for (const auto& [id, c] : categories)
        add<qrv::GLCFLOWRecord>([&](qrv::GLCFLOWRecord& r) {
            r.RECORDID = id;
            r.SORTID = qrv::Decimal::fromString(c.first);
            r.Description = c.second;
            r.CATEGORY = "O";
        });

    // Items are numbered in the order of these calls, so the order here is the order of the
    // format. The ids returned for detail lines are kept, since a total can only name items that
    // already exist.
    addItem({.description = "[Company]"});
    addItem({.description = "Balance Sheet as of [Date]"});
    addItem({.description = ""});
    addItem({.description = "ASSETS", .headingType = "L"});
    const uint16_t cash = addItem({.type = "S", .description = "Cash", .accounts = {"1000"}});
    const uint16_t receivable =
        addItem({.type = "S", .description = "Accounts Receivable", .accounts = {"1200"}, .cashFlow = 2});
    const uint16_t under = addItem({.type = "S", .description = "Costs in Excess of Billings", .accounts = {"1300"}});
    const uint16_t equipment = addItem({.type = "S", .description = "Equipment", .accounts = {"1500"}, .cashFlow = 6});
    addItem({.type = "T", .description = "Total Assets", .indent = 2, .items = {cash, receivable, under, equipment}});
    addItem({.description = "LIABILITIES AND EQUITY", .headingType = "L"});
    const uint16_t payable =
        addItem({.type = "S", .description = "Accounts Payable", .creditDebit = "C", .accounts = {"2000"}});
    const uint16_t over =
        addItem({.type = "S", .description = "Billings in Excess of Costs", .creditDebit = "C", .accounts = {"2500"}});
    const uint16_t liabilities = addItem(
        {.type = "T", .description = "Total Liabilities", .creditDebit = "C", .indent = 1, .items = {payable, over}});
    const uint16_t retained =
        addItem({.type = "S", .description = "Retained Earnings", .creditDebit = "C", .accounts = {"3000"}});
    // Account 3900 is both the item's own account and its member. It is also the current earnings
    // account that writeSetup stores, and its balance rows are all zero.
    const uint16_t earnings = addItem({.type = "S",
                                       .description = "Current Earnings",
                                       .creditDebit = "C",
                                       .ownAccount = "3900",
                                       .accounts = {"3900"}});
    const uint16_t equity = addItem(
        {.type = "T", .description = "Total Equity", .creditDebit = "C", .indent = 1, .items = {retained, earnings}});
    // A total of totals: its members are the two subtotals, not the detail lines beneath them,
    // which would otherwise count twice.
    addItem({.type = "T",
             .description = "Total Liabilities and Equity",
             .creditDebit = "C",
             .indent = 2,
             .items = {liabilities, equity}});
    addItem({.description = "Income Statement", .incomeStart = true, .headingType = "P"});
    addItem({.description = "Account[Heading]", .headingType = "L"});
    const uint16_t revenue = addItem(
        {.type = "S", .description = "Contract Revenue", .creditDebit = "C", .accounts = {"4000"}, .cashFlow = 2});
    const uint16_t difference =
        addItem({.type = "S", .description = "Over/Under Billings", .creditDebit = "C", .accounts = {"4100"}});
    const uint16_t costs = addItem({.type = "S", .description = "Job Costs", .accounts = {"5000"}, .cashFlow = 4});
    // One item with two member accounts. In period 15 it gathers 1,000 of rent and 700 of office
    // costs, 1,700 together.
    const uint16_t overhead = addItem(
        {.type = "M", .description = "Overhead", .ownAccount = "6000", .accounts = {"6000", "6100"}, .cashFlow = 4});
    const uint16_t expenses =
        addItem({.type = "T", .description = "Total Expenses", .indent = 1, .items = {costs, overhead}});
    // For period 15 the members give revenue of 15,000, no over/under billings and expenses of
    // 9,000 + 1,700 = 10,700, so net income is 4,300.
    addItem({.type = "T",
             .description = "Net Income",
             .creditDebit = "C",
             .indent = 2,
             .items = {revenue, difference, expenses}});

    // Three balanced journals whose amounts, 10,000 + 4,700 + 300, make up the 15,000 of period 15
    // activity in accounts 4000 and 1200. Keep both in step when changing either.
    addLine(1, "4000", 15, "A/R", 901, 'C', "10000", qrv::makeDate(3, 20, 2025));
    addLine(2, "1200", 15, "A/R", 901, 'D', "10000", qrv::makeDate(3, 20, 2025));
    // Posted on 5 April yet belonging to period 15, which ends on 31 March, so selecting by date
    // and selecting by period give different lines.
    addLine(3, "4000", 15, "A/R", 902, 'C', "4700", qrv::makeDate(4, 5, 2025));
    addLine(4, "1200", 15, "A/R", 902, 'D', "4700", qrv::makeDate(4, 5, 2025));
    addLine(5, "4000", 15, "G/J", 903, 'C', "300", qrv::makeDate(3, 25, 2025));
    addLine(6, "1200", 15, "G/J", 903, 'D', "300", qrv::makeDate(3, 25, 2025));
}

// Undoes settings that live outside the fixture: the sink, the fixed clock and the limit id that
// run leaves in REPORTFILTER would otherwise carry over into the next test.
void StatementCompany::TearDown() {
    qrv::setPreviewSink(nullptr);
    qrv::clearFixedClock();
    qrv::REPORTFILTER.set(qrv::Str<3000>());
}

void StatementCompany::addPeriod(uint16_t n, const std::string& description, const std::string& label, qrv::Date begin,
                                 qrv::Date end, bool yearEnd) {
    add<qrv::GLFISCALRecord>([&](qrv::GLFISCALRecord& p) {
        p.FiscalPeriod = n;
        p.Description = description;
        p.FPLabel = label;
        p.BeginDate = begin;
        p.EndDate = end;
        p.Status = "O";
        p.YEAREND = yearEnd ? 1 : 0;
    });
}

// Fetches the period by its key first, so that the update changes the description and keeps the
// other fields. The period must exist; if the fetch fails, the assertion leaves this function
// before anything is written.
void StatementCompany::describePeriod(uint16_t n, const std::string& description) {
    qrv::LocalRecord<qrv::GLFISCALRecord> f;
    f.rec.FiscalPeriod = n;
    ASSERT_EQ(f.file().tryFetch("KEYFISCALPERIODUP"), 0);
    f.rec.Description = description;
    ASSERT_EQ(f.file().tryUpdate(), 0);
}

void StatementCompany::addAccount(const std::string& number, const std::string& description, const char* type,
                                  const std::string& department) {
    // The fixture writes each account's balance rows itself, from its activity by period.
    seedAccount(
        {.number = number, .description = description, .type = type, .department = department, .balanceRows = false});
}

// Writes one row for each period from 1 to periods, with zero activity where the map has no entry,
// and carries the running balance forward. Cash with {1: 50000, 3: -1000} gets running balances of
// 50,000, 50,000 and 49,000. Entries for periods beyond the last one are not written.
void StatementCompany::addBalances(const std::string& account, const std::map<int, std::string>& activity,
                                   int periods) {
    qrv::Decimal running;
    for (int p = 1; p <= periods; ++p) {
        const auto at = activity.find(p);
        const qrv::Decimal a = at == activity.end() ? qrv::Decimal() : qrv::Decimal::fromString(at->second);
        running += a;
        add<qrv::GLBALRecord>([&](qrv::GLBALRecord& b) {
            b.AccountNumber = account;
            b.FiscalPeriod = static_cast<uint16_t>(p);
            b.Balance = a;
            b.RunningBalance = running;
        });
    }
}

// Needs the row that addBalances wrote for this account and period; the fetch keeps its balances
// intact while the budget is replaced.
void StatementCompany::setBudget(const std::string& account, int period, const std::string& budget) {
    qrv::LocalRecord<qrv::GLBALRecord> b;
    b.rec.AccountNumber = account;
    b.rec.FiscalPeriod = static_cast<uint16_t>(period);
    ASSERT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
    b.rec.Budget = qrv::Decimal::fromString(budget);
    ASSERT_EQ(b.file().tryUpdate(), 0);
}

// Writes the item and then its member rows, and returns the id for use in later totals. The checks
// are EXPECT because gtest's ASSERT cannot be used in a function that returns a value, so a failed
// insert is reported and the code goes on.
uint16_t StatementCompany::addItem(const ItemSpec& spec) {
    qrv::LocalRecord<qrv::GLGROUPRecord> g;
    // The id is assigned here, before the insert, and read from the record straight away because
    // the member rows need it.
    EXPECT_EQ(g.file().tryPrimeAutoInc(), 0);
    const uint16_t id = g.rec.GROUPID;
    g.rec.Description = spec.description;
    g.rec.TYPE = spec.type;
    g.rec.CREDITDEBIT = spec.creditDebit;
    g.rec.SortID = ++nextSort;
    g.rec.INDENT = static_cast<int16_t>(spec.indent);
    g.rec.STATEMENTSTART = spec.incomeStart ? 1 : 0;
    g.rec.HEADINGTYPE = spec.headingType;
    g.rec.AccountNumber = spec.ownAccount;
    g.rec.DepartmentID = spec.department;
    g.rec.PrintAllDepartments = spec.allDepartments ? 1 : 0;
    g.rec.StatementID = spec.format;
    g.rec.CashFlowID = spec.cashFlow;
    EXPECT_EQ(g.file().tryInsert(), 0) << g.file().errorText();
    // Accounts and items share one member file, told apart by TYPE: "A" rows fill MemberAccount
    // and "I" rows fill MEMBERGROUP. An item without either list, such as a heading, gets no
    // member rows.
    for (const std::string& account : spec.accounts)
        add<qrv::GLGRPMEMRecord>([&](qrv::GLGRPMEMRecord& m) {
            m.GROUPID = id;
            m.TYPE = "A";
            m.MemberAccount = account;
        });
    for (uint16_t member : spec.items)
        add<qrv::GLGRPMEMRecord>([&](qrv::GLGRPMEMRecord& m) {
            m.GROUPID = id;
            m.TYPE = "I";
            m.MEMBERGROUP = member;
        });
    return id;
}

// Links a consolidation's item to a department's item, in a file separate from the members that
// addItem writes. Nothing checks for an existing pair: calling it twice with the same ids stores
// the row twice, which the tests of repeated rows depend on.
void StatementCompany::addGathered(uint16_t item, uint16_t member) {
    add<qrv::GLDEPMEMRecord>([&](qrv::GLDEPMEMRecord& d) {
        d.GROUPID = item;
        d.MemberType = "I";
        d.MemberGroup = member;
    });
}

// Writes one side of a journal, already posted, with the same date as posting and transaction
// date. It leaves the balance rows alone, so the caller supplies the opposite side and matches the
// amounts to addBalances. Each call needs a record number of its own.
void StatementCompany::addLine(uint32_t record, const char* account, int period, const char* journal, int journalNo,
                               char side, const char* amount, qrv::Date posted) {
    add<qrv::GLTRANSRecord>([&](qrv::GLTRANSRecord& t) {
        t.RecordID = record;
        t.AccountNumber = account;
        t.FiscalPeriod = period;
        t.JournalID = journal;
        t.JournalNo = journalNo;
        t.CreditDebit = std::string(1, side);
        t.Amount = qrv::Decimal::fromString(amount);
        t.PostingDate = posted;
        t.TransDate = posted;
        t.Posted = 1;
    });
}

void StatementCompany::writeSetup(const Setup& s) {
    qrv::LocalRecord<qrv::SYSTEMSRecord> sys;
    sys.file().setRecordOrder();
    // The setup is kept as a single row: the first call inserts it and later ones, such as a
    // derived fixture turning departments on, update the row just read.
    const bool exists = sys.file().tryNext() == 0;
    sys.rec.CurrentEarningsAccount = "3900";
    sys.rec.UseDepartments = s.departments ? 1 : 0;
    sys.rec.DepartmentSegment = s.departmentSegment;
    // Lengths of the account number's parts. With {4, 2, 0} and department segment 2, account
    // "400010" is "4000" followed by department "10".
    sys.rec.SegmentLength1 = s.segments[0];
    sys.rec.SegmentLength2 = s.segments[1];
    sys.rec.SegmentLength3 = s.segments[2];
    sys.rec.MultipleStatements = s.multipleFormats ? 1 : 0;
    ASSERT_EQ(exists ? sys.file().tryUpdate() : sys.file().tryInsert(), 0) << sys.file().errorText();
}

uint32_t StatementCompany::addLimitSet(const char* family, const std::function<void(qrv::GLLIMITSRecord&)>& change) {
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.rec.REPORT = family;
    s.rec.ReportTitle = "Test format";
    s.rec.USERID = "ABC";
    // Runs after the defaults and before the insert, so the caller can override the values above
    // and all of its changes are stored.
    change(s.rec);
    EXPECT_EQ(s.file().tryInsert(), 0) << s.file().errorText();
    return s.rec.LimitID;
}

// Layers defaults from general to specific: addLimitSet's, then these, then the caller's change
// last. A change that sets FPFROM to 15 therefore replaces the 14 here, and the set covers March
// alone instead of February and March.
uint32_t StatementCompany::addStatementSet(const std::function<void(qrv::GLLIMITSRecord&)>& change) {
    return addLimitSet("Financial Statement", [&](qrv::GLLIMITSRecord& s) {
        s.FPFROM = 14;
        s.FPTO = 15;
        s.REFFROM = 13;
        s.REFTO = 24;
        s.TYPEB = 1;
        s.TYPES = 1;
        s.SELECTEDAMOUNTS = 1;
        s.PRINTACCOUNTNUMBERS = 1;
        s.TYPEINCOME = 1;
        s.TRIALBALTYPE = "M";
        change(s);
    });
}

// Sets the limit id as text before the procedure starts, since it is passed no argument. Nothing
// is pressed, so the procedure must reach its end unaided; one that waits at a window fails the
// check below.
std::vector<std::string> StatementCompany::run(const char* procedure, uint32_t limitId) {
    qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(limitId)));
    // Shared between this function and the started one, so the rows stay valid whichever of them
    // lets go last.
    auto rows = std::make_shared<std::vector<std::string>>();
    auto ui = qrv::TestDriver::start([rows, name = std::string(procedure)] {
        qrv::ProcedureRegistry::instance().call(name);
        *rows = exportRows();
    });
    EXPECT_TRUE(ui.finished()) << ui.describe();
    return *rows;
}

std::vector<std::string> StatementCompany::exportRows() {
    std::vector<std::string> rows;
    // The lock is held until the function returns, so the queue is copied as a whole. The rows
    // stay in the queue afterwards.
    auto q = qrv::RXQUEUE.lock();
    for (const qrv::RxQueueRow& r : *q) rows.push_back(r.Line.str());
    return rows;
}

// Pages of the last report previewed; earlier ones are passed over, and without a preview the
// result is empty.
std::vector<qrv::Page> StatementCompany::previewedPages() const {
    auto shown = preview->shown();
    return shown.empty() ? std::vector<qrv::Page>{} : shown.back().pages;
}

// Collects the texts of one control, matched by its exact name, page by page, with one entry for
// each time it was printed. A control that was not printed gives an empty list.
std::vector<std::string> StatementCompany::printed(const std::string& control) const {
    std::vector<std::string> texts;
    for (const qrv::Page& p : previewedPages())
        for (const qrv::TextRun& t : p.texts)
            if (t.control == control) texts.push_back(t.text);
    return texts;
}

}  // namespace qrvtest
