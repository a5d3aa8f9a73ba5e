// Gathering companies' charts and balances: periods mapped by dates across calendars, companies
// that cannot be read named and left out, a cancelled gathering leaving the last one whole,
// nothing of the gathering thread reaching the caller's data folder or record buffers, and each
// company read as it stood when it was opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "data/glmaster.h"
#include "multicompany/companies_of_format.h"
#include "multicompany/company_database.h"
#include "multicompany/company_gathering.h"
#include "multicompany/gathering_state.h"
#include "data/glcgroup.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "tests/multicompany/company_group.h"

namespace {

using namespace qrv;
using qrvtest::GroupAccount;
using qrvtest::GroupCompany;

// The operating company keeps a calendar year; the equipment company's year starts in July 2025,
// so its periods 7 to 9 are January to March 2026.
const GroupCompany kOperating{"OPS",
                              "Operating Co.",
                              1,
                              2026,
                              12,
                              "3200",
                              {{"1000", "Cash", "U", "500.00", {{1, "100.00"}, {2, "20.00"}, {3, "3.00"}}},
                               {"3200", "Current Earnings"},
                               {"4000", "Contract Revenue", "S", "0", {{2, "-1000.00"}, {3, "-2000.00"}}}}};
// Eighteen periods from July 2025, so period 10 is April 2026. Its 10.00 in Cash lies after the
// range the tests ask for and must stay out of every result.
const GroupCompany kEquipment{"EQP",
                              "Equipment Co.",
                              7,
                              2025,
                              18,
                              "",
                              {{"1000", "Cash", "U", "40.00", {{7, "7.00"}, {8, "8.00"}, {9, "9.00"}, {10, "10.00"}}},
                               {"4100", "Rental Income", "S", "0", {{9, "-300.00"}}}}};

// The numbers 2 and 3 hold for the operating company's calendar only. The four dates are what find
// the same months in another calendar, where they are periods 8 and 9.
GatheringPeriods februaryToMarch2026() {
    return {2, 3, makeDate(2, 1, 2026), makeDate(2, 28, 2026), makeDate(3, 1, 2026), makeDate(3, 31, 2026)};
}

GatheringRequest requestFor(const std::vector<CompanyToGather>& companies, bool withBalances = true) {
    return {2, withBalances, februaryToMarch2026(), companies};
}

class GatheringTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the group is set up again each time.
    // GatheringState::instance() outlives the fixture, which is why the tests that use it clear it
    // first.
    qrvtest::CompanyGroup group{{kOperating, kEquipment}};
    // The order matters: the tests read companies[0] as OPS and companies[1] as EQP.
    std::vector<CompanyToGather> both() const {
        return {{"OPS", "Operating Co.", group.folderOf("OPS")}, {"EQP", "Equipment Co.", group.folderOf("EQP")}};
    }
    std::atomic<bool> noCancel{false};
};

TEST_F(GatheringTest, PeriodsAreMappedByTheirDatesAcrossCalendars) {
    const std::optional<Gathering> g = gatherCompanies(requestFor(both()), noCancel);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->unread.empty());
    ASSERT_EQ(g->companies.size(), 2u);
    EXPECT_EQ((std::tuple{g->companies[0].startPeriod, g->companies[0].endPeriod, g->companies[0].offset}),
              (std::tuple{2, 3, 0}));
    // The offset turns a company's own period into the requested numbering: 2 - 8 = -6, so its
    // period 9 is looked up as 3. Balances below are asked for by the requested number, whatever
    // the company.
    EXPECT_EQ((std::tuple{g->companies[1].startPeriod, g->companies[1].endPeriod, g->companies[1].offset}),
              (std::tuple{8, 9, -6}));
    // The period before "from" is read too; nothing after "to".
    EXPECT_EQ(g->balances.size(), 3u * 3 + 2u * 3);
    EXPECT_EQ(g->balance("1000", 3, "EQP")->running.toString(), "64.00");  // 40 + 7 + 8 + 9
    EXPECT_EQ(g->balance("1000", 3, "EQP")->balance.toString(), "9.00");
    EXPECT_EQ(g->balance("1000", 1, "EQP")->running.toString(), "47.00");  // its July-based period 7
    // The opening balance and every period up to the one asked for: 500 + 100 + 20 + 3.
    EXPECT_EQ(g->balance("1000", 3, "OPS")->running.toString(), "623.00");
    EXPECT_EQ(g->balance("4100", 3, "EQP")->balance.toString(), "-300.00");
    // Requested period 4 would be the equipment company's period 10, which does hold an amount. It
    // comes after "to", so no row exists and the lookup gives null.
    EXPECT_EQ(g->balance("1000", 4, "EQP"), nullptr);
    // The charts, each account told apart by its company; the current-earnings account marked.
    EXPECT_EQ(g->accounts.size(), 5u);
    // The company is matched without regard to case, and the row keeps the id as the company list
    // request wrote it.
    EXPECT_EQ(g->account("1000", "eqp")->company, "EQP");
    EXPECT_TRUE(g->account("3200", "OPS")->currentEarnings);
    EXPECT_FALSE(g->account("1000", "OPS")->currentEarnings);
    EXPECT_EQ(g->account("4000", "OPS")->accountType, "S");
}

TEST_F(GatheringTest, ACompanyWithoutTheChosenPeriodsGivesItsChartAndNoBalances) {
    GatheringRequest r = requestFor(both());
    // Only the start of the range is spoiled; the dates of its last period still match.
    r.periods.fromStart = makeDate(2, 2, 2026);  // no period of either calendar begins on this day
    const std::optional<Gathering> g = gatherCompanies(r, noCancel);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->balances.empty());
    EXPECT_EQ(g->accounts.size(), 5u);
    // Zero marks a boundary that no period matched. The end is still found as 9, so one missing
    // boundary is enough to leave out a company's balances while its chart is kept.
    EXPECT_EQ(g->companies[1].startPeriod, 0);
    EXPECT_EQ(g->companies[1].endPeriod, 9);
}

TEST_F(GatheringTest, ACompanyThatCannotBeReadIsNamedAndTheOthersAreRead) {
    const std::string garbage = group.folderOf("OPS") + "/../BAD";
    std::filesystem::create_directories(garbage);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the gathering tries to read it.
    std::ofstream(garbage + "/company.sqlite") << "this is no database, only text that fills a page or two";
    std::vector<CompanyToGather> companies = both();
    companies.push_back({"GONE", "Gone Co.", group.folderOf("OPS") + "/../GONE"});
    companies.push_back({"BAD", "Bad Co.", garbage});
    // An empty path is what companiesOfFormat gives for a company that the company list lacks, so
    // this entry stands for that case.
    companies.push_back({"NOLST", "", ""});
    const std::optional<Gathering> g = gatherCompanies(requestFor(companies), noCancel);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->companies.size(), 2u);
    EXPECT_TRUE(g->wasRead("OPS"));
    EXPECT_FALSE(g->wasRead("BAD"));
    ASSERT_EQ(g->unread.size(), 3u);
    // BAD's folder is there: it is told as its files fail to open, not among those left out unsaid.
    const auto bad = std::find_if(g->unread.begin(), g->unread.end(), [](const auto& u) { return u.id == "BAD"; });
    ASSERT_NE(bad, g->unread.end());
    EXPECT_TRUE(bad->folderReached);
    // This is SQLite's own error text, carried through to the reason.
    EXPECT_NE(bad->reason.find("file is not a database"), std::string::npos) << bad->reason;
    const std::string message = unreadCompaniesMessage(*g);
    EXPECT_NE(message.find("Company GONE could not be read: its folder"), std::string::npos) << message;
    EXPECT_EQ(message.find("BAD"), std::string::npos) << message;
    EXPECT_NE(message.find("Company NOLST could not be read: it is not in the installation's company list."),
              std::string::npos)
        << message;
    // With nothing unread the message is empty, so a caller can test it to know whether there is
    // anything to tell.
    EXPECT_EQ(unreadCompaniesMessage(*gatherCompanies(requestFor(both()), noCancel)), "");
}

TEST_F(GatheringTest, EveryReadOfAnOpenedCompanyIsOfTheStateItWasOpenedIn) {
    const std::string folder = group.folderOf("EQP");
    std::unique_ptr<CompanyDatabase> db;
    ASSERT_TRUE(CompanyDatabase::open(folder, db).ok());
    // Captures the pointer by reference, so the same reading can be repeated after db has been
    // opened again. The balances are ordered by period, which lets two readings be compared
    // element by element.
    const auto chartAndCash = [&db] {
        std::vector<std::string> read;
        EXPECT_TRUE(db->readEach<GLMASTERRecord>("", "", [&](const GLMASTERRecord& m) {
                          read.push_back(m.AccountNumber.str());
                          return true;
                      }).ok());
        EXPECT_TRUE(
            db->readEach<GLBALRecord>("\"AccountNumber\" = '1000'", "\"FiscalPeriod\"", [&](const GLBALRecord& b) {
                  read.push_back(b.Balance.value().toString());
                  return true;
              }).ok());
        return read;
    };
    const std::vector<std::string> opened = chartAndCash();
    // Another station posts meanwhile, without waiting for the reader.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/" + kCompanyDatabaseName).c_str(), &other), SQLITE_OK);
    // With no busy wait, a lock held by the reader would make the write below fail at once with
    // SQLITE_BUSY. SQLITE_OK therefore shows that an open company does not block posting.
    sqlite3_busy_timeout(other, 0);
    EXPECT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; INSERT INTO GLMASTER (AccountNumber) VALUES ('5000'); "
                           "UPDATE GLBAL SET Balance = Balance + 1 WHERE AccountNumber = '1000'; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The commit added an account and raised every Cash balance by one, so a read of the newer
    // state would differ in both parts of the list.
    EXPECT_EQ(chartAndCash(), opened);
    // Opening again gives up the old state and takes the current one, which now includes the other
    // connection's commit.
    ASSERT_TRUE(CompanyDatabase::open(folder, db).ok());
    EXPECT_NE(chartAndCash(), opened);
}

TEST_F(GatheringTest, TheCompaniesOfAFormatComeFromItsRowsAndTheCompanyList) {
    for (const char* id : {"EQP", "OPS", "NOLST"}) {
        LocalRecord<GLCCOMPRecord> c;
        c.rec.StatementID = 2;
        c.rec.COMPANYID = id;
        ASSERT_EQ(c.file().tryInsert(), 0);
    }
    // A row of another format for a company already listed: were the format ignored, four
    // companies would come back instead of three.
    LocalRecord<GLCCOMPRecord> other;
    other.rec.StatementID = 5;
    other.rec.COMPANYID = "OPS";
    ASSERT_EQ(other.file().tryInsert(), 0);
    const std::vector<CompanyToGather> companies = companiesOfFormat(2);
    ASSERT_EQ(companies.size(), 3u);
    EXPECT_EQ(companies[0].id, "EQP");
    // The rows inserted above carry no name, so this one can only come from the company list.
    EXPECT_EQ(companies[0].name, "Equipment Co.");
    EXPECT_EQ(companies[0].dataPath, group.folderOf("EQP"));
    // NOLST is kept with an empty path rather than dropped, so that a gathering can name it as
    // unread. Its place after OPS also shows that the result is not sorted by id.
    EXPECT_EQ(companies[2].dataPath, "");
}

TEST_F(GatheringTest, AGatheringOnItsThreadLeavesTheCallersFolderAndBuffersAlone) {
    GatheringState& state = GatheringState::instance();
    state.clear();
    // A value put only in the shared buffer and never saved. Reading accounts through GLM on the
    // gathering's thread would overwrite it.
    GLM.AccountNumber = "HELD";
    const std::string folder = dataFolder();
    state.start(requestFor(both()));
    const std::shared_ptr<const Gathering> g = state.awaitFinished();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->accounts.size(), 5u);
    EXPECT_EQ(dataFolder(), folder);
    EXPECT_EQ(GLM.AccountNumber.str(), "HELD");
    // A second gathering replaces the first whole: one row per account and company.
    state.start(requestFor(both()));
    // Adding to the earlier result instead of replacing it would give ten accounts.
    EXPECT_EQ(state.awaitFinished()->accounts.size(), 5u);
}

TEST_F(GatheringTest, ACancelledGatheringLeavesTheLastFinishedOneWhole) {
    GatheringState& state = GatheringState::instance();
    state.clear();
    // Gathered without balances, so it differs in content from the one that is cancelled next.
    state.start(requestFor(both(), false));
    const std::shared_ptr<const Gathering> first = state.awaitFinished();
    ASSERT_TRUE(first);
    bool toldCancelled = false;
    // Cancelled after its first company, from the gathering's own thread.
    state.start(
        requestFor(both()), [&](const std::shared_ptr<const Gathering>& g) { toldCancelled = g == nullptr; },
        [&](int done, int) {
            // One of the two companies is done here, so a partial result exists that must be
            // thrown away. Since this runs on the gathering's thread, cancel() must not wait for
            // that thread to end.
            if (done == 1) state.cancel();
        });
    // Compares the pointers: the earlier gathering itself is still held, not a copy or a rebuilt
    // one. Waiting first also means the callback has run before toldCancelled is read.
    EXPECT_EQ(state.awaitFinished(), first);
    EXPECT_TRUE(toldCancelled);
    EXPECT_FALSE(state.running());
    // Cancelled directly, without a gathering state.
    std::atomic<bool> cancel{false};
    // The flag is raised from the progress callback, and the call then returns no gathering at all
    // rather than the companies read so far.
    EXPECT_FALSE(gatherCompanies(requestFor(both()), cancel, [&](int, int) { cancel = true; }));
}

}  // namespace
