// What a user starts while another station holds the company's write lock (a long posting): a
// sign-in, a switch to that company and the opening of every exported procedure go on without
// waiting for it, save those that open to add a record. A batch mark a killed session left is
// cleared by a sign-in only when the lock is free; until then it stays, and a desk takes it over
// without a question anyway.
#include <gtest/gtest.h>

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

// Procedures that open to add a record (a form opened on its own, the designer's first format): the
// record is numbered and stored as they open, a write the user asked for, which waits its turn as
// any save does.
const std::set<std::string> kOpenToAddARecord = {"DESIGNMULTICOMPANYFINANCIALS",
                                                 "UPDATECHECKREGISTERLIMITS",
                                                 "UPDATEGLACCOUNTLISTLIMITS",
                                                 "UPDATEGLBUDGETPROOFLIMITS",
                                                 "UPDATEGLCASHDISBURSEMENTLIMITS",
                                                 "UPDATEGLDETAILLIMITS",
                                                 "UPDATEGLFINANCIALLIMITS",
                                                 "UPDATEGLLOAN",
                                                 "UPDATEGLLOANAR",
                                                 "UPDATEGLLOANPR",
                                                 "UPDATEGLPROOFLIMITS",
                                                 "UPDATEGLSUBSIDIARYLIMITS",
                                                 "UPDATEGLTRANSLIMITS",
                                                 "UPDATEGLTRIALBALANCELIMITS",
                                                 "UPDATEMCGLFINANCIALLIMITS"};

TEST_F(StationAtWork, EveryExportedProcedureOpensWithoutWaiting) {
    OtherStation other(companyDatabase(session_.dataFolder));
    ASSERT_TRUE(other.holds());
    std::vector<std::string> waited;
    int opened = 0;
    for (const std::string& name : ProcedureRegistry::instance().names()) {
        if (name.starts_with("HOST") || kOpenToAddARecord.contains(name)) continue;  // HOST...: this program's own
        SCOPED_TRACE(name);
        const long long before = qrvtest::lockWaits();
        TestDriver ui = TestDriver::start(name);
        ++opened;
        if (qrvtest::lockWaits() != before) waited.push_back(name);
        for (const MessageBox& m : ui.messages()) EXPECT_NE(m.title, "Transaction Framing Error") << m.text;
        ui.closeDown();
    }
    EXPECT_EQ(other.letGo(), OtherStation::kLetGoOnWord);
    EXPECT_GT(opened, 100) << "the procedures were not all started";
    EXPECT_TRUE(waited.empty()) << ::testing::PrintToString(waited);
}

}  // namespace
