// The OK pass of a window (every field accepted again) and the history key.
#include <gtest/gtest.h>

#include "runtime/windows/window_manager.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

struct PeriodRecord {
    Str<15> Description;
    Date BeginDate;
    uint8_t Quarter = 0;
    // The last two arguments give a field's number and its offset: 15 characters from 0 put the
    // date at 15, and its four bytes put the quarter at 19. The numbers 1 to 3 are what Init hands
    // to AddHistoryField.
    static const RecordDesc& descriptor() {
        static const RecordDesc d("PERIODS", "PER", Store::Company,
                                  {QRV_FIELD(PeriodRecord, Description, 1, 0),
                                   QRV_FIELD(PeriodRecord, BeginDate, 2, 15), QRV_FIELD(PeriodRecord, Quarter, 3, 19)},
                                  {});
        return d;
    }
};

thread_local PeriodRecord PER;  // the thread's record buffer
thread_local PeriodRecord savedPeriod;  // the history copy, kept between calls on the thread
int lookups = 0;  // quarter lookups made by the user's own entries
int saves = 0;

// The entries are bound to PER, so typing changes the thread's buffer directly. The caller clears
// PER beforehand and finds the outcome in globalResponse().
void PeriodForm() {
    Window w("Period", {0, 0, 200, 100});
    w.entry("?PER:Description", {}, PER.Description).required();
    w.entry("?PER:BeginDate", {}, PER.BeginDate, "@d2");
    w.entry("?PER:Quarter", {}, PER.Quarter, "@n1");
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
    struct M : WindowManager {
        using WindowManager::WindowManager;
        int Init() override {
            WindowManager::Init();
            HistoryKey = Key::CtrlQuote;
            AddHistoryFile(PER, savedPeriod);
            // One number serves as both control and field, which relies on the three entries being
            // the first controls created, in the descriptor's order.
            for (int field = 1; field <= 3; ++field) AddHistoryField(field, field);
            OkControl = window().id("?OK");
            AddItem(window().id("?Cancel"), RequestCancelled);
            Open();
            SetAlerts();
            return Level::GoOn;
        }
        // Runs for the user's own entry and again for each field in the OK pass; AcceptAll tells
        // the two apart. Selecting the quarter and returning DealtWith stops the pass there, so
        // the window stays open.
        int TakeAccepted() override {
            if (window().field() == window().id("?PER:Quarter")) {
                if (!AcceptAll) ++lookups;
                if (PER.Quarter < 1 || PER.Quarter > 4) {
                    window().select("?PER:Quarter");
                    return Level::DealtWith;
                }
            }
            return WindowManager::TakeAccepted();
        }
        // The base call comes first because Response is read after it. A cancelled or stopped
        // window leaves both the count and the history copy as they were.
        int TakeCompleted() override {
            int level = WindowManager::TakeCompleted();
            if (Response == RequestCompleted) {
                ++saves;
                SaveHistory();
            }
            return level;
        }
    } m(w);
    globalResponse() = m.Run();
}

class WindowOkPass : public ::testing::Test {
protected:
    void SetUp() override { lookups = saves = 0; }
};

TEST_F(WindowOkPass, StopsAtARequiredFieldLeftBlank) {
    auto ui = TestDriver::start([] {
        // PER is thread_local, so it has to be cleared inside the procedure; an assignment in the
        // test body would reach another thread's copy.
        PER = {};
        PeriodForm();
    });
    // Quarter 2 passes the range check, which leaves the blank description as the one thing that
    // can stop OK.
    ui.type("?PER:Quarter", "2").press("?OK");
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focusedEquate(), "?PER:Description");
    ui.type("?PER:Description", "January").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(saves, 1);
}

TEST_F(WindowOkPass, HandsEveryFieldToTheProcedureAgainWhichMayStopIt) {
    auto ui = TestDriver::start([] {
        PER = {};
        PeriodForm();
    });
    ui.type("?PER:Description", "January").press("?OK");  // the quarter was never entered: 0
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focusedEquate(), "?PER:Quarter");
    EXPECT_EQ(lookups, 0);  // the handler told the pass from the user's own entry
    ui.type("?PER:Quarter", "3");
    EXPECT_EQ(lookups, 1);
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

TEST_F(WindowOkPass, TheHistoryKeyPutsBackTheValueLastSavedOnTheThread) {
    auto ui = TestDriver::start([] {
        PER = {};
        PeriodForm();
        // Clearing PER leaves savedPeriod alone, so the second form starts blank while the history
        // still holds January.
        PER = {};
        PeriodForm();
    });
    ui.type("?PER:Description", "January").type("?PER:BeginDate", "01/01/2024").type("?PER:Quarter", "1");
    // OK ends the first form and the same procedure goes straight on to the second, so the driver
    // now talks to that one.
    ui.press("?OK");
    EXPECT_EQ(ui.text("?PER:Description"), "");  // the second form, on a fresh record
    ui.type("?PER:Description", "February").key(Key::CtrlQuote);
    EXPECT_EQ(ui.text("?PER:Description"), "January");
    ui.key("?PER:BeginDate", Key::CtrlQuote);
    EXPECT_EQ(ui.text("?PER:BeginDate"), "1/ 1/2024");
    EXPECT_EQ(ui.text("?PER:Quarter"), "0");  // not restored: its key was not pressed there
    ui.press("?Cancel");
    EXPECT_EQ(ui.response(), RequestCancelled);
    EXPECT_EQ(saves, 1);
}

}  // namespace
