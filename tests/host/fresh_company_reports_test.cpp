// A company's first reports while another station holds its write lock (a long posting): the
// company's files were made with it, so the report list and the report read and print without
// waiting for the other station, which lets go only once the report has ended. Files an older
// program left behind the descriptors are brought up to them as the company is opened.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "data/gltrans.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "host/installation/record_work.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/values/date.h"
#include "suite/records/installation_files.h"
#include "suite/records/limits.h"
#include "support/other_station.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

struct FirstReport {
    const char* list;
    const char* family;
    const char* printed;  // a text of the report's pages
};

class FreshCompany : public test::ScriptedInstallation {
protected:
    static void SetUpTestSuite() {
        qrvtest::countLockWaits();  // before the installation's connections open
        ScriptedInstallation::SetUpTestSuite();
    }

    // A company made for the test alone, with the administrator signed in to it.
    void SetUp() override {
        static int made = 0;
        const std::string id = "FR" + std::to_string(++made);
        addDemoCompany(id);
        OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, id, nullptr);
        ASSERT_TRUE(opened.session) << opened.refusal;
        session_ = *opened.session;
    }

    // One line to list, and the report's set.
    void storeLineAndSet(const char* family) {
        runRecordWork(Store::Company, session_.dataFolder.string(), [family] {
            LocalRecord<GLTRANSRecord> line;
            line.rec.AccountNumber = "10100000";
            line.rec.FiscalPeriod = 2;
            line.rec.FiscalPeriodLabel = "JAN25";
            line.rec.JournalID = "G/J";
            line.rec.JournalNo = 55;
            line.rec.LineNo = 1;
            line.rec.CreditDebit = "D";
            line.rec.Amount = 1250;
            line.rec.Description = "Opening deposit";
            ASSERT_EQ(line.file().tryInsert(), 0);
            LocalRecord<GLLIMITSRecord> set;
            set.rec.REPORT = family;
            set.rec.ReportTitle = "First";
            set.rec.USERID = "ADM";
            set.rec.FPFROM = 1;
            set.rec.FPTO = 4;
            ASSERT_EQ(set.file().tryInsert(), 0);
        });
    }
};

class FreshCompanyReports : public FreshCompany, public ::testing::WithParamInterface<FirstReport> {};

// Runs the statements on the database; SQLite's result code.
int execute(const std::filesystem::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(database.c_str(), &db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// Whether the database holds the table or index.
bool holds(const std::filesystem::path& database, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    bool found = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                 sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = ?1", -1, &s, nullptr) == SQLITE_OK &&
                 sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return found;
}

TEST_F(FreshCompany, OpeningItBringsItsFilesUpToTheProgramsDescriptors) {
    endSession(*folders_, session_);
    // As an older program left them: a file it did not have, a key it did not have.
    const std::filesystem::path company = session_.dataFolder / kCompanyDatabaseName;
    const std::filesystem::path control = folders_->control() / kControlDatabaseName;
    const std::string key = TableSchema::of(NETUSERRecord::descriptor()).keys.front().indexName;
    ASSERT_EQ(execute(company, "DROP TABLE LIMLIST"), SQLITE_OK);
    ASSERT_EQ(execute(control, "DROP INDEX " + quoteIdent(key)), SQLITE_OK);
    ASSERT_FALSE(holds(company, "LIMLIST"));
    ASSERT_FALSE(holds(control, key));
    OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, session_.companyId, nullptr);
    ASSERT_TRUE(opened.session) << opened.refusal;
    session_ = *opened.session;
    EXPECT_TRUE(holds(company, "LIMLIST"));
    EXPECT_TRUE(holds(control, key));
}

TEST_P(FreshCompanyReports, PrintWhileAnotherStationHoldsTheWriteLock) {
    storeLineAndSet(GetParam().family);
    qrvtest::OtherStation other((session_.dataFolder / kCompanyDatabaseName).string());
    ASSERT_TRUE(other.holds()) << "the other station could not take the lock";
    const long long waits = qrvtest::lockWaits();
    const int rc =
        run(std::string("start ") + GetParam().list + "\npick ?Browse:1 1\npress ?Print\npress ?Close\nwait\n");
    EXPECT_EQ(qrvtest::lockWaits(), waits) << "the report waited for the other station";
    EXPECT_EQ(other.letGo(), qrvtest::OtherStation::kLetGoOnWord)
        << "the report ended only once the other station had let go";
    EXPECT_EQ(rc, 0) << transcript;
    EXPECT_TRUE(says("preview ")) << transcript;
    EXPECT_TRUE(says(GetParam().printed)) << transcript;
    EXPECT_FALSE(says("message")) << transcript;
}

INSTANTIATE_TEST_SUITE_P(
    TheFirstReports, FreshCompanyReports,
    ::testing::Values(FirstReport{"BROWSEGLTRIALBALANCELIMITS", "Trial Balance", "Trial Balance"},
                      FirstReport{"BROWSEGLDETAILLIMITS", "General Ledger Detail", "Opening deposit"},
                      FirstReport{"BROWSEGLTRANSLIMITS", "Transaction File Listing", "Opening deposit"}),
    [](const ::testing::TestParamInfo<FirstReport>& info) { return std::string(info.param.list); });

}  // namespace
