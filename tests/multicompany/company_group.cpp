/*
 * Builds a small installation on disk: a control folder with the company list and a seeded data
 * folder for each company. The records written go to whichever folders are current, so the
 * constructor sets the control folder first and switches the data folder before seeding each
 * company's calendar and chart. It ends on the first company, where the free functions called
 * afterwards add formats and line items. runningAt serves both the seeding and the tests, so both
 * take their running balances from one calculation.
 */
#include "tests/multicompany/company_group.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/glcgroup.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "multicompany/multicompany_model.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"

namespace qrvtest {

using qrv::Decimal;
using qrv::LocalRecord;

namespace {

// Monthly periods from the company's first month, numbered from 1.
void seedCalendar(const GroupCompany& c) {
    LocalRecord<qrv::GLFISCALRecord> f;
    for (int i = 0; i < c.periods; ++i) {
        // Counts months from January of the first year. With a first month of 7 in 2024, i = 20
        // gives 26: 26 % 12 + 1 = 3 and 2024 + 26 / 12 = 2026, so period 21 is March 2026.
        const int month = (c.firstMonth - 1 + i) % 12 + 1;
        const int year = c.firstYear + (c.firstMonth - 1 + i) / 12;
        // One record serves all the periods, so it is cleared before each to carry nothing over
        // from the last.
        f.file().clearBuffer();
        f.rec.FiscalPeriod = static_cast<uint16_t>(i + 1);
        f.rec.Description = qrv::monthName(month) + " " + std::to_string(year);
        f.rec.BeginDate = qrv::makeDate(month, 1, year);
        f.rec.EndDate = qrv::makeDate(month, qrv::daysInMonth(month, year), year);
        f.rec.Status = "O";
        ASSERT_EQ(f.file().tryInsert(), 0) << f.file().errorText();
    }
}

// Writes a balance row for each account in each period, also where nothing happened. Activity or
// budget given for a period beyond c.periods gets no row.
void seedChart(const GroupCompany& c) {
    LocalRecord<qrv::SYSTEMSRecord> s;
    s.rec.SetupNumber = 1;
    s.rec.COMPANYNAME = c.name;
    s.rec.CurrentEarningsAccount = c.currentEarnings;
    ASSERT_EQ(s.file().tryInsert(), 0);
    LocalRecord<qrv::GLMASTERRecord> m;
    LocalRecord<qrv::GLBALRecord> b;
    for (const GroupAccount& a : c.accounts) {
        m.file().clearBuffer();
        m.rec.AccountNumber = a.number;
        m.rec.Description = a.description;
        m.rec.AccountType = a.type;
        // The same for every account, sales included; what sets accounts apart is AccountType.
        m.rec.DebitCredit = "D";
        m.rec.BeginningBalance = Decimal::fromString(a.beginning);
        ASSERT_EQ(m.file().tryInsert(), 0);
        for (int p = 1; p <= c.periods; ++p) {
            b.file().clearBuffer();
            b.rec.AccountNumber = a.number;
            b.rec.FiscalPeriod = static_cast<uint16_t>(p);
            // A period missing from the map means no activity and is stored as 0; budgets are
            // treated the same way.
            const auto act = a.activity.find(p);
            b.rec.Balance = Decimal::fromString(act == a.activity.end() ? "0" : act->second);
            const auto budget = a.budget.find(p);
            b.rec.Budget = Decimal::fromString(budget == a.budget.end() ? "0" : budget->second);
            b.rec.RunningBalance = Decimal::fromString(runningAt(a, p));
            ASSERT_EQ(b.file().tryInsert(), 0);
        }
    }
}

}  // namespace

// Adds the activity of all periods up to and including the one asked for to the beginning balance.
// From 0 with -1000 in period 3 and -2000 in period 15, period 14 gives -1000 and period 15 gives
// -3000. Budgets play no part.
std::string runningAt(const GroupAccount& account, int period) {
    Decimal running = Decimal::fromString(account.beginning);
    for (const auto& [p, amount] : account.activity)
        if (p <= period) running = running + Decimal::fromString(amount);
    return running.toString();
}

// The seeding helpers use ASSERT, which returns only from the helper, so after a failed insert the
// constructor still goes on with the next step.
CompanyGroup::CompanyGroup(const std::vector<GroupCompany>& companies) {
    std::filesystem::create_directories(root_.path() / "control");
    qrv::setControlFolder(controlFolder());
    for (const GroupCompany& c : companies) {
        std::filesystem::create_directories(folderOf(c.id));
        // Must come before the seeding, or this company's rows would land in the previous
        // company's folder.
        qrv::setDataFolder(folderOf(c.id));
        seedCalendar(c);
        seedChart(c);
        listCompany(c.id, c.name, folderOf(c.id));
    }
    // The loop leaves the last company current. The check for an empty list is needed because
    // front() on an empty vector is undefined.
    if (!companies.empty()) qrv::setDataFolder(folderOf(companies.front().id));
}

CompanyGroup::~CompanyGroup() = default;

// Only composes the path, so it also answers for an id whose folder was not created.
std::string CompanyGroup::folderOf(const std::string& id) const { return (root_.path() / "companies" / id).string(); }

std::string CompanyGroup::controlFolder() const { return (root_.path() / "control").string(); }

// Writes the list row and nothing else: the folder is neither created nor checked, so a test can
// list a company whose data is missing.
void CompanyGroup::listCompany(const std::string& id, const std::string& name, const std::string& folder) {
    LocalRecord<qrv::COMPANYRecord> c;
    c.rec.CompanyID = id;
    c.rec.CompanyName = name;
    c.rec.DataPath = folder;
    ASSERT_EQ(c.file().tryInsert(), 0);
}

void storeMultiCompanyFormat(uint16_t id, const std::string& title) {
    LocalRecord<qrv::GLSTMTRecord> s;
    s.rec.StatementID = id;
    s.rec.Description = title;
    s.rec.MultiCompany = 1;
    ASSERT_EQ(s.file().tryInsert(), 0);
}

// The line item has to be inserted first, because the insert fills in the GROUPID under which the
// account is then added.
void addSingleAccountItem(uint16_t format, const std::string& description, const std::string& company,
                          const std::string& account) {
    LocalRecord<qrv::GLCGROUPRecord> item;
    item.rec.StatementID = format;
    item.rec.TYPE = "S";
    item.rec.Description = description;
    ASSERT_EQ(item.file().tryInsert(), 0);
    ASSERT_TRUE(qrv::addMultiCompanyAccount(item.rec.GROUPID, account, company).ok());
}

void addUser(const std::string& id) {
    LocalRecord<qrv::USERFILERecord> u;
    u.rec.USERID = id;
    ASSERT_EQ(u.file().tryInsert(), 0);
}

}  // namespace qrvtest
