// Forms by request: insert holds its number without writing a record, change and view, delete without a window.
#include <gtest/gtest.h>

#include "runtime/windows/form.h"
#include "support/test_driver.h"
#include "support/test_records.h"
#include "tests/runtime/windows/window_test_periods.h"

namespace {

using namespace qrv;
using qrvtest::FIS;
using qrvtest::PeriodRec;
using qrvtest::UpdatePeriod;

// Two buffers are in play: mine_ belongs to the test's thread and acts as another station, while
// FIS is the buffer of the thread the form runs on. They meet only in the stored file.
class FormRequests : public qrvtest::RecordFilesTest {
protected:
    void SetUp() override {
        // The flag outlives a test, and the repeated insert turns it on, so it is put back before
        // each one.
        qrvtest::periodFormRepeats = false;
        RecordFilesTest::SetUp();
    }
    void TearDown() override {
        // The access is tied to the address of mine_, a member that goes away with the fixture, so
        // it is released while the record still exists.
        releaseAccess(&mine_);
        RecordFilesTest::TearDown();
    }
    // The periods stored, read on the test's thread: "number description status" each.
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        FileManager& f = access(mine_);
        f.set("KEYPERIOD");
        while (f.tryNext() == 0)
            out.push_back(std::to_string(mine_.FiscalPeriod) + " " + mine_.Description.str() + " " +
                          mine_.Status.str());
        return out;
    }
    // The number is left at its cleared value and the insert assigns the next one: two calls on an
    // empty file give 1 and 2. A failed ASSERT here leaves this helper only, not the test that
    // called it.
    void store(const char* description) {
        mine_ = PeriodRec{};
        mine_.Description = description;
        mine_.Status = "C";
        ASSERT_EQ(access(mine_).tryInsert(), 0);
    }
    // Starts the form on a thread of its own, with the period number in that thread's buffer.
    static TestDriver startForm(int32_t request, uint16_t period = 0) {
        return TestDriver::start(
            [period] {
                // FIS is set inside the procedure so that the form's own thread sees it. Change,
                // view and delete find their record by this number; an insert takes the default 0
                // and gets a number of its own.
                FIS = PeriodRec{};
                FIS.FiscalPeriod = period;
                UpdatePeriod();
                access(FIS).close();
            },
            request);
    }
    PeriodRec mine_;
};

TEST_F(FormRequests, InsertHoldsTheNextNumberWithoutARecordAndSavesOnOk) {
    store("Startup");
    auto ui = startForm(InsertRecord);
    EXPECT_EQ(ui.text("?FIS:FiscalPeriod"), "2");  // the number shown is held while the form is open ...
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 Startup C"}));  // ... and no record is written for it
    {
        // With 1 stored and 2 held by the first form, this one must get 3. It also saves first,
        // which shows that the held number is not handed out again.
        auto other = startForm(InsertRecord);  // another user adds at the same time
        EXPECT_EQ(other.text("?FIS:FiscalPeriod"), "3");
        other.type("?FIS:Description", "FEB 2024").press("?OK");
        ASSERT_TRUE(other.finished());
    }
    // A new record starts as Open, hence the O in the list below, whereas store() writes C.
    EXPECT_TRUE(ui.checked("?Status:Open"));
    ui.press("?OK");  // the description is required
    EXPECT_EQ(ui.focusedEquate(), "?FIS:Description");
    ui.type("?FIS:Description", "JAN 2024").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    // The list follows the period number, not the order of saving: 3 was written before 2.
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 Startup C", "2 JAN 2024 O", "3 FEB 2024 O"}));
}

TEST_F(FormRequests, ACancelledInsertGivesItsNumberBack) {
    // Both ways of leaving are tried on the same empty file, so the second round also proves that
    // the first gave number 1 back.
    for (bool closeBox : {false, true}) {
        auto ui = startForm(InsertRecord);
        EXPECT_EQ(ui.text("?FIS:FiscalPeriod"), "1");  // the number given back before is shown again
        ui.type("?FIS:Description", "Draft");
        if (closeBox) ui.closeWindow();
        else ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(ui.response(), RequestCancelled);
        EXPECT_TRUE(stored().empty());
    }
}

TEST_F(FormRequests, ChangeEditsTheRecordInTheBuffer) {
    store("JAN 2024");
    store("FEB 2024");
    // The buffer holds just the number 2; the description checked next shows that the form fetched
    // the rest.
    auto ui = startForm(ChangeRecord, 2);
    EXPECT_EQ(ui.text("?FIS:Description"), "FEB 2024");
    ui.type("?FIS:Description", "FEB 24").choose("?FIS:Status", "Open").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 JAN 2024 C", "2 FEB 24 O"}));
}

TEST_F(FormRequests, ViewShowsTheRecordReadOnlyAndOkOnlyCloses) {
    store("JAN 2024");
    auto ui = startForm(ViewRecord, 1);
    EXPECT_TRUE(ui.control("?FIS:Description").isReadOnly());
    // The driver throws in the test itself when asked to do what a user could not do, so no
    // message appears in the window.
    EXPECT_THROW(ui.type("?FIS:Description", "x"), std::logic_error);
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 JAN 2024 C"}));
}

TEST_F(FormRequests, RepeatedInsertKeepsTheWindowOpenForTheNextRecord) {
    // Set before the form starts, because the form's procedure reads it on its own thread.
    qrvtest::periodFormRepeats = true;
    auto ui = startForm(InsertRecord);
    ui.type("?FIS:Description", "JAN 2024").press("?OK");
    EXPECT_EQ(ui.title(), "Update a Period");
    EXPECT_EQ(ui.text("?FIS:Description"), "");
    ui.type("?FIS:Description", "FEB 2024").press("?OK");
    ui.type("?FIS:Description", "never saved").press("?Cancel");
    ASSERT_TRUE(ui.finished());
    // Cancel drops the third record but does not undo the two saved before it, so the answer is
    // still completed.
    EXPECT_EQ(ui.response(), RequestCompleted);  // records were added
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 JAN 2024 O", "2 FEB 2024 O"}));
}

TEST_F(FormRequests, ASaveOverAnotherStationsChangeShowsTheirsAndKeepsOursForTheHistoryKey) {
    store("JAN 2024");
    auto ui = startForm(ChangeRecord, 1);
    ui.type("?FIS:Description", "Ours");
    // The form has already read the record at this point, which is what makes this update a
    // conflict. The fetch comes first so that the update starts from the stored record.
    mine_.FiscalPeriod = 1;  // another station changes the record meanwhile
    ASSERT_EQ(access(mine_).tryFetch("KEYPERIOD"), 0);
    mine_.Description = "Theirs";
    ASSERT_EQ(access(mine_).tryUpdate(), 0);

    // This OK saves nothing: the window stays open with the other station's text. The history key
    // then brings back "Ours", and the second OK succeeds because the form now starts from the
    // current record.
    ui.press("?OK");
    ASSERT_FALSE(ui.finished());
    EXPECT_EQ(ui.text("?FIS:Description"), "Theirs");
    ui.key("?FIS:Description", Key::CtrlQuote);
    EXPECT_EQ(ui.text("?FIS:Description"), "Ours");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 Ours C"}));
}

TEST_F(FormRequests, DeleteAsksFirstAndNeverOpensTheWindow) {
    store("JAN 2024");
    {
        // The inner scope ends the first driver before the second form asks about the same record,
        // which must still be there after Cancel.
        auto ui = startForm(DeleteRecord, 1);
        EXPECT_TRUE(ui.windowTitles().empty());
        EXPECT_EQ(ui.message().title, "Confirm Delete");
        ui.answer("&Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(ui.response(), RequestCancelled);
        EXPECT_EQ(stored().size(), 1u);
    }
    auto ui = startForm(DeleteRecord, 1);
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_TRUE(stored().empty());
}

}  // namespace
