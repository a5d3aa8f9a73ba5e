/*
 * Makes one demo installation on disk, dated 17 May 2025, and checks it by reading the records
 * back, by opening the databases with SQLite and by signing in. The tests of the fixture share
 * that installation, so one that replaces a password or begins a session has to restore the state
 * before it ends. Rows are read through the program's global record buffers and copied out, which
 * lets a test hold several tables at once. The session tests also change process-wide globals and
 * the data and control folders. The test of a damaged company makes an installation of its own,
 * leaving the shared one untouched.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "host/installation/record_work.h"
#include "host/installation/session.h"
#include "host/installation/sign_in.h"
#include "host/installation/stored_passwords.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "runtime/files/settings_manager.h"
#include "runtime/records/record_support.h"
#include "suite/records/installation_files.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "suite/services/password_hash.h"
#include "support/scratch_folder.h"

namespace {

using qrv::makeDate;

// One installation for the whole suite: hashing passwords is slow on purpose.
class DemoInstallation : public ::testing::Test {
protected:
    // The date given here fixes what the calendar tests expect: periods of 2025, with MAY25
    // current. No system password is set in the options, so the one found later in created_ is the
    // one made by the installation itself.
    static void SetUpTestSuite() {
        folder_ = new qrv::test::ScratchFolder;
        folders_ = new qrv::InstallationFolders(folder_->path() / "home");
        qrv::InstallationOptions options;
        options.demoPassword = "Gravel-Truck-7";
        created_ = new qrv::CreatedInstallation(createInstallation(*folders_, options, makeDate(5, 17, 2025)));
    }
    // Deleted in the reverse order of making, so the scratch folder outlives the objects that hold
    // paths inside it.
    static void TearDownTestSuite() {
        delete created_;
        delete folders_;
        delete folder_;
    }

    static std::string companyFolder() { return folders_->company(qrv::kDemoCompanyId).string(); }

    // Returns a copy of every row of the buffer's table in the demo company. The buffer is a
    // global that each tryNext fills anew, so the rows must be copied out one by one; afterwards
    // its content belongs to the last read and should not be relied on. An empty table gives an
    // empty vector.
    template <class Rec>
    static std::vector<Rec> readAll(Rec& buffer) {
        std::vector<Rec> rows;
        qrv::runRecordWork(qrv::Store::Company, companyFolder(), [&] {
            qrv::FileManager& f = qrv::access(buffer);
            // The order has to be set before the first tryNext, since it decides where the reading
            // starts and which row follows.
            f.setRecordOrder();
            while (f.tryNext() == 0) rows.push_back(buffer);
        });
        return rows;
    }

    // Static because GoogleTest makes a new fixture object for each test, while the installation
    // has to last for the whole suite. They are null until SetUpTestSuite has run.
    static qrv::test::ScratchFolder* folder_;
    static qrv::InstallationFolders* folders_;
    static qrv::CreatedInstallation* created_;
};
qrv::test::ScratchFolder* DemoInstallation::folder_ = nullptr;
qrv::InstallationFolders* DemoInstallation::folders_ = nullptr;
qrv::CreatedInstallation* DemoInstallation::created_ = nullptr;

// Every record the program declares has its table as the company and the installation are made, so
// that no window or report makes one (a reading would wait for another station's posting to make it).
TEST_F(DemoInstallation, EveryDeclaredRecordHasItsTableInTheMadeCompanyOrControlDatabase) {
    // Reads the table names with SQLite itself and read-only, so that looking for a table cannot
    // make it. If the database does not open or the query does not prepare, the set stays empty
    // and each record expected in it is reported as missing.
    auto tablesOf = [](const std::filesystem::path& database) {
        std::set<std::string> tables;
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                tables.insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // Both calls accept a null handle, so they also serve the paths where the open or the
        // prepare failed. The statement has to go first, as a connection with an unfinalized
        // statement does not close.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return tables;
    };
    const std::set<std::string> company = tablesOf(folders_->company(qrv::kDemoCompanyId) / qrv::kCompanyDatabaseName);
    const std::set<std::string> control = tablesOf(folders_->control() / qrv::kControlDatabaseName);
    // With no declared records the loop below would check nothing and the test would pass.
    ASSERT_FALSE(qrv::declaredRecords().empty());
    for (qrv::DescriptorOf declared : qrv::declaredRecords()) {
        const qrv::RecordDesc& record = declared();
        // A record is looked up only in the database of its own store; a table of the same name in
        // the other one does not count.
        const std::set<std::string>& tables = record.store() == qrv::Store::Company ? company : control;
        EXPECT_TRUE(tables.contains(record.fileName())) << record.fileName() << " has no table";
    }
}

TEST_F(DemoInstallation, EveryAccountHasExactlyOneBalanceRowPerPeriod) {
    std::vector<qrv::GLFISCALRecord> periods = readAll(qrv::GLF);
    std::vector<qrv::GLMASTERRecord> accounts = readAll(qrv::GLM);
    // A multiset keeps duplicates: two balance rows for period 1 give {1, 1, 2, ...}, which
    // differs from the calendar's {1, 2, ...}. A plain set would hide the second row.
    std::map<std::string, std::multiset<int>> rows;
    for (const auto& b : readAll(qrv::GLBAL)) rows[std::string(b.AccountNumber)].insert(b.FiscalPeriod);

    std::multiset<int> everyPeriod;
    for (const auto& p : periods) everyPeriod.insert(p.FiscalPeriod);
    ASSERT_EQ(accounts.size(), qrv::demoChartOfAccounts().size());
    // This count has to be compared before the loop below, because rows[...] adds an empty entry
    // for an account that has no balance rows.
    EXPECT_EQ(rows.size(), accounts.size()) << "balance rows of accounts that do not exist";
    for (const auto& a : accounts) EXPECT_EQ(rows[std::string(a.AccountNumber)], everyPeriod) << a.AccountNumber.str();
}

TEST_F(DemoInstallation, BeginningBalancesAddUpToZeroAndCarryIntoEveryPeriod) {
    qrv::Decimal total;
    // The balances are signed, so debits and credits cancel out in a plain sum.
    for (const auto& a : readAll(qrv::GLM)) total = total + a.BeginningBalance.value();
    EXPECT_EQ(total, qrv::Decimal(0));
    std::map<std::string, qrv::Decimal> beginning;
    for (const auto& a : readAll(qrv::GLM)) beginning[std::string(a.AccountNumber)] = a.BeginningBalance;
    // Nothing has been posted yet: each period's own movement is zero, and its running balance is
    // still the beginning balance of the account.
    for (const auto& b : readAll(qrv::GLBAL)) {
        EXPECT_EQ(b.RunningBalance.value(), beginning[std::string(b.AccountNumber)]);
        EXPECT_EQ(b.Balance, 0);
    }
}

TEST_F(DemoInstallation, AccountNumbersFitTheSegmentsOfTheSetup) {
    std::vector<qrv::SYSTEMSRecord> setup = readAll(qrv::SYS);
    ASSERT_EQ(setup.size(), 1u);
    const auto& sys = setup.front();
    // The demo's segments are 4, 2 and 2 long, as the session test also expects, so each account
    // number has 8 characters.
    size_t length = size_t(sys.SegmentLength1) + sys.SegmentLength2 + sys.SegmentLength3;
    for (const auto& a : readAll(qrv::GLM))
        EXPECT_EQ(std::string_view(a.AccountNumber).size(), length) << a.AccountNumber.str();
    // The control accounts the set-up names are accounts of the chart.
    std::set<std::string> numbers;
    // Collected as a set so that each control account below can be looked up by its exact text.
    for (const auto& a : readAll(qrv::GLM)) numbers.insert(std::string(a.AccountNumber));
    for (std::string_view control :
         {std::string_view(sys.CheckingAccount), std::string_view(sys.ARAccount), std::string_view(sys.APAccount),
          std::string_view(sys.RetainedEarningsAccount), std::string_view(sys.CurrentEarningsAccount),
          std::string_view(sys.SuspenseAccount)})
        EXPECT_TRUE(numbers.count(std::string(control))) << control;
}

TEST_F(DemoInstallation, CalendarIsTheYearOfTodayWithTheCurrentMonthCurrent) {
    std::vector<qrv::GLFISCALRecord> periods = readAll(qrv::GLF);
    // Fourteen is the startup period, twelve months and the year-end period. The assertion stops
    // the test here if the count is off, so front and back below are never taken from an empty
    // list.
    ASSERT_EQ(periods.size(), 14u);
    EXPECT_EQ(periods.front().FPLabel, "START");
    EXPECT_EQ(periods.front().EndDate, makeDate(12, 31, 2024));
    int months = 0;
    for (const auto& p : periods) {
        EXPECT_EQ(p.Status, "O");
        // The startup and year-end periods are no calendar months, so the month rules below do not
        // apply to them.
        if (p.YEAREND || p.FPLabel == "START") continue;
        ++months;
        EXPECT_EQ(qrv::yearOf(p.BeginDate), 2025);
        EXPECT_EQ(qrv::dayOf(p.BeginDate), 1);
        EXPECT_EQ(p.EndDate, qrv::lastDayOfMonth(p.BeginDate));
        // Integer division puts three months in each quarter: May gives (5 - 1) / 3 + 1 = 2,
        // December (12 - 1) / 3 + 1 = 4.
        EXPECT_EQ(p.Quarter, (qrv::monthOf(p.BeginDate) - 1) / 3 + 1);
    }
    EXPECT_EQ(months, 12);
    EXPECT_EQ(periods.back().YEAREND, 1);
    // The year-end period begins on the last day of December, a day that also belongs to the
    // December period.
    EXPECT_EQ(periods.back().BeginDate, makeDate(12, 31, 2025));

    const auto sys = readAll(qrv::SYS).front();
    EXPECT_EQ(sys.CurrentFPLabel, "MAY25");
    EXPECT_EQ(sys.CurrentFiscalPeriod, 6);  // startup, then January .. May
    EXPECT_EQ(created_->company.currentPeriod, 6);
}

// The rules by item type: an "H" has no members, an "S" has one, and every other item at least
// one. Account members belong to "S" or "M" items, and the remaining members, which name another
// item, belong to "T" items.
TEST_F(DemoInstallation, StatementItemsFollowTheModelsRules) {
    std::vector<qrv::GLGROUPRecord> items = readAll(qrv::GLG);
    std::vector<qrv::GLGRPMEMRecord> members = readAll(qrv::GLGM);
    ASSERT_EQ(readAll(qrv::GLS).size(), 1u);
    // Filled before the members are walked, because each member is judged by the type of the item
    // that owns it. An owner that is not on file reads as an empty type and fails those checks.
    std::map<int, std::string> type;
    for (const auto& g : items) type[g.GROUPID] = std::string(g.TYPE);
    std::map<int, int> count;
    std::set<std::string> accountsPlaced;
    std::set<int> itemsGathered;
    for (const auto& m : members) {
        ++count[m.GROUPID];
        if (m.TYPE == "A") {
            EXPECT_TRUE(type[m.GROUPID] == "S" || type[m.GROUPID] == "M");
            // insert reports false for a value already present, so an account placed under two
            // items is caught at its second place; it would be counted twice on the statement.
            EXPECT_TRUE(accountsPlaced.insert(std::string(m.MemberAccount)).second)
                << "placed twice: " << m.MemberAccount.str();
        } else {
            EXPECT_EQ(type[m.GROUPID], "T");
            EXPECT_NE(type[m.MEMBERGROUP], "H");
            // The same rule one level up: an item may be gathered by one total only.
            EXPECT_TRUE(itemsGathered.insert(m.MEMBERGROUP).second) << "gathered twice: " << m.MEMBERGROUP;
        }
    }
    int incomeStarts = 0;
    for (const auto& g : items) {
        EXPECT_EQ(g.StatementID, 1);
        // The flag is added up as a number, so the sum of 1 expected below means that exactly one
        // item carries it.
        incomeStarts += g.STATEMENTSTART;
        // An item without members has no entry in count, and the lookup then gives 0, which is
        // what a heading needs.
        if (g.TYPE == "H") EXPECT_EQ(count[g.GROUPID], 0);
        else if (g.TYPE == "S") EXPECT_EQ(count[g.GROUPID], 1);
        else EXPECT_GE(count[g.GROUPID], 1);
    }
    EXPECT_EQ(incomeStarts, 1);
}

TEST_F(DemoInstallation, UsersSignInWithTheirPasswordOnly) {
    for (const auto& u : created_->users) {
        auto user = qrv::signIn(*folders_, u.id, "Gravel-Truck-7").user;
        ASSERT_TRUE(user) << u.id;
        EXPECT_EQ(user->USERID, u.id);
        // The stored field holds a hash with its scheme named in front, not the password that was
        // typed.
        EXPECT_NE(std::string_view(user->Password).find("pbkdf2-sha256$"), std::string_view::npos);
    }
    struct Case {
        const char* user;
        const char* password;
    };
    // None of these may yield a user. The blank passwords and the one with a trailing space also
    // show that a password is compared as typed, without trimming.
    for (const Case& c : std::vector<Case>{{"ADM", "gravel-truck-7"},  // letter case counts in passwords
                                           {"ADM", ""},
                                           {"ADM", "   "},
                                           {"ADM", "Gravel-Truck-7 "},
                                           {"ADMX", "Gravel-Truck-7"},  // never cut to the field's width
                                           {"", "Gravel-Truck-7"},
                                           {"ZZZ", "Gravel-Truck-7"}})
        EXPECT_FALSE(qrv::signIn(*folders_, c.user, c.password).user) << c.user << "/" << c.password;
    EXPECT_TRUE(qrv::signIn(*folders_, "adm", "Gravel-Truck-7").user) << "user ids are read in capitals";
}

// Returns the password field of the first control record as it is stored, or an empty string when
// there is no such record.
std::string storedSystemPassword(const qrv::InstallationFolders& folders) {
    std::string stored;
    qrv::runRecordWork(qrv::Store::Control, folders.control().string(), [&] {
        qrv::FileManager& f = qrv::access(qrv::CTRL);
        f.setRecordOrder();
        if (f.tryNext() == 0) stored = qrv::CTRL.SystemPassword.str();
    });
    return stored;
}

TEST_F(DemoInstallation, TheSystemPasswordMadeIsKeptOnlyAsItsHash) {
    std::string stored = storedSystemPassword(*folders_);
    EXPECT_EQ(created_->systemPassword.size(), 12u);
    // The plain password must not occur anywhere in the stored text, not even as a part of it.
    EXPECT_EQ(stored.find(created_->systemPassword), std::string::npos);
    EXPECT_TRUE(qrv::verifySystemPassword(created_->systemPassword, stored));
}

TEST_F(DemoInstallation, PasswordsAreReplacedWithoutSigningIn) {
    const std::string control = folders_->control().string();
    qrv::storeSystemPassword(control, "Ledger7");
    // Stored as "Ledger7" and accepted as "LEDGER7": letter case does not count in the system
    // password, unlike in the users' passwords.
    EXPECT_TRUE(qrv::verifySystemPassword("LEDGER7", storedSystemPassword(*folders_)));
    EXPECT_FALSE(qrv::verifySystemPassword(created_->systemPassword, storedSystemPassword(*folders_)));
    // Puts the made password back, since the test of its hash compares the stored value with
    // created_ and may run after this one.
    qrv::storeSystemPassword(control, created_->systemPassword);

    // The user id may be given in small letters; the sign-in below finds the new password under
    // CLK.
    EXPECT_TRUE(qrv::storeUserPassword(control, "clk", "Night-Shift-4"));
    EXPECT_TRUE(qrv::signIn(*folders_, "CLK", "Night-Shift-4").user);
    EXPECT_FALSE(qrv::signIn(*folders_, "CLK", "Gravel-Truck-7").user);
    EXPECT_TRUE(qrv::signIn(*folders_, "ADM", "Gravel-Truck-7").user) << "the other users keep theirs";
    // Restores the shared password, with which the sign-in test expects every created user to get
    // in.
    EXPECT_TRUE(qrv::storeUserPassword(control, "CLK", "Gravel-Truck-7"));
    // An id that is unknown, too long or empty is answered with false. "CLKX" must not be cut to
    // CLK, which would replace another user's password.
    for (const char* nobody : {"ZZZ", "CLKX", ""})
        EXPECT_FALSE(qrv::storeUserPassword(control, nobody, "Any-Pass-1")) << nobody;
    // A blank password is answered with an exception, not with false, even though the user exists.
    EXPECT_THROW(qrv::storeUserPassword(control, "CLK", "  "), std::invalid_argument);
}

TEST_F(DemoInstallation, CompanyListPointsAtTheCompanyFolder) {
    auto companies = qrv::installationCompanies(*folders_);
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_EQ(companies[0].id, "DEMO");
    EXPECT_EQ(companies[0].name, qrv::kDemoCompanyName);
    // The list holds the folder as an absolute, normalized path, so the expected path is brought
    // to the same form before comparing.
    EXPECT_EQ(companies[0].folder, std::filesystem::absolute(companyFolder()).lexically_normal());
    EXPECT_TRUE(qrv::findCompany(*folders_, "demo"));
    EXPECT_FALSE(qrv::findCompany(*folders_, "OTHER"));
}

TEST_F(DemoInstallation, ASecondInstallationInTheSameFolderIsRefused) {
    EXPECT_THROW(createInstallation(*folders_, {}, makeDate(1, 1, 2025)), std::runtime_error);
    // The refused attempt must leave the company as it was, with its fourteen periods and none
    // added.
    EXPECT_EQ(readAll(qrv::GLF).size(), 14u);
}

// Counts the entries in the control database's table of signed-in users; beginSession adds to it
// and endSession takes away.
int loggedInEntries(const qrv::InstallationFolders& folders) {
    int n = 0;
    qrv::runRecordWork(qrv::Store::Control, folders.control().string(), [&] {
        qrv::FileManager& f = qrv::access(qrv::NET);
        f.setRecordOrder();
        while (f.tryNext() == 0) ++n;
    });
    return n;
}

TEST_F(DemoInstallation, SessionSetsTheGlobalsFromSetupUserAndSettings) {
    qrv::SettingsManager settings;
    // The settings file lies beside the installation's home folder, not in it. Values are kept per
    // section, one for the user and one for the company, and beginSession has to read both.
    settings.Init(folder_->path() / "host.ini");
    settings.Update("User ACC", "StartX", "12");
    settings.Update("User ACC", "OpenMaximized", "1");
    settings.Update("User ACC", "MaxHeight", "400");
    settings.Update("User ACC", "FontName", "Segoe UI");
    settings.Update("User ACC", "FontSize", "10");
    settings.Update("User ACC", "PrintPreview", "0");
    settings.Update("Company DEMO", "LogUserActivity", "0");
    auto user = qrv::signIn(*folders_, "ACC", "Gravel-Truck-7").user;
    ASSERT_TRUE(user);

    // The company is given in small letters, while the globals below must show it as DEMO.
    qrv::SessionInfo s = qrv::beginSession(*folders_, *user, "demo", &settings);
    EXPECT_EQ(qrv::USERID.get(), "ACC");
    EXPECT_EQ(qrv::COMPANYID.get(), "DEMO");
    EXPECT_EQ(qrv::COMPANYNAME.get(), qrv::kDemoCompanyName);
    EXPECT_EQ(qrv::DATAPATH.get(), s.dataFolder.string());
    // The path is checked twice because it is held in two places: the global that the program
    // reads and the folder that the record layer opens its files in.
    EXPECT_EQ(qrv::dataFolder(), s.dataFolder.string());
    EXPECT_EQ(qrv::CONTROLPATH.get(), folders_->control().string());
    EXPECT_EQ(qrv::controlFolder(), folders_->control().string());
    EXPECT_EQ(qrv::INIPATH.get(), folders_->settings().string());
    EXPECT_EQ(qrv::CURRENTFISCALPERIOD.load(), 6);
    EXPECT_EQ(qrv::CURRENTFPLABEL.get(), "MAY25");
    EXPECT_EQ(qrv::ACCNUMLEN.get(), (std::array<uint8_t, 3>{4, 2, 2}));
    EXPECT_EQ(qrv::DEPARTMENTSEGMENT.load(), 0);
    EXPECT_EQ(qrv::MULTIPLESTATEMENTS.load(), 0);
    EXPECT_EQ(qrv::EXECPR.load(), 0);  // this user may not see confidential payroll
    EXPECT_EQ(qrv::STARTX.load(), 12);
    // StartY was not written to the settings, so it falls back to 0.
    EXPECT_EQ(qrv::STARTY.load(), 0);
    EXPECT_EQ(qrv::OPENMAX.load(), 1);
    EXPECT_EQ(qrv::MAXHEIGHT.load(), 400);
    EXPECT_EQ(qrv::AnyFont_Disable.load(), 0);
    EXPECT_EQ(qrv::AnyFont_FontName.get(), "Segoe UI");
    EXPECT_EQ(qrv::AnyFont_FontSize.load(), 10);
    EXPECT_EQ(qrv::GLO_PRINTPREVIEW.load(), 0);
    EXPECT_EQ(qrv::GLO_LOGUSERACTIVITY.load(), 0);
    EXPECT_EQ(loggedInEntries(*folders_), 1);

    // Signing in again after a session that was not ended keeps one entry.
    qrv::beginSession(*folders_, *user, "DEMO", nullptr);
    // The second beginSession passes no settings. The globals checked next must therefore return
    // to their defaults instead of keeping the values of the first session: print preview goes
    // from 0 back to 1, and activity logging from 0 to 2.
    EXPECT_EQ(loggedInEntries(*folders_), 1);
    EXPECT_EQ(qrv::AnyFont_Disable.load(), 1) << "no font setting: the designed font";
    EXPECT_EQ(qrv::GLO_PRINTPREVIEW.load(), 1);
    EXPECT_EQ(qrv::GLO_LOGUSERACTIVITY.load(), 2);

    // The information from the first beginSession is enough to end the session, because both calls
    // share one entry.
    qrv::endSession(*folders_, s);
    EXPECT_EQ(loggedInEntries(*folders_), 0);
    EXPECT_THROW(qrv::beginSession(*folders_, *user, "OTHER", nullptr), std::runtime_error);
    // Clears the process-wide folders so that no later test starts with those of this session.
    qrv::setDataFolder("");
    qrv::setControlFolder("");
}

TEST_F(DemoInstallation, SignedInSessionRefusalsSayWhatToDoWithoutTellingWhichPartWasWrong) {
    auto wrongPassword = qrv::openSignedInSession(*folders_, "ADM", "gravel", "DEMO", nullptr);
    auto unknownUser = qrv::openSignedInSession(*folders_, "QQQ", "Gravel-Truck-7", "DEMO", nullptr);
    EXPECT_FALSE(wrongPassword.session);
    EXPECT_EQ(wrongPassword.refusal, qrv::kSignInRefused);
    // A wrong password and an unknown user get the same text, so the answer does not reveal which
    // user ids exist.
    EXPECT_EQ(unknownUser.refusal, wrongPassword.refusal);

    int sessionsEnded = 0;
    // The callback stands for ending the session already in force. It may be called only once both
    // the user and the company are accepted, so a failed attempt leaves that session running; the
    // counter shows when it happens.
    auto endSessionInForce = [&sessionsEnded] { ++sessionsEnded; };
    qrv::openSignedInSession(*folders_, "ADM", "gravel", "DEMO", nullptr, endSessionInForce);
    qrv::openSignedInSession(*folders_, "QQQQ", "gravel", "DEMO", nullptr, endSessionInForce);
    EXPECT_EQ(sessionsEnded, 0) << "a refused sign-in ended the session in force";

    auto unknownCompany =
        qrv::openSignedInSession(*folders_, "ADM", "Gravel-Truck-7", "ACME", nullptr, endSessionInForce);
    EXPECT_EQ(sessionsEnded, 0) << "a sign-in to no company ended the session in force";
    EXPECT_FALSE(unknownCompany.session);
    // Here the user has proved who they are, so the refusal may list the companies to choose from.
    EXPECT_NE(unknownCompany.refusal.find("(companies: DEMO)"), std::string::npos) << unknownCompany.refusal;

    // An empty company id is accepted because the installation has just one company, and that one
    // is opened.
    auto onlyCompany = qrv::openSignedInSession(*folders_, "ADM", "Gravel-Truck-7", "", nullptr, endSessionInForce);
    ASSERT_TRUE(onlyCompany.session) << onlyCompany.refusal;
    EXPECT_EQ(sessionsEnded, 1);
    EXPECT_EQ(onlyCompany.session->companyId, "DEMO");
    // ADM may see confidential payroll, where the session test expects 0 for ACC.
    EXPECT_EQ(qrv::EXECPR.load(), 1);
    qrv::endSession(*folders_, *onlyCompany.session);
    qrv::setDataFolder("");
    qrv::setControlFolder("");
}

// A company whose files cannot be brought up to date refuses the sign-in naming the company and
// whom to ask; where and why go to the server's log, not to the user.
TEST(BrokenCompany, ASignInItsFilesCannotBeMadeReadyForNamesTheCompanyNotItsFolder) {
    qrv::test::ScratchFolder folder;
    const qrv::InstallationFolders folders(folder.path() / "home");
    qrv::InstallationOptions options;
    options.demoPassword = "Gravel-Truck-7";
    (void)createInstallation(folders, options, makeDate(5, 17, 2025));
    const std::filesystem::path broken = folders.companies() / "BAD";
    std::filesystem::create_directories(broken);
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // sign-in opens the file. It lacks the header of a SQLite database, and the files therefore
    // cannot be made ready.
    std::ofstream(broken / qrv::kCompanyDatabaseName) << "this is no database, only text that fills a page or two";
    qrv::addInstallationCompany(folders.control().string(), "BAD", "Broken Builders", broken);

    ::testing::internal::CaptureStderr();
    const qrv::OpenedSession opened = qrv::openSignedInSession(folders, "ADM", "Gravel-Truck-7", "BAD", nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened.session);
    // The whole text is compared, which also proves that the folder does not appear in it; the
    // check of the log below expects the folder there.
    EXPECT_EQ(opened.refusal,
              "The files of company BAD could not be brought up to date, so you cannot sign in to it. Ask the "
              "administrator: the server's log says why.");
    EXPECT_NE(log.find(broken.string()), std::string::npos) << log;
    qrv::setDataFolder("");
    qrv::setControlFolder("");
}

// Twelve characters is also the length expected of the system password that the installation
// makes.
TEST(DemoPasswords, RandomPasswordsDifferAndAreLongEnough) {
    std::string a = qrv::randomPassword(), b = qrv::randomPassword();
    EXPECT_EQ(a.size(), 12u);
    EXPECT_NE(a, b);
}

}  // namespace
