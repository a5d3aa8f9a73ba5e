// The reconciliation's marking list driven by a user's script on the demo company, after three
// payroll checks (2001 for 10.00, 2002 for 15.00, 2003 for 25.00) were entered and posted at the
// batch desk: a pick and a Shift-pick mark the rows between them, and choosing what to search for
// shows the field for it, as the same acts do in the browser.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/host/scripted_installation.h"

namespace {

using namespace std::chrono_literals;

// The payroll checks (tests/host/payroll_checks_example.txt), dated inside the demo's current period
// of the installation made on 3/9/25.
std::string payrollChecks() {
    std::ifstream in(QRV_SOURCE_DIR "/tests/host/payroll_checks_example.txt");
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string description = "type ?GLTG:Description Payroll checks\n";
    const size_t at = script.find(description);
    if (at != std::string::npos) script.insert(at + description.size(), "type ?GLTG:DATE 3/10/25\n");
    return script;
}

// The payroll account's marking list, reached as a user reaches it.
constexpr const char* kToTheMarkingList = "start BROWSEGLREC\npick ?Browse:1 2\npress ?Reconcile\npress ?Next\n";
constexpr const char* kLeave = "press ?Cancel\nanswer &No\npress ?Close\nwait\n";

// The checks are posted once, for the suite's installation.
class MarkingListScript : public qrv::test::ScriptedInstallation {
protected:
    static void SetUpTestSuite() {
        ScriptedInstallation::SetUpTestSuite();
        posted_ = false;
    }
    void SetUp() override {
        ScriptedInstallation::SetUp();
        if (posted_) return;
        ASSERT_EQ(run(payrollChecks(), 60000ms), 0) << transcript;
        ASSERT_TRUE(says("Posted 1 batch: 1 entry, 4 lines.")) << transcript;
        posted_ = true;
    }
    static bool posted_;
};
bool MarkingListScript::posted_ = false;

TEST_F(MarkingListScript, APickAndAShiftPickMarkTheRowsBetween) {
    ASSERT_EQ(run(std::string(kToTheMarkingList) + "pick ?MarkingList 1\npick ?MarkingList 3 shift\nshow\n" + kLeave,
                  60000ms),
              0)
        << transcript;
    EXPECT_TRUE(says("string ?MarkedChecks \"-50.00\"")) << transcript;
}

TEST_F(MarkingListScript, ChoosingWhatToSearchForShowsItsField) {
    ASSERT_EQ(run(std::string(kToTheMarkingList) +
                      "choose ?SearchType \"Amount\"\nshow\ntype ?AmountLocator 15\nshow\n" + kLeave,
                  60000ms),
              0)
        << transcript;
    EXPECT_TRUE(says("droplist ?SearchType \"Amount\" focus\n  entry ?AmountLocator\n")) << transcript;
    EXPECT_FALSE(says("entry ?StringLocator")) << transcript;
    EXPECT_FALSE(says("Search Unsuccessful")) << transcript;
    EXPECT_TRUE(says("2>  | 2002 |")) << transcript;  // check 2002, of 15.00, found
}

}  // namespace
