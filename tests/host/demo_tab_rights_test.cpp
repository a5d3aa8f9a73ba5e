// The account form's tabs as the demo's users meet them: each user's four tab rights, kept as the
// characters '1' and '0', show or hide the tabs; rights an earlier installation kept as bytes 0 and 1
// are read the same way once a session opens.
#include <gtest/gtest.h>

#include <string>

#include "host/installation/host_session.h"
#include "host/installation/record_work.h"
#include "runtime/records/file_manager.h"
#include "suite/records/installation_files.h"
#include "runtime/records/database.h"
#include "support/write_faults.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class DemoTabRights : public test::ScriptedInstallation {
protected:
    void signInAs(const char* user) {
        endSession(*folders_, session_);
        OpenedSession opened = openSignedInSession(*folders_, user, kAdminPassword, "", nullptr);
        ASSERT_TRUE(opened.session) << opened.refusal;
        session_ = *opened.session;
    }

    // The sheet's line of the account form as the user sees it.
    std::string accountFormTabs() {
        EXPECT_EQ(run("start UPDATEGLMASTER view\nshow\nclose\nwait\n"), 0) << transcript;
        const size_t at = transcript.find("sheet ?Sheet tabs:");
        return at == std::string::npos ? std::string() : transcript.substr(at, transcript.find('\n', at) - at);
    }

    // The user's rights as an installation made before stored them: bytes 0 and 1.
    void storeTabRightsAsBytes(const char* user, uint8_t setup, uint8_t balances) {
        runRecordWork(Store::Control, folders_->control().string(), [&] {
            FileManager& f = access(USR);
            f.clearBuffer();
            USR.USERID = user;
            ASSERT_EQ(f.tryFetch("KEYUSERID"), 0);
            USR.SeeAccountSetup = setup;
            USR.SeeAccountBalances = balances;
            ASSERT_EQ(f.tryUpdate(), 0);
        });
    }
};

TEST_F(DemoTabRights, TheClerkSeesOnlyTheTabsHisRightsShow) {
    signInAs("CLK");
    const std::string tabs = accountFormTabs();
    EXPECT_EQ(tabs.find("[Account Setup]"), std::string::npos) << tabs;
    EXPECT_EQ(tabs.find("[Financial Statement]"), std::string::npos) << tabs;
    EXPECT_NE(tabs.find("[Account Balances]"), std::string::npos) << tabs;
    EXPECT_NE(tabs.find("[Notes]"), std::string::npos) << tabs;

    signInAs("ADM");
    const std::string all = accountFormTabs();
    for (const char* tab : {"[Account Setup]", "[Financial Statement]", "[Account Balances]", "[Notes]"})
        EXPECT_NE(all.find(tab), std::string::npos) << tab << " in " << all;
}

TEST_F(DemoTabRights, RightsStoredAsBytesByAnEarlierInstallationHideTheirTabs) {
    storeTabRightsAsBytes("ACC", 0, 1);
    signInAs("ACC");
    const std::string tabs = accountFormTabs();
    EXPECT_EQ(tabs.find("[Account Setup]"), std::string::npos) << tabs;
    EXPECT_NE(tabs.find("[Account Balances]"), std::string::npos) << tabs;
    runRecordWork(Store::Control, folders_->control().string(), [&] {
        FileManager& f = access(USR);
        USR.USERID = "ACC";
        ASSERT_EQ(f.tryFetch("KEYUSERID"), 0);
        EXPECT_EQ(USR.SeeAccountSetup, '0');
        EXPECT_EQ(USR.SeeAccountBalances, '1');
        EXPECT_EQ(USR.SeeFinancialStatement, '1');
    });
    storeTabRightsAsBytes("ACC", '1', '1');
}

// A rewrite of the rights that fails for another reason than another station's lock is told, with
// the database's reason and the step, at the first window the session opens; the sign-in stands, the
// rights stay as they were, and the next sign-in tries again.
TEST_F(DemoTabRights, ARewriteOfTheRightsThatFailsIsToldAtTheFirstWindow) {
    storeTabRightsAsBytes("ACC", 0, 1);
    {
        const qrvtest::RefusedWrites refused((folders_->control() / kControlDatabaseName).string(), "USERFILE",
                                             "UPDATE");
        signInAs("ACC");
    }
    EXPECT_EQ(run("start UPDATEGLMASTER view\nanswer &OK\nclose\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says(std::string(qrvtest::kRefusedWrite) + " Saving UserFile")) << transcript;
    runRecordWork(Store::Control, folders_->control().string(), [&] {
        FileManager& f = access(USR);
        USR.USERID = "ACC";
        ASSERT_EQ(f.tryFetch("KEYUSERID"), 0);
        EXPECT_EQ(USR.SeeAccountSetup, 0);
    });
    // Told once: the next window opens without it.
    EXPECT_EQ(run("start UPDATEGLMASTER view\nclose\nwait\n"), 0) << transcript;
    signInAs("ACC");
    runRecordWork(Store::Control, folders_->control().string(), [&] {
        FileManager& f = access(USR);
        USR.USERID = "ACC";
        ASSERT_EQ(f.tryFetch("KEYUSERID"), 0);
        EXPECT_EQ(USR.SeeAccountSetup, '0');
    });
    storeTabRightsAsBytes("ACC", '1', '1');
}

}  // namespace
