// A database that cannot be read is told as what it is, where it is met, and logged: a sign-in on
// a control database whose pages are damaged or whose disk is full says the database's own failure
// and names its file, where it took the user for unknown; a company database damaged during a
// session shows its failure in the lists that read it, where they read as empty, and Print of an
// empty format list says that failure again rather than that there is no format; a report that
// meets it says it in its own words, and the log says it once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/installation/host_managers.h"
#include "host/installation/host_session.h"
#include "host/installation/record_work.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"
#include "support/damaged_database.h"
#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "tests/host/signed_in_installation.h"

namespace {

using namespace qrv;
namespace fs = std::filesystem;

constexpr const char* kPassword = "Ledger-Disk-5";

#ifdef QRV_HOST_PROGRAM
// Signing in by script: the control database's pages damaged, or its disk full (no file of the
// program may grow), the right password is told the database's failure naming the database, not a
// wrong password; on a sound database a wrong password is told as ever.
TEST(UnreadableControlDatabase, ASignInByScriptTellsTheDatabasesFailureNotAWrongPassword) {
    enum class Harm { None, DamagedPages, FullDisk };
    struct Case {
        Harm harm;
        const char* password;
        std::vector<std::string> said;  // every one of these in what the program says
    };
    const std::vector<Case> cases = {
        {Harm::None, "not-the-password", {"The user ID or password is not correct."}},
        {Harm::DamagedPages,
         kPassword,
         {"Error: (database disk image is malformed (11) in ",
          "/control/control.sqlite) attempting to access a record from the USERFILE file."}},
        {Harm::FullDisk, kPassword, {"Error: (", " in ", "/control/control.sqlite) attempting to access a record"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.harm));
        test::ScratchFolder scratch;
        const fs::path home = scratch.path() / "home";
        const test::CommandResult made =
            test::runCommand({QRV_HOST_PROGRAM, "--home", home.string(), "--password", kPassword, "init"});
        ASSERT_EQ(made.status, 0) << made.output;
        if (c.harm == Harm::DamagedPages) {
            ASSERT_TRUE(qrvtest::damageTables(home / "control" / kControlDatabaseName, {"USERFILE"}));
        }
        const fs::path script = scratch.path() / "acts.txt";
        std::ofstream(script) << "start BROWSEGLFISCAL\nclose\nwait\n";
        std::vector<std::string> run = {QRV_HOST_PROGRAM, "--home",   home.string(), "--user",       "ADM",
                                        "--password",     c.password, "script",      script.string()};
        if (c.harm == Harm::FullDisk)  // a write past nothing fails as on a full disk, and ends nothing
            run.insert(run.begin(), {"sh", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh"});
        const test::CommandResult ran = test::runCommand(run);
        EXPECT_NE(ran.status, 0) << ran.output;
        for (const std::string& said : c.said) EXPECT_NE(ran.output.find(said), std::string::npos) << ran.output;
        if (c.harm != Harm::None) {
            EXPECT_EQ(ran.output.find("password is not correct"), std::string::npos) << ran.output;
        }
    }
}
#else
TEST(UnreadableControlDatabase, ASignInByScriptTellsTheDatabasesFailureNotAWrongPassword) {
    GTEST_SKIP() << "the host program is not built";
}
#endif

// A company of the test's own, signed in, whose database is damaged once the session is open; the
// host's error manager in force, its log kept.
class DamagedCompanyDatabase : public test::SignedInInstallation {
protected:
    void SetUp() override {
        static int made = 0;
        company_ = "DMG" + std::to_string(++made);
        addDemoCompany(company_);
        OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, company_, nullptr);
        ASSERT_TRUE(opened.session) << opened.refusal;
        session_ = *opened.session;
        errors_.setSink([this](std::string_view line) { logged_.emplace_back(line); });
        setErrorManagerInForce(&errors_);
    }
    void TearDown() override {
        setErrorManagerInForce(nullptr);
        SignedInInstallation::TearDown();
    }
    // The message the user is shown: the runtime's words for a record it could not read, the
    // database's own failure and its file, and the file whose record it was.
    void expectToldAndLogged(TestDriver& ui, const std::string& file) {
        ASSERT_TRUE(ui.showsMessage()) << "the damaged database read as empty\n" << ui.describe();
        EXPECT_EQ(ui.message().title, "Record Retrieval Error");
        const std::string expected = "Error: (database disk image is malformed (11) in " + database().string() +
                                     ") attempting to access a record from the " + file + " file.";
        EXPECT_EQ(ui.message().text, expected);
        ASSERT_FALSE(logged_.empty()) << "nothing logged";
        EXPECT_NE(logged_.back().find(expected), std::string::npos) << logged_.back();
        logged_.clear();
        ui.answer(1);
    }

    std::filesystem::path database() const { return folders_->company(company_) / kCompanyDatabaseName; }
    // A trial balance set of the company's; its limit id.
    uint32_t addTrialBalanceSet() {
        uint32_t id = 0;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLLIMITSRecord> set;
            set.rec.REPORT = "Trial Balance";
            set.rec.ReportTitle = "Month end";
            set.rec.USERID = "ADM";
            set.rec.TRIALBALTYPE = "S";
            set.rec.COMPAREPERIOD = 1;
            set.rec.FPFROM = 1;
            set.rec.FPTO = 3;
            ASSERT_EQ(set.file().tryInsert(), 0);
            id = set.rec.LimitID;
        });
        return id;
    }

    std::string company_;
    HostErrorManager errors_;
    std::vector<std::string> logged_;
};

TEST_F(DamagedCompanyDatabase, TheListsThatReadItTellTheDatabasesFailureAndPrintSaysItAgain) {
    addTrialBalanceSet();
    {
        auto formats = TestDriver::start("BROWSEGLTRIALBALANCELIMITS");
        ASSERT_FALSE(formats.showsMessage()) << formats.describe();
        formats.press("?Close");
        ASSERT_TRUE(formats.finished());
    }
    ASSERT_TRUE(qrvtest::damageTables(database(), {"GLMASTER", "GLLIMITS"}));

    auto accounts = TestDriver::start("BROWSEGLMASTER");
    expectToldAndLogged(accounts, "GLMASTER");
    accounts.press("?Close");
    EXPECT_TRUE(accounts.finished()) << accounts.describe();

    auto formats = TestDriver::start("BROWSEGLTRIALBALANCELIMITS");
    expectToldAndLogged(formats, "GLLIMITS");
    formats.press("?Print");
    expectToldAndLogged(formats, "GLLIMITS");  // not "No Report Format Selected"
    EXPECT_FALSE(formats.showsMessage()) << formats.describe();
    formats.press("?Close");
    EXPECT_TRUE(formats.finished()) << formats.describe();
}

// A report that meets the damaged database (its balances, or its posted lines) tells the
// database's own failure in its own words, naming the file, and the log says it once, as it says a
// list's.
struct DamagedTable {
    const char* table;
    const char* said;  // the report's words before the failure
};

void PrintTo(const DamagedTable& t, std::ostream* os) { *os << t.table; }

class ADamagedTableOfAReport : public DamagedCompanyDatabase, public ::testing::WithParamInterface<DamagedTable> {};

TEST_P(ADamagedTableOfAReport, IsToldByTheReportAndLoggedOnce) {
    const uint32_t id = addTrialBalanceSet();
    ASSERT_TRUE(qrvtest::damageTables(database(), {GetParam().table}));
    REPORTFILTER.set(Str<3000>(std::to_string(id)));
    auto ui = TestDriver::start("PRINTGLTRIALBALANCE");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    const std::string failure = "database disk image is malformed (11) in " + database().string();
    EXPECT_EQ(ui.message().text, GetParam().said + failure);
    ui.answer(1);
    EXPECT_TRUE(ui.finished()) << ui.describe();
    ASSERT_EQ(logged_.size(), 1u) << "logged " << logged_.size() << " times";
    EXPECT_NE(logged_[0].find("Record Retrieval Error: Error: (" + failure +
                              ") attempting to access a record from the " + GetParam().table + " file."),
              std::string::npos)
        << logged_[0];
}

INSTANTIATE_TEST_SUITE_P(BalancesAndPostedLines, ADamagedTableOfAReport,
                         ::testing::Values(DamagedTable{"GLBAL", "The balances could not be read: "},
                                           DamagedTable{"GLTRANS", "The posted lines could not be read: "}),
                         [](const ::testing::TestParamInfo<DamagedTable>& i) { return std::string(i.param.table); });

}  // namespace
