// The two small dialogs of the reconciliation, driven as a user drives them.
#include <gtest/gtest.h>

#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_work.h"
#include "runtime/windows/event.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// Runs the two dialog procedures inside a TestDriver, types and presses as a user would, and
// checks what they leave in reconciliationWork(). That shared record carries the dialogs' answers,
// so each run resets the flag it will read and copies the result out once the procedure returns.
// The local that receives the copy is declared outside the driver's block and outlives it.
struct RangeAnswer {
    bool accepted = false;
    uint64_t start = 0, end = 0;
};

// The answer is filled after SetMarkRange returns, so it means nothing until the dialog has
// closed. Clearing the flag first keeps an acceptance left by an earlier run from being read as
// this one's.
TestDriver markRange(RangeAnswer& answer) {
    return TestDriver::start([&answer] {
        reconciliationWork().rangeAccepted = false;
        SetMarkRange();
        answer = {reconciliationWork().rangeAccepted, reconciliationWork().rangeStart, reconciliationWork().rangeEnd};
    });
}

TEST(SetMarkRange, OkPassesTheRangeAsTypedAndCancelPassesNothing) {
    RangeAnswer answer;
    {
        TestDriver ui = markRange(answer);
        EXPECT_EQ(ui.title(), "Set Check Number Range");
        ui.type("?MOD:RANGESTART", "100").type("?MOD:RANGEEND", "105").press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_FALSE(answer.accepted);
    {
        // OK with nothing typed gives 0 to 0, so the cancelled 100 to 105 does not come back.
        TestDriver ui = markRange(answer);
        ui.press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.start, 0u);
    EXPECT_EQ(answer.end, 0u);
    {
        TestDriver ui = markRange(answer);
        ui.type("?MOD:RANGESTART", "105").type("?MOD:RANGEEND", "100").press("?OK");
    }
    EXPECT_EQ(answer.start, 105u);  // passed on as typed
    EXPECT_EQ(answer.end, 100u);
}

TEST(UnbalancedBankRecWarning, OnlyThePlainLetterOAsksForTheOverride) {
    // Alt+O and Shift+O are followed by OK because they leave the dialog open; the plain letter
    // sets the override and closes it by itself.
    const struct {
        const char* how;
        std::function<void(TestDriver&)> act;
        bool overridden;
    } cases[] = {
        {"OK", [](TestDriver& ui) { ui.press("?OK"); }, false},
        {"Escape", [](TestDriver& ui) { ui.key(Key::Esc); }, false},
        {"close box", [](TestDriver& ui) { ui.closeWindow(); }, false},
        {"Alt+O", [](TestDriver& ui) { ui.key(Key::Alt + Key::letter('O')).press("?OK"); }, false},
        {"Shift+O", [](TestDriver& ui) { ui.key(Key::Shift + Key::letter('O')).press("?OK"); }, false},
        {"O", [](TestDriver& ui) { ui.key(Key::letter('O')); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        bool overridden = false;
        {
            TestDriver ui = TestDriver::start([&overridden] {
                reconciliationWork().overrideBalance = false;
                UnbalancedBankRecWarning();
                overridden = reconciliationWork().overrideBalance;
            });
            EXPECT_EQ(ui.title(), "Figures Do Not Match!");
            c.act(ui);
            EXPECT_TRUE(ui.finished());
        }
        EXPECT_EQ(overridden, c.overridden);
    }
}

}  // namespace
