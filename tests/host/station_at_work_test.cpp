// What a user starts while another station holds the company's write lock (a long posting): a
// sign-in, a switch to that company and the opening of every exported procedure go on without
// waiting for it and without a word they would not say alone, save the multi-company designer's
// first format. A new record's form holds its number, and the import its built-in sources, at the
// first act that writes under it. A batch mark a killed session left is cleared by a
// sign-in only when the lock is free; until then it stays, and a desk takes it over without a
// question anyway.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "batches/batch_access.h"
#include "data/glbatch.h"
#include "host/installation/host_session.h"
#include "host/installation/installation.h"
#include "host/installation/record_work.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"
#include "suite/services/procedure_registry.h"
#include "support/other_station.h"
#include "support/test_driver.h"
#include "tests/host/signed_in_installation.h"

namespace {

using namespace qrv;
using qrvtest::OtherStation;

class StationAtWork : public test::SignedInInstallation {
protected:
    static void SetUpTestSuite() {
        qrvtest::countLockWaits();  // before the installation's connections open
        SignedInInstallation::SetUpTestSuite();
    }
    // The demo company by name: the suite adds others.
    void SetUp() override {
        OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, "DEMO", nullptr);
        ASSERT_TRUE(opened.session) << opened.refusal;
        session_ = *opened.session;
    }

    std::string companyDatabase(const std::filesystem::path& folder) const {
        return (folder / kCompanyDatabaseName).string();
    }

    // A second company of the installation, made for the test; its identifier.
    static std::string addCompany() {
        static int made = 0;
        const std::string id = "SW" + std::to_string(++made);
        addDemoCompany(id);
        return id;
    }

    // Signs the administrator in again, to the company given.
    void signIn(const std::string& company) {
        endSession(*folders_, session_);
        OpenedSession opened = openSignedInSession(*folders_, "ADM", kAdminPassword, company, nullptr);
        ASSERT_TRUE(opened.session) << opened.refusal;
        session_ = *opened.session;
    }

    // A batch of the company tagged by `user`; its number.
    uint16_t addMarkedBatch(const char* user) {
        uint16_t id = 0;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLBATCHRecord> batch;
            batch.rec.Description = "Killed desk's batch";
            batch.rec.UserID = user;
            batch.rec.InUseBy = user;
            ASSERT_EQ(batch.file().tryInsert(), 0);
            id = batch.rec.BATCHID;
        });
        return id;
    }
    std::string batchMark(uint16_t id) {
        std::string mark;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            if (std::optional<GLBATCHRecord> batch = readBatch(id)) mark = clip(batch->InUseBy.str());
        });
        return mark;
    }
};

TEST_F(StationAtWork, ASignInAndASwitchOfCompanyDoNotWaitAndLeaveAKilledSessionsMarkForLater) {
    const uint16_t batch = addMarkedBatch("ZZZ");  // a user whose session was killed with the batch tagged
    {
        OtherStation other(companyDatabase(session_.dataFolder));
        ASSERT_TRUE(other.holds());
        const long long before = qrvtest::lockWaits();
        signIn("DEMO");
        EXPECT_EQ(qrvtest::lockWaits(), before) << "the sign-in waited for the other station";
        EXPECT_EQ(batchMark(batch), "ZZZ");
        EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    }
    signIn("DEMO");
    EXPECT_EQ(batchMark(batch), "") << "a later sign-in clears the mark";

    const std::string second = addCompany();
    OtherStation other(companyDatabase(folders_->company(second)));
    ASSERT_TRUE(other.holds());
    const long long before = qrvtest::lockWaits();
    signIn(second);
    EXPECT_EQ(session_.companyId, second);
    EXPECT_EQ(qrvtest::lockWaits(), before) << "the switch of company waited for the other station";
    EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
}

// The multi-company designer stores its first format as it opens (its line items are kept under
// the format's number): a write the user asked for, which waits its turn as any save does.
const std::set<std::string> kOpenToAddARecord = {"DESIGNMULTICOMPANYFINANCIALS"};

TEST_F(StationAtWork, ANewReportSetOpensAtOnceAndTakesItsNumberWhenItIsSaved) {
    auto stored = [&](const char* title) {
        std::optional<uint32_t> id;
        runRecordWork(Store::Company, session_.dataFolder.string(), [&] {
            LocalRecord<GLLIMITSRecord> set;
            set.file().setRecordOrder();
            while (set.file().tryNext() == 0)
                if (clip(set.rec.ReportTitle.str()) == title) id = set.rec.LimitID;
        });
        return id;
    };
    OtherStation other(companyDatabase(session_.dataFolder));
    ASSERT_TRUE(other.holds());
    const long long before = qrvtest::lockWaits();
    TestDriver ui = TestDriver::start("UPDATEGLDETAILLIMITS");
    EXPECT_EQ(qrvtest::lockWaits(), before) << "the new set's form waited for the other station";
    EXPECT_EQ(ui.title(), "Adding a Detail Listing  (New)");
    ui.type("?GLL:ReportTitle", "Held aside");
    EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    ui.press("?OK");
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    const std::optional<uint32_t> id = stored("Held aside");
    ASSERT_TRUE(id);
    EXPECT_GT(*id, 0u);
}

TEST_F(StationAtWork, ANewLoanOpensAtOnceAndTakesItsNumberForItsSchedule) {
    OtherStation other(companyDatabase(session_.dataFolder));
    ASSERT_TRUE(other.holds());
    const long long before = qrvtest::lockWaits();
    TestDriver ui = TestDriver::start("UPDATEGLLOAN");
    EXPECT_EQ(qrvtest::lockWaits(), before) << "the new loan's form waited for the other station";
    ui.type("?GLLO:Description", "Held note").type("?GLLO:LOANAMOUNT", "12000").type("?GLLO:INTERESTRATE", "6");
    ui.type("?GLLO:TERMINMONTHS", "12").focus("?GLLO:MONTHLYPAYMENT");
    ui.type("?GLLO:DUEDATE", "1/31/24");
    EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    ui.chooseTab("?Sheet", "Payment Schedule").press("?CreateSchedule");
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    EXPECT_EQ(ui.rowCount("?ScheduleList"), 12) << "the schedule is listed under the loan's number";
    ui.press("?Cancel");
}

// The message boxes a procedure shows as it opens, as "title: text" (a question answered as
// closed), and whether it waited for another station's lock.
struct Opening {
    std::vector<std::string> messages;
    bool waited = false;
};

std::map<std::string, Opening> openEveryProcedure() {
    std::map<std::string, Opening> openings;
    for (const std::string& name : ProcedureRegistry::instance().names()) {
        if (name.starts_with("HOST") || kOpenToAddARecord.contains(name)) continue;  // HOST...: this program's own
        const long long before = qrvtest::lockWaits();
        TestDriver ui = TestDriver::start(name);
        ui.closeDown();
        Opening& o = openings[name];
        o.waited = qrvtest::lockWaits() != before;
        for (const MessageBox& m : ui.messages()) o.messages.push_back(m.title + ": " + m.text);
    }
    return openings;
}

// Each procedure opens in a company of its own kind that nothing has opened yet, so that what a
// procedure writes the first time it opens (the import's built-in sources, say) is written beside
// the lock; it shows what it shows when it opens alone, and no more.
TEST_F(StationAtWork, EveryExportedProcedureOpensWithoutWaitingOrAWord) {
    signIn(addCompany());
    const std::map<std::string, Opening> alone = openEveryProcedure();
    signIn(addCompany());
    OtherStation other(companyDatabase(session_.dataFolder));
    ASSERT_TRUE(other.holds());
    const std::map<std::string, Opening> beside = openEveryProcedure();
    EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    EXPECT_GT(beside.size(), 100u) << "the procedures were not all started";
    std::vector<std::string> waited;
    for (const auto& [name, opening] : beside) {
        if (opening.waited) waited.push_back(name);
        EXPECT_EQ(opening.messages, alone.at(name).messages) << name << " beside another station's write";
    }
    EXPECT_TRUE(waited.empty()) << ::testing::PrintToString(waited);
}

// The import opened beside the lock in a company it never opened in shows no word; its built-in
// sources are added at its first act once the lock is free.
TEST_F(StationAtWork, TheFirstImportOfACompanyOpensBesideTheLockAndAddsItsSourcesAtItsFirstAct) {
    signIn(addCompany());
    OtherStation other(companyDatabase(session_.dataFolder));
    ASSERT_TRUE(other.holds());
    const long long before = qrvtest::lockWaits();
    TestDriver ui = TestDriver::start("IMPORTGLTRANS");
    EXPECT_EQ(qrvtest::lockWaits(), before) << "the import waited for the other station";
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    EXPECT_EQ(ui.rowCount("?Browse:1"), 0);
    EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    ui.press("?Insert");
    ASSERT_EQ(ui.title(), "Adding a GL Transaction Import Source  (New)");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(ui.cell("?Browse:1", 1, 1), "*Transactions Exported from Quorvel");
    ui.press("?EditConversion");
    EXPECT_EQ(ui.title(), "Account Conversion Table") << "the outside package's row is on file";
    ui.press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
