// How a balance report's run meets the user while it reads the limit sets: the progress window's
// percentage, the Cancel question, and what a report printing directly does when cancelled by its
// button (the pages made so far, here none: "Nothing to Print.") or by Escape (nothing at all).
#include <gtest/gtest.h>

#include "tests/reports/balances/balance_ledger.h"

namespace qrvtest {
namespace {

class BalanceReportRun : public BalanceLedger {
protected:
    void SetUp() override {
        BalanceLedger::SetUp();
        qrv::GLO_PRINTPREVIEW = 0;
        // Thirty sets read before the wanted one: the progress window waits between its ticks.
        for (int i = 0; i < 30; ++i) addLimitSet("Chart of Accounts Listing", [](auto&) {});
        const uint32_t wanted = addLimitSet("Chart of Accounts Listing", [](auto&) {});
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(wanted)));
    }
    void TearDown() override {
        qrv::GLO_PRINTPREVIEW = 1;
        BalanceLedger::TearDown();
    }
    static qrv::TestDriver startWaiting() {
        qrv::UiDriver::Options o;
        o.runTimers = false;
        return qrv::TestDriver::start("PRINTGLCHARTOFACCOUNTS", o);
    }
};

TEST_F(BalanceReportRun, CancelledByItsButtonADirectPrintEndsWithWhatItMadeByEscapeWithNothing) {
    auto ui = startWaiting();
    EXPECT_EQ(ui.title(), "Printing Report");
    EXPECT_EQ(ui.text("?Progress:PctText"), "  3% Completed");  // one set of 31 read
    ui.press("?Progress:Cancel");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().text, "Are you sure you want to CANCEL this Report?");
    EXPECT_EQ(ui.message().icon, qrv::Icon::Exclamation);
    ui.answer("&Yes");
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().title, "NOTE...");
    EXPECT_EQ(ui.message().text, "Nothing to Print.");
    EXPECT_EQ(ui.message().icon, qrv::Icon::Information);
    ui.answer(1);
    EXPECT_TRUE(ui.finished()) << ui.describe();

    auto escaped = startWaiting();
    escaped.key(qrv::Key::Esc);
    ASSERT_TRUE(escaped.showsMessage()) << escaped.describe();
    escaped.answer("&Yes");
    EXPECT_TRUE(escaped.finished()) << escaped.describe();
}

}  // namespace
}  // namespace qrvtest
