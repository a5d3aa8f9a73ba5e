// The balance reports' procedures started from a user script on the demo company, as `qrvhost
// script` runs them: each list shows and opens its form, and the designer reports print their
// shipped definitions into the transcript.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/designer_settings.h"
#include "host/scripted_installation.h"

namespace qrv {
namespace {

class BalanceScripts : public test::ScriptedInstallation {
protected:
    void SetUp() override {
        ScriptedInstallation::SetUp();
        setShippedReportFolder(std::filesystem::path(QRV_SOURCE_DIR) / "designs");
    }
    void TearDown() override {
        setShippedReportFolder({});
        ScriptedInstallation::TearDown();
    }
    int run(std::string_view script) { return ScriptedInstallation::run(script, std::chrono::milliseconds(20000)); }
};

TEST_F(BalanceScripts, EachListShowsAndOpensItsForm) {
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"BROWSEGLTRIALBALANCELIMITS", "window \"Adding a Trial Balance Listing  (New)\""},
        {"BROWSEGLSUBSIDIARYLIMITS", "window \"Subsidiary Schedule  (New)\""},
        {"BROWSEGLCASHDISBURSEMENTLIMITS", "window \"Adding a Cash Disbursement Report  (New)\""},
        {"BROWSEGLACCOUNTLISTLIMITS", "window \"Chart of Accounts List  (New)\""},
        {"BROWSECHECKREGISTERLIMITS", "window \"Adding a Check Register Report  (New)\""},
    };
    for (const auto& [list, form] : lists) {
        EXPECT_EQ(run("start " + list + "\nshow\npress ?Insert\nshow\npress ?Cancel\npress ?Close\nwait\n"), 0)
            << transcript;
        EXPECT_TRUE(says(form)) << transcript;
    }
    EXPECT_EQ(run("start UPDATEGLACCOUNTLISTLIMITS insert\nshow\npress ?Cancel\nwait\n"), 0) << transcript;
    EXPECT_EQ(run("start UPDATECHECKREGISTERLIMITS insert\nshow\npress ?Cancel\nwait\n"), 0) << transcript;
}

TEST_F(BalanceScripts, TheDesignerReportsPrintTheirShippedDefinitions) {
    EXPECT_EQ(run("start PRINTACCOUNTLISTSC\nwait\n"), 0) << transcript;
    EXPECT_TRUE(says("preview PrintAccountListSC:")) << transcript;
    EXPECT_TRUE(says("Chart of Accounts")) << transcript;
    for (const char* report : {"PRINTGLTRANSSC", "PRINTTRIALBALANCESC", "PRINTGLDETAILSC", "PRINTCHECKREGISTERSC"})
        EXPECT_EQ(run(std::string("start ") + report + "\nshow\n"), 0) << report << transcript;
}

}  // namespace
}  // namespace qrv
