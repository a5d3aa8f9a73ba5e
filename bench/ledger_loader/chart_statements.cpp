/*
 * Turns a loaded company's accounts into the line items of a balance sheet and an income
 * statement. Accounts are sorted into classes by their first digit, the layout walks the classes
 * and hands each line to a writer callback, and the number the callback answers is what later
 * totals refer to. The chart has to be prepared before it is laid out, and the set-up record must
 * exist by then. A failed write ends the work with an exception.
 */
#include "ledger_loader/chart_statements.h"

#include <stdexcept>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "ledger/balance_rows.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"

namespace qrvbench {

namespace {
void ensure(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}
}  // namespace

// Index 0 stays empty so that a class's digit is also its index. The account inserted here is not
// counted in LoadedLedger::accounts, so balancesDisagreeing has to run before this or it finds
// more balance rows than it expects.
std::vector<std::vector<std::string>> prepareChartForStatements() {
    std::vector<std::vector<std::string>> classes(6);
    {
        qrv::LocalRecord<qrv::GLMASTERRecord> a;
        a.file().set("KEYACCOUNT");
        while (a.file().tryNext() == 0) {
            const std::string number = qrv::clip(a.rec.AccountNumber.str());
            // '4' - '0' is 4, so account 40100 goes to class 4; an empty number gives 0 and a
            // letter more than 9, and both are left out by the test for 1 to 5.
            const int c = number.empty() ? 0 : number[0] - '0';
            if (c >= 1 && c <= 5) classes[c].push_back(number);
            if (c == 4) {
                a.rec.AccountType = "S";
                ensure(a.file().tryUpdate() == 0, "marking a sales account");
            }
        }
    }
    // 39999 begins with 3: inserted before the walk above, it would be listed among the equity
    // accounts and laid out twice, since the layout gives it a line of its own.
    qrv::LocalRecord<qrv::GLMASTERRecord> a;
    a.rec.AccountNumber = kCurrentEarnings;
    a.rec.Description = "Current Earnings";
    a.rec.AccountType = "U";
    ensure(a.file().tryInsert() == 0 && !qrv::addBalanceRowsForAccount(kCurrentEarnings, qrv::Decimal()).failed(),
           "adding the current-earnings account");
    qrv::LocalRecord<qrv::SYSTEMSRecord> s;
    s.file().setRecordOrder();
    ensure(s.file().tryNext() == 0, "reading the set-up");
    s.rec.CurrentEarningsAccount = kCurrentEarnings;
    ensure(s.file().tryUpdate() == 0, "naming the current-earnings account");
    return classes;
}

void layOutChartStatements(const std::vector<std::vector<std::string>>& classes, const ChartLineWriter& write) {
    const char* names[6] = {"", "Assets", "Liabilities", "Equity", "Revenue", "Expenses"};
    auto heading = [&](const std::string& text, bool incomeStart) {
        write({"H", text, "D", 0, incomeStart, {}, {}, {}});
    };
    auto total = [&](const std::string& text, const char* side, int indent, const std::vector<uint16_t>& lines) {
        return write({"T", text, side, indent, false, {}, lines, {}});
    };
    // The total comes last because it needs its lines' numbers. With a writer that counts from 1,
    // the two headings take 1 and 2, two asset accounts 3 and 4, and Total Assets names {3, 4}.
    auto section = [&](int c, const char* side) {
        std::vector<uint16_t> lines;
        heading(names[c], false);
        for (const std::string& a : classes[c]) lines.push_back(write({"S", a, side, 0, false, {a}, {}, {}}));
        if (c == 3)
            lines.push_back(write({"S", "Current Earnings", side, 0, false, {kCurrentEarnings}, {}, kCurrentEarnings}));
        return total(std::string("Total ") + names[c], side, 1, lines);
    };
    heading("Balance Sheet as of [Date]", false);
    section(1, "D");
    const uint16_t liabilities = section(2, "C");
    const uint16_t equity = section(3, "C");
    // Names the two class totals rather than their accounts, which is why section answers its
    // total's number.
    total("Total Liabilities and Equity", "C", 2, {liabilities, equity});
    heading("Income Statement", true);
    heading("Account[Heading]", false);
    const uint16_t revenue = section(4, "C");
    const uint16_t expenses = section(5, "D");
    total("Net Income", "C", 2, {revenue, expenses});
}

uint16_t writeSingleCompanyLine(const ChartLine& line) {
    // Counts on for the life of the process, so print order is the order of the calls and a second
    // layout continues the numbering.
    static uint16_t sort = 0;
    qrv::LocalRecord<qrv::GLGROUPRecord> g;
    ensure(g.file().tryPrimeAutoInc() == 0, "numbering a line item");
    const uint16_t id = g.rec.GROUPID;
    g.rec.TYPE = line.type;
    g.rec.Description = line.description;
    g.rec.CREDITDEBIT = line.side;
    g.rec.INDENT = static_cast<int16_t>(line.indent);
    g.rec.STATEMENTSTART = line.incomeStart ? 1 : 0;
    g.rec.HEADINGTYPE = line.incomeStart ? "P" : "C";
    g.rec.SortID = ++sort;
    g.rec.StatementID = 1;
    g.rec.AccountNumber = line.own;
    ensure(g.file().tryInsert() == 0, "adding line item " + line.description);
    for (const std::string& a : line.accounts) {
        qrv::LocalRecord<qrv::GLGRPMEMRecord> m;
        m.rec.GROUPID = id;
        m.rec.TYPE = "A";
        m.rec.MemberAccount = a;
        ensure(m.file().tryInsert() == 0, "adding a member");
    }
    // These are numbers answered by earlier calls, so the lines a total names are already stored.
    for (uint16_t i : line.items) {
        qrv::LocalRecord<qrv::GLGRPMEMRecord> m;
        m.rec.GROUPID = id;
        m.rec.TYPE = "I";
        m.rec.MEMBERGROUP = i;
        ensure(m.file().tryInsert() == 0, "adding a member");
    }
    return id;
}

void addStatementSet(uint32_t limitId, const char* family, uint16_t format) {
    qrv::LocalRecord<qrv::GLLIMITSRecord> s;
    s.rec.LimitID = limitId;
    s.rec.REPORT = family;
    s.rec.ReportTitle = "December, year to date and compared";
    s.rec.USERID = "BEN";
    s.rec.FPFROM = 24;
    s.rec.FPTO = 24;
    s.rec.SELECTEDJOBS = 1;
    s.rec.JOURNALFROM = 12;
    s.rec.JOURNALTO = 12;
    s.rec.TYPEB = 1;
    s.rec.TYPES = 1;
    s.rec.SELECTEDAMOUNTS = 1;
    s.rec.PRINTACCOUNTNUMBERS = 1;
    s.rec.INCLUDENOBUDGETACCOUNTS = 1;
    s.rec.BUDGETCOMPARE = "M";
    s.rec.TYPEINCOME = static_cast<uint8_t>(format);
    ensure(s.file().tryInsert() == 0, "adding the print format");
}

}  // namespace qrvbench
