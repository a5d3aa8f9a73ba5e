/*
 * Writes a ready-made company into a company folder: set-up record, fiscal calendar, accounts with
 * their balance rows and, depending on the profile, a statement format and job cost records. The
 * profile functions supply the data; writeDemoCompany works out the calendar, makes the tables and
 * runs the writers inside one unit of work, so a failure keeps none of the rows. The writers fill
 * shared record buffers such as SYS and GLM, which makes their order matter: job cost takes SYS as
 * the set-up left it, and the statement format updates accounts that must already exist.
 */
#include "host/installation/demo_company.h"

#include <stdexcept>

#include "ledger/period_balance_rows.h"
#include "accounts/period_series.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "host/installation/demo_job_cost.h"
#include "host/installation/record_work.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr int kPeriodsInDemoYear = 14;  // startup, twelve months, year end
// Written to the statement and to each of its lines, which is what ties the lines to it.
constexpr int kStatementId = 1;

// Account numbers the set-up record names.
constexpr const char* kOperatingCash = "10100000";
constexpr const char* kReceivables = "11000000";
constexpr const char* kRetentionReceivable = "11500000";
constexpr const char* kPayables = "20000000";
constexpr const char* kSubcontractsPayable = "20500000";
constexpr const char* kRetentionPayable = "21000000";
constexpr const char* kRetainedEarnings = "31000000";
constexpr const char* kCurrentEarnings = "32000000";
constexpr const char* kContractRevenue = "40000000";
constexpr const char* kLaborCosts = "50000000";
constexpr const char* kMaterialCosts = "51000000";
constexpr const char* kSubcontractCosts = "52000000";
constexpr const char* kEquipmentCosts = "53000000";
constexpr const char* kOtherJobCosts = "54000000";
constexpr const char* kBurdenCosts = "55000000";
constexpr const char* kPriorYearsJobIncome = "48000000";
constexpr const char* kPriorYearsJobCosts = "58000000";
constexpr const char* kSuspense = "90000000";

// The fiscal year holding `today`.
std::vector<NewPeriod> demoCalendar(Date today, int firstMonth) {
    PeriodSeriesRequest r;
    r.periodsToAdd = kPeriodsInDemoYear;
    r.startingMonth = firstMonth;
    // A day before the first month belongs to the year that began in the previous calendar year.
    // With first month 7, March 2025 starts the series in July 2024 and October 2025 starts it in
    // July 2025.
    r.startingYear = monthOf(today) >= firstMonth ? yearOf(today) : yearOf(today) - 1;
    // The year ends in the month before it starts: 7 gives 6. January would give 0, so it is
    // mapped to 12.
    r.fiscalYearEndMonth = firstMonth == 1 ? 12 : firstMonth - 1;
    return computePeriodSeries(r);
}

// The account when the company's chart holds it, else blank.
const char* inChart(const DemoCompanyProfile& profile, const char* number) {
    for (const DemoAccount& a : *profile.chart)
        if (std::string_view(a.number) == number) return number;
    // A blank keeps the set-up from naming an account the company lacks. The equipment company has
    // no 20500000, for instance, so its subcontracts payable account stays blank.
    return "";
}

// Returns a reference into the calendar, so the vector must outlive the result and must not be
// changed meanwhile. The startup and year-end rows are passed over even when their dates hold the
// day, because the current period has to be an ordinary one.
const NewPeriod& periodHolding(const std::vector<NewPeriod>& calendar, Date day) {
    for (const NewPeriod& p : calendar)
        if (!p.yearEnd && p.beginDate <= day && day <= p.endDate && p.label != "START") return p;
    // A day that no ordinary period holds gets the last row. This needs a calendar with at least
    // one row, which writeDemoCompany checks before calling.
    return calendar.back();
}

// Adds the single set-up record. Its values are still in SYS afterwards, and writeDemoJobCost is
// handed that buffer.
void writeSetup(const DemoCompanyProfile& profile, const NewPeriod& current, Date today) {
    // Each account number below goes through this lookup, so one set-up routine serves all the
    // charts, however few accounts they hold.
    auto chart = [&](const char* number) { return inChart(profile, number); };
    FileManager& f = access(SYS);
    // Starts from an empty record, so that fields not set below do not keep what an earlier use of
    // the buffer left.
    f.clearBuffer();
    SYS.SetupNumber = 1;
    SYS.COMPANYNAME = profile.name;
    SYS.ADDRESS1 = "1450 Quarry Road";
    SYS.ADDRESS2 = "Suite 200";
    SYS.City = "Boulder";
    SYS.State = "CO";
    SYS.Zip = "80301";
    SYS.PHONE = "(303) 555-0142";
    SYS.Fax = "(303) 555-0143";
    SYS.CheckingAccount = chart(kOperatingCash);
    SYS.APAccount = chart(kPayables);
    SYS.SubcontractsPayableAccount = chart(kSubcontractsPayable);
    SYS.APAccount2 = chart(kRetentionPayable);
    SYS.ARAccount = chart(kReceivables);
    SYS.RetentionReceivableAccount = chart(kRetentionReceivable);
    SYS.IncomeControl = chart(kContractRevenue);
    SYS.RetainedEarningsAccount = chart(kRetainedEarnings);
    SYS.CurrentEarningsAccount = chart(kCurrentEarnings);
    SYS.SuspenseAccount = chart(kSuspense);
    SYS.LaborControl = chart(kLaborCosts);
    SYS.MaterialControl = chart(kMaterialCosts);
    SYS.SubcontractControl = chart(kSubcontractCosts);
    SYS.EquipmentControl = chart(kEquipmentCosts);
    SYS.GeneralControl = chart(kOtherJobCosts);
    SYS.UserTypeControl = chart(kBurdenCosts);
    SYS.PriorYearsIncome = chart(kPriorYearsJobIncome);
    // The six prior-year cost fields, reached through member pointers, all take the same account,
    // 58000000. A chart without it leaves all six blank.
    for (Str<12> SYSTEMSRecord::*priorYears :
         {&SYSTEMSRecord::PriorYearsLabor, &SYSTEMSRecord::PriorYearsMaterial, &SYSTEMSRecord::PriorYearsSubcontract,
          &SYSTEMSRecord::PriorYearsEquipment, &SYSTEMSRecord::PriorYearsGeneral, &SYSTEMSRecord::PriorYearsUserType})
        SYS.*priorYears = chart(kPriorYearsJobCosts);
    SYS.SegmentLength1 = kDemoSegment1Length;
    SYS.SegmentLength2 = kDemoSegment2Length;
    SYS.SegmentLength3 = kDemoSegment3Length;
    // The number and the label come from the same calendar row and must stay a pair.
    SYS.CurrentFiscalPeriod = current.number;
    SYS.CurrentFPLabel = current.label;
    SYS.SetupDate = today;
    SYS.MultipleStatements = 0;
    requireDone(f.tryInsert(), f, "Adding Systems");
}

// Adds one row for each entry of the calendar, the startup and year-end ones included, in the
// calendar's order.
void writeCalendar(const std::vector<NewPeriod>& calendar) {
    FileManager& f = access(GLF);
    for (const NewPeriod& p : calendar) {
        f.clearBuffer();
        GLF.FiscalPeriod = static_cast<uint16_t>(p.number);
        GLF.Description = p.description;
        GLF.BeginDate = p.beginDate;
        GLF.EndDate = p.endDate;
        // The status is a single character, and this makes a one-character text of it.
        GLF.Status = std::string(1, p.status);
        GLF.FPLabel = p.label;
        GLF.Quarter = static_cast<uint8_t>(p.quarter);
        GLF.YEAREND = p.yearEnd ? 1 : 0;
        requireDone(f.tryInsert(), f, "Adding GLFiscal");
    }
}

// Adds the balance rows of one account. balanceRowsForNewAccount works out the running balances
// from the beginning balance, so that rule stays in one place for demo and ordinary accounts.
void writeBalanceRows(const DemoAccount& a, const std::vector<int>& periods) {
    FileManager& f = access(GLBAL);
    for (const BalanceRowValues& row : balanceRowsForNewAccount(periods, {}, Decimal::fromString(a.beginningBalance))) {
        f.clearBuffer();
        GLBAL.AccountNumber = a.number;
        GLBAL.FiscalPeriod = static_cast<uint16_t>(row.period);
        // Nothing is posted yet, so the period's own balance is zero in each row; the opening
        // amount shows in the running balance alone.
        GLBAL.Balance = 0;
        GLBAL.RunningBalance = row.runningBalance;
        GLBAL.Budget = row.budget;
        GLBAL.BudgetPercent = row.budgetPercent;
        requireDone(f.tryInsert(), f, "Inserting GLBal");
    }
}

void writeAccounts(const DemoCompanyProfile& profile, const std::vector<int>& periods) {
    FileManager& f = access(GLM);
    for (const DemoAccount& a : *profile.chart) {
        // Without the clearing, the check fields set for a cash account would carry over to the
        // accounts after it, since they are assigned for cash accounts only.
        f.clearBuffer();
        GLM.AccountNumber = a.number;
        GLM.Description = a.description;
        GLM.DebitCredit = letterOf(a.normalBalance);
        GLM.AccountType = letterOf(a.accountType);
        // The amount is kept as text in the chart and converted to a decimal here, so cents such
        // as 185420.55 do not pass through binary floating point.
        GLM.BeginningBalance = Decimal::fromString(a.beginningBalance);
        GLM.DetailLevel = "D";
        GLM.Active = 1;
        if (a.accountType == AccountType::Cash) {
            GLM.CheckingAccount = 1;
            // The next check number is stored twice, as text and as a number; the two must agree.
            GLM.NextCheckNo = "1001";
            GLM.NEXTCHECK = 1001;
        }
        requireDone(f.tryInsert(), f, "Adding GLMaster");
        // The account goes in first, then its balance rows, which refer to it by number.
        writeBalanceRows(a, periods);
    }
}

// The account's line item, so that the account form shows where the account prints.
void placeAccount(const char* number, uint16_t groupId) {
    FileManager& f = access(GLM);
    // The number is the key for the fetch, which fills the rest of the buffer from the stored
    // account. The update then changes the line item alone; updating without the fetch would
    // overwrite the other fields with whatever the buffer held.
    GLM.AccountNumber = number;
    // Fails when the account was not written before, and that failure undoes the whole company.
    // The accounts named by the statement format must therefore all be in the chart being written.
    requireDone(f.tryFetch("KEYACCOUNT"), f, "Reading GLMaster");
    GLM.GroupID = static_cast<int16_t>(groupId);
    requireDone(f.tryUpdate(), f, "Saving GLMaster");
}

// A member is either an account or another line item. For an account the caller passes its number
// and group 0; for a line item it passes no account and the item's number.
void addMember(uint16_t groupId, MemberKind kind, const char* account, uint16_t memberGroup) {
    FileManager& f = access(GLGM);
    f.clearBuffer();
    GLGM.GROUPID = groupId;
    GLGM.TYPE = letterOf(kind);
    // Line items arrive with a null pointer, which is turned into a blank text before it reaches
    // the field.
    GLGM.MemberAccount = account ? account : "";
    GLGM.MEMBERGROUP = memberGroup;
    requireDone(f.tryInsert(), f, "Adding GLGrpMem");
}

// Looks only in the contractor's chart, not in the profile being written, so the statement format
// belongs with that chart. An unknown number gives an empty description.
std::string accountDescription(const char* number) {
    for (const DemoAccount& a : demoChartOfAccounts())
        if (std::string_view(a.number) == number) return a.description;
    return {};
}

void writeStatementFormat() {
    FileManager& s = access(GLS);
    s.clearBuffer();
    GLS.StatementID = kStatementId;
    GLS.Description = kDemoStatementName;
    requireDone(s.tryInsert(), s, "Adding GLStmt");

    FileManager& g = access(GLG);
    // Counts the lines from 1, in step with the numbers noted beside the entries of
    // demoStatementFormat. The same number serves as key and sort position, which is why the item
    // lists of the totals can be stored without translation.
    uint16_t id = 0;
    for (const DemoLineItem& item : demoStatementFormat()) {
        ++id;
        g.clearBuffer();
        GLG.GROUPID = id;
        GLG.SortID = id;
        GLG.StatementID = kStatementId;
        GLG.TYPE = letterOf(item.type);
        GLG.CREDITDEBIT = letterOf(item.creditDebit);
        GLG.STATEMENTSTART = item.statementStart ? 1 : 0;
        GLG.Description = item.description;
        // Heading type and font are filled for headings alone; on other lines they stay as the
        // cleared buffer has them.
        if (item.type == LineItemKind::Heading) {
            GLG.HEADINGTYPE = letterOf(item.heading);
            GLG.FONT = letterOf(item.font);
        }
        if (item.type == LineItemKind::Total) GLG.INDENT = 1;
        if (item.type == LineItemKind::SingleAccount) {  // a single-account item prints its account's description
            GLG.AccountNumber = item.accounts.front();
            GLG.Description = accountDescription(item.accounts.front());
        }
        requireDone(g.tryInsert(), g, "Adding GLGroup");
        for (const char* account : item.accounts) {
            addMember(id, MemberKind::Account, account, 0);
            placeAccount(account, id);
        }
        for (int member : item.items) addMember(id, MemberKind::LineItem, nullptr, static_cast<uint16_t>(member));
    }
}

}  // namespace

// The contractor's chart. Debit balances are positive and credit balances negative, and the
// opening amounts must cancel out: debits and credits come to 934305.55 each. The revenue and cost
// accounts open at zero, so a change to one opening balance needs a matching change in another.
const std::vector<DemoAccount>& demoChartOfAccounts() {
    constexpr DebitCredit Dr = DebitCredit::Debit, Cr = DebitCredit::Credit;
    constexpr AccountType Cash = AccountType::Cash, Card = AccountType::CreditCard, Sales = AccountType::Sales,
                          Recv = AccountType::Receivable, Pay = AccountType::Payable,
                          Subs = AccountType::SubcontractsPayable, None = AccountType::None;
    // Built on the first call and kept until the program ends, so the profile can hold a pointer
    // to it.
    static const std::vector<DemoAccount> chart = {
        {"10100000", "Cash - Operating Checking", Dr, Cash, "185420.55"},
        {"10200000", "Cash - Payroll Checking", Dr, Cash, "12500.00"},
        {"11000000", "Contract Receivables", Dr, Recv, "248310.00"},
        {"11500000", "Retention Receivable", Dr, Recv, "61875.00"},
        {"12000000", "Costs in Excess of Billings", Dr, None, "14200.00"},
        {"15000000", "Construction Equipment", Dr, None, "412000.00"},
        {"15500000", "Accumulated Depreciation", Cr, None, "-138600.00"},
        {"20000000", "Accounts Payable", Cr, Pay, "-96415.30"},
        {"20500000", "Subcontracts Payable", Cr, Subs, "-74300.00"},
        {"21000000", "Retention Payable", Cr, Pay, "-28650.00"},
        {"22000000", "Billings in Excess of Costs", Cr, None, "-22100.00"},
        {"23000000", "Accrued Payroll", Cr, None, "-18940.25"},
        {"24000000", "Company Credit Card", Cr, Card, "-3210.00"},
        {"25000000", "Notes Payable", Cr, None, "0.00"},
        {"30000000", "Common Stock", Cr, None, "-100000.00"},
        {"31000000", "Retained Earnings", Cr, None, "-452090.00"},
        {"32000000", "Current Year Earnings", Cr, None, "0.00"},
        {"40000000", "Contract Revenue", Cr, Sales, "0.00"},
        {"41000000", "Change Order Revenue", Cr, Sales, "0.00"},
        {"45000000", "Equipment Revenue - Internal", Cr, None, "0.00"},
        {"46000000", "Equipment Rental Income", Cr, None, "0.00"},
        {"48000000", "Prior Years Job Income", Cr, None, "0.00"},
        {"50000000", "Job Costs - Labor", Dr, None, "0.00"},
        {"51000000", "Job Costs - Materials", Dr, None, "0.00"},
        {"52000000", "Job Costs - Subcontracts", Dr, None, "0.00"},
        {"53000000", "Job Costs - Equipment", Dr, None, "0.00"},
        {"54000000", "Job Costs - Other", Dr, None, "0.00"},
        {"55000000", "Job Costs - Burden", Dr, None, "0.00"},
        {"58000000", "Prior Years Job Costs", Dr, None, "0.00"},
        {"60000000", "Office Salaries", Dr, None, "0.00"},
        {"61000000", "Office Rent", Dr, None, "0.00"},
        {"62000000", "Insurance", Dr, None, "0.00"},
        {"63000000", "Utilities", Dr, None, "0.00"},
        {"64000000", "Depreciation Expense", Dr, None, "0.00"},
        {"67000000", "Equipment Fuel and Repairs", Dr, None, "0.00"},
        {"68000000", "Interest Expense", Dr, None, "0.00"},
        {"90000000", "Suspense", Dr, None, "0.00"},
    };
    return chart;
}

// The contractor's balance sheet and income statement as one run of lines. A line's place in the
// list is its number, so inserting or removing one shifts all the later ones, and the totals that
// refer to them must be renumbered. Each total here adds up lines that stand before it.
const std::vector<DemoLineItem>& demoStatementFormat() {
    constexpr DebitCredit Dr = DebitCredit::Debit, Cr = DebitCredit::Credit;
    constexpr LineItemKind Heading = LineItemKind::Heading, Single = LineItemKind::SingleAccount,
                           Master = LineItemKind::Master, Total = LineItemKind::Total;
    constexpr HeadingKind Centered = HeadingKind::Centered;
    constexpr HeadingFont Large = HeadingFont::Large;
    static const std::vector<DemoLineItem> format = {
        /* 1 */ {Heading, "[Company]", Dr, {}, {}, false, Centered, Large},
        /* 2 */ {Heading, "Balance Sheet as of[Date]", Dr, {}, {}, false, Centered},
        /* 3 */ {Heading, "", Dr, {}, {}},
        /* 4 */ {Heading, "ASSETS", Dr, {}, {}},
        /* 5 */ {Master, "Cash", Dr, {"10100000", "10200000"}, {}},
        /* 6 */ {Master, "Contract Receivables", Dr, {"11000000", "11500000", "12000000"}, {}},
        /* 7 */ {Total, "Total Current Assets", Dr, {}, {5, 6}},
        /* 8 */ {Master, "Equipment, Net", Dr, {"15000000", "15500000"}, {}},
        /* 9 */ {Single, "", Dr, {"90000000"}, {}},
        /* 10 */ {Total, "Total Assets", Dr, {}, {7, 8, 9}},
        /* 11 */ {Heading, "LIABILITIES AND EQUITY", Cr, {}, {}},
        /* 12 */ {Master, "Payables", Cr, {"20000000", "20500000", "21000000", "24000000"}, {}},
        /* 13 */ {Master, "Accrued Liabilities", Cr, {"22000000", "23000000"}, {}},
        /* 14 */ {Total, "Total Current Liabilities", Cr, {}, {12, 13}},
        /* 15 */ {Single, "", Cr, {"25000000"}, {}},
        /* 16 */ {Single, "", Cr, {"30000000"}, {}},
        /* 17 */ {Master, "Retained Earnings", Cr, {"31000000", "32000000"}, {}},
        /* 18 */ {Total, "Total Liabilities and Equity", Cr, {}, {14, 15, 16, 17}},
        /* 19 */ {Heading, "[Company]", Cr, {}, {}, true, HeadingKind::Page, Large},
        /* 20 */ {Heading, "Income Statement", Cr, {}, {}, false, Centered},
        /* 21 */ {Heading, "For the Period Ending[Date]", Cr, {}, {}, false, Centered},
        /* 22 */ {Heading, "Account[Heading]", Cr, {}, {}},
        /* 23 */ {Master, "Revenue", Cr, {"40000000", "41000000", "45000000", "46000000", "48000000"}, {}},
        /* 24 */
        {Master,
         "Direct Job Costs",
         Dr,
         {"50000000", "51000000", "52000000", "53000000", "54000000", "55000000", "58000000"},
         {}},
        /* 25 */ {Total, "Gross Profit", Cr, {}, {23, 24}},
        /* 26 */
        {Master,
         "Overhead",
         Dr,
         {"60000000", "61000000", "62000000", "63000000", "64000000", "67000000", "68000000"},
         {}},
        /* 27 */ {Total, "Net Income", Cr, {}, {25, 26}},
    };
    return format;
}

// writeDemoCompany recognizes the contractor by the address of this object, not by its contents. A
// copy of the profile would be written without the job cost records.
const DemoCompanyProfile& demoContractorProfile() {
    static const DemoCompanyProfile profile{kDemoCompanyName, 1, &demoChartOfAccounts(), true};
    return profile;
}

// The equipment company's fiscal year starts in July and thus ends in June, which exercises the
// calendar's other branch. Its opening balances cancel out at 1067650.00 on each side, and it gets
// no statement format.
const DemoCompanyProfile& demoEquipmentProfile() {
    constexpr DebitCredit Dr = DebitCredit::Debit, Cr = DebitCredit::Credit;
    static const std::vector<DemoAccount> chart = {
        {"10100000", "Cash - Equipment Operating", Dr, AccountType::Cash, "64250.00"},
        {"11000000", "Rental Receivables", Dr, AccountType::Receivable, "38400.00"},
        {"15000000", "Rental Fleet", Dr, AccountType::None, "965000.00"},
        {"15500000", "Accumulated Depreciation", Cr, AccountType::None, "-312400.00"},
        {"20000000", "Accounts Payable", Cr, AccountType::Payable, "-21750.00"},
        {"25000000", "Equipment Loans Payable", Cr, AccountType::None, "-418000.00"},
        {"30000000", "Members' Capital", Cr, AccountType::None, "-150000.00"},
        {"31000000", "Retained Earnings", Cr, AccountType::None, "-165500.00"},
        {"32000000", "Current Year Earnings", Cr, AccountType::None, "0.00"},
        {"40000000", "Equipment Rental Income", Cr, AccountType::Sales, "0.00"},
        {"60000000", "Repairs and Maintenance", Dr, AccountType::None, "0.00"},
        {"64000000", "Depreciation Expense", Dr, AccountType::None, "0.00"},
        {"90000000", "Suspense", Dr, AccountType::None, "0.00"},
    };
    static const DemoCompanyProfile profile{"Summit Ridge Equipment, LLC", 7, &chart, false};
    return profile;
}

// The smallest chart, on a calendar year. It holds no receivables or payables, so the set-up
// leaves those accounts blank. Opening debits and credits come to 1267800.00 each.
const DemoCompanyProfile& demoPropertiesProfile() {
    constexpr DebitCredit Dr = DebitCredit::Debit, Cr = DebitCredit::Credit;
    static const std::vector<DemoAccount> chart = {
        {"10100000", "Cash - Property Operating", Dr, AccountType::Cash, "27800.00"},
        {"16000000", "Land and Buildings", Dr, AccountType::None, "1240000.00"},
        {"16500000", "Accumulated Depreciation", Cr, AccountType::None, "-186000.00"},
        {"25000000", "Mortgage Payable", Cr, AccountType::None, "-702500.00"},
        {"30000000", "Members' Capital", Cr, AccountType::None, "-250000.00"},
        {"31000000", "Retained Earnings", Cr, AccountType::None, "-129300.00"},
        {"32000000", "Current Year Earnings", Cr, AccountType::None, "0.00"},
        {"40000000", "Rental Income", Cr, AccountType::Sales, "0.00"},
        {"61000000", "Property Taxes", Dr, AccountType::None, "0.00"},
        {"64000000", "Depreciation Expense", Dr, AccountType::None, "0.00"},
        {"90000000", "Suspense", Dr, AccountType::None, "0.00"},
    };
    static const DemoCompanyProfile profile{"Summit Ridge Properties, LLC", 1, &chart, false};
    return profile;
}

// Throws when the calendar comes out empty or the records cannot be saved, so a caller that gets
// facts back has a company that was written completely.
DemoCompanyFacts writeDemoCompany(const std::string& companyFolder, Date today, const DemoCompanyProfile& profile) {
    std::vector<NewPeriod> calendar = demoCalendar(today, profile.firstMonth);
    // Checked before the tables are made, so this failure leaves the folder untouched, and before
    // periodHolding, which relies on a row being there.
    if (calendar.empty()) throw std::runtime_error("no calendar for the demo company's year");
    // Refers to a row inside the calendar, which is left unchanged from here on because the facts
    // at the end still read it.
    const NewPeriod& current = periodHolding(calendar, today);
    std::vector<int> periods;
    for (const NewPeriod& p : calendar) periods.push_back(p.number);

    // Comes before the unit of work, whose inserts need the tables to be there.
    makeStoreTables(Store::Company, companyFolder);
    runRecordWork(Store::Company, companyFolder, [&] {
        // The contractor is the company of the demo's jobs, equipment, vendors, customers and employees.
        const bool contractor = &profile == &demoContractorProfile();
        // The seven files that the writers in this unit fill; the contractor's job cost files join
        // them below. A writer for another file needs its descriptor added here.
        std::vector<const RecordDesc*> files = {&SYSTEMSRecord::descriptor(),  &GLFISCALRecord::descriptor(),
                                                &GLMASTERRecord::descriptor(), &GLBALRecord::descriptor(),
                                                &GLSTMTRecord::descriptor(),   &GLGROUPRecord::descriptor(),
                                                &GLGRPMEMRecord::descriptor()};
        if (contractor)
            for (const RecordDesc* f : demoJobCostFiles()) files.push_back(f);
        const Result written = UnitOfWork(files, "Insert").attempt([&] {
            // Goes first because the job cost step is handed SYS with the account numbers and the
            // current period already in it.
            writeSetup(profile, current, today);  // a failed write throws: the unit is rolled back
            // The year begins the day after the startup period.
            if (contractor) writeDemoJobCost(SYS, Date(calendar.front().endDate + 1));
            writeCalendar(calendar);
            // Has to precede the statement format, which fetches and updates the accounts written
            // here.
            writeAccounts(profile, periods);
            if (profile.statementFormat) writeStatementFormat();
            return Result{};
        });
        // The unit reports failure as a result; it is turned into an exception here so that the
        // facts below are not returned for a company that was not saved.
        if (written.failed()) throw std::runtime_error("the demo company could not be saved: " + written.text());
    });

    DemoCompanyFacts facts;
    facts.name = profile.name;
    facts.currentPeriod = current.number;
    facts.currentLabel = current.label;
    // Counts all calendar rows, startup and year end included, so it is higher than the number of
    // months.
    facts.periods = static_cast<int>(calendar.size());
    // Gives 37 for the contractor, 13 for the equipment company and 11 for the properties company.
    facts.accounts = static_cast<int>(profile.chart->size());
    return facts;
}

}  // namespace qrv
