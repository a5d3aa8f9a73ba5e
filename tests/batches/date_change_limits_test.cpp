// The date change of the tagged batches through the headless display: every entry and line of the
// tagged batches moves, the mismatch question, nothing tagged, and a failed save changing nothing.
#include "batches/date_change_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/gltrans.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/services/session_globals.h"
#include "suite/services/queues.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using namespace qrvtest;

// Sets up a company in a scratch folder with four batches, of which 1, 2 and 3 hold one balanced
// two-line entry each. The tests tag some of them, run the form and compare where the entries and
// lines stand afterwards.
class DateChangeLimitsTest : public ::testing::Test {
protected:
    // The folders are set first because the seeding writes into them. Period 2 is the one the form
    // offers when it opens.
    void SetUp() override {
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
        CURRENTFISCALPERIOD = 2;
        seedMonthlyPeriods(2024, 12);
        seedAccount("1000");
        seedAccount("4000");
        for (uint16_t b : {1, 2, 3, 4}) seedBatch({b});
        first = seedEntry({1, 1, makeDate(1, 9, 2024), {{"1000", 'D', "1.00"}, {"4000", 'C', "1.00"}}});
        // This entry already has journal number 12, so a run that enters 0 shows that the number
        // is overwritten and not skipped.
        second = seedEntry({2, 2, makeDate(2, 9, 2024), {{"1000", 'D', "2.00"}, {"4000", 'C', "2.00"}}, "Second", 12});
        untagged = seedEntry({3, 1, makeDate(1, 9, 2024), {{"1000", 'D', "3.00"}, {"4000", 'C', "3.00"}}});
        TAGQUE.lock()->free();
    }
    // The tag queue and the current period are globals that outlast the test, so they are reset
    // here; a tag left behind would bring its batch into a later run.
    void TearDown() override {
        TAGQUE.lock()->free();
        CURRENTFISCALPERIOD = 0;
    }

    // Adds to the tags already there without clearing them. The queue's lock is held until the
    // function returns, so it is released before a test opens the form.
    void tag(std::vector<int> batches) {
        auto tags = TAGQUE.lock();
        for (int b : batches) {
            tags->row.BatchID = b;
            tags->add();
        }
    }

    // "period label date journal" of the entry and of each of its lines.
    std::vector<std::string> placeOf(uint16_t entry) {
        // The header comes first, then its lines in record order, each as one string, so an entry
        // with two lines that all moved alike gives three equal strings. An entry that cannot be
        // found gives "missing", which matches no expected place.
        std::vector<std::string> found;
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = entry;
        if (g.file().tryFetch("KEYGROUPID") != 0) return {"missing"};
        found.push_back(std::to_string(g.rec.FISCALPERIOD) + " " + g.rec.FPLABEL.str() + " " + formatDate(g.rec.DATE) +
                        " " + g.rec.JOURNALNO.value().toString());
        LocalRecord<GLTRANSBRecord> l;
        l.file().set("KEYRECORDID");
        while (l.file().tryNext() == 0)
            if (l.rec.GROUPID == entry)
                found.push_back(l.rec.FISCALPERIOD.value().toString() + " " + l.rec.FiscalPeriodLabel.str() + " " +
                                formatDate(l.rec.TRANSDATE) + " " + l.rec.JournalNo.value().toString());
        return found;
    }
    // Month and day are written without leading zeros, as in 1/9/2024.
    static std::string formatDate(Date d) {
        const YMD ymd = splitDate(d);
        return std::to_string(ymd.month) + "/" + std::to_string(ymd.day) + "/" + std::to_string(ymd.year);
    }

    qrv::test::ScratchFolder folder;
    // Fixes today at February 20, 2024, the date the form offers and the one an emptied date field
    // takes.
    ScopedClock clock{makeDate(2, 20, 2024), makeTime(10, 0)};
    uint16_t first = 0, second = 0, untagged = 0;
};

TEST_F(DateChangeLimitsTest, MovesEveryEntryAndLineOfTheTaggedBatches) {
    tag({1, 2, 4});  // batch 4 has no entries
    auto ui = TestDriver::start("DATECHANGELIMITS");
    EXPECT_EQ(ui.title(), "Transaction Date Change");
    // Both values are defaults: the period comes from CURRENTFISCALPERIOD and the date from the
    // fixed clock.
    EXPECT_EQ(ui.text("?NewFiscalPeriod"), "2");
    EXPECT_EQ(ui.text("?NewDate"), "2/20/2024");
    ui.type("?NewFiscalPeriod", "3").type("?NewDate", "03/10/2024").type("?NewJournalNumber", "77").press("?OK");
    EXPECT_EQ(ui.message().title, "Process Complete");
    EXPECT_EQ(ui.message().text, "The transaction dates in the tagged batches have been modified");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    // Three strings for the header and its two lines. The label MAR24 was not typed; it follows
    // from period 3.
    const std::vector<std::string> moved(3, "3 MAR24 3/10/2024 77");
    EXPECT_EQ(placeOf(first), moved);
    EXPECT_EQ(placeOf(second), moved);
    EXPECT_EQ(placeOf(untagged), (std::vector<std::string>(3, "1 JAN24 1/9/2024 0")));

    // The journal number entered is offered again; left at 0 it writes 0.
    auto again = TestDriver::start("DATECHANGELIMITS");
    EXPECT_EQ(again.text("?NewJournalNumber"), "77");
    // Period and date are not typed this time and fall back to 2 and 2/20/2024, as the last check
    // shows: of the earlier entries, just the journal number is remembered.
    again.type("?NewJournalNumber", "0").press("?OK").answer("&OK");
    ASSERT_TRUE(again.finished());
    EXPECT_EQ(placeOf(second), (std::vector<std::string>(3, "2 FEB24 2/20/2024 0")));
}

TEST_F(DateChangeLimitsTest, ADateOutsideThePeriodIsAskedAbout) {
    tag({2});
    auto ui = TestDriver::start("DATECHANGELIMITS");
    // March 31 is the last day of period 3, one day short of the period 4 entered with it, so the
    // question must come up.
    ui.type("?NewFiscalPeriod", "4").type("?NewDate", "03/31/2024").type("?NewJournalNumber", "5").press("?OK");
    EXPECT_EQ(ui.message().title, "Date - Fiscal Period Mismatch");
    EXPECT_EQ(ui.message().text,
              "The selected date does not fall within the selected fiscal period.  Are you sure you wish to proceed?");
    ui.answer("&No");
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(placeOf(second)[0], "2 FEB24 2/9/2024 12");
    // After No the form still holds what was typed, so OK asks the same question again. Yes lets
    // the change run, and the last answer closes the completion message. The date then stays March
    // 31 under period 4; neither is adjusted to fit the other.
    ui.press("?OK").answer("&Yes").answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(placeOf(second), (std::vector<std::string>(3, "4 APR24 3/31/2024 5")));
}

// A period that does not exist is refused; with nothing tagged, OK changes nothing and completes
// as after any OK.
TEST_F(DateChangeLimitsTest, NothingTaggedChangesNothingAndCompletesAPeriodThatDoesNotExistIsRefused) {
    const auto before = companyContents();
    auto ui = TestDriver::start("DATECHANGELIMITS");
    // Periods 1 to 12 are set up, so 13 is the first that does not exist. It is refused even with
    // no batch tagged, and the form stays open for another try.
    ui.type("?NewFiscalPeriod", "13").press("?OK");
    EXPECT_EQ(ui.message().text, "Fiscal period 13 does not exist.");
    ui.answer("&OK");
    EXPECT_FALSE(ui.finished());
    ui.type("?NewFiscalPeriod", "3").type("?NewDate", "03/10/2024").press("?OK");
    EXPECT_EQ(ui.message().title, "Process Complete");
    EXPECT_EQ(ui.message().text, "The transaction dates in the tagged batches have been modified");
    ui.answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(companyContents(), before);

    tag({1});
    auto tagged = TestDriver::start("DATECHANGELIMITS");
    tagged.type("?NewFiscalPeriod", "13").press("?OK");
    EXPECT_EQ(tagged.message().text, "Fiscal period 13 does not exist.");
    tagged.answer("&OK");
    // After a refusal the form can still be left, and it then reports a cancelled request, unlike
    // the run with nothing tagged.
    tagged.press("?Cancel");
    ASSERT_TRUE(tagged.finished());
    EXPECT_EQ(tagged.response(), RequestCancelled);
    EXPECT_EQ(companyContents(), before);
}

// Each save of the pass made to fail in turn: every entry and line stays where it was.
TEST_F(DateChangeLimitsTest, AFailedSaveAnywhereChangesNothing) {
    tag({1, 2});
    const auto before = companyContents();
    // Declared outside the two functions because the run sets it and both the check after a
    // failure and the end of the test read it.
    bool completed = false;
    const int failures = failEachWriteOf(
        [&] {
            // The form is opened anew for every run. March 10 lies in period 3, so no mismatch
            // question comes between OK and the result.
            auto ui = TestDriver::start("DATECHANGELIMITS");
            ui.type("?NewFiscalPeriod", "3").type("?NewDate", "03/10/2024").type("?NewJournalNumber", "0").press("?OK");
            completed = ui.message().title == "Process Complete";
            if (!completed) {
                EXPECT_NE(ui.message().text.find("No transaction dates were changed."), std::string::npos);
            }
            ui.answer("&OK");
            // A failed save leaves the form open, so it must be cancelled; after a success,
            // answering the message has already closed it.
            if (!completed) ui.press("?Cancel");
            EXPECT_TRUE(ui.finished());
        },
        [&] {
            EXPECT_FALSE(completed);
            EXPECT_EQ(companyContents(), before);
        });
    // Two tagged entries with two lines each make 2 + 4 = 6 records to save, and each must have
    // had its turn at failing.
    EXPECT_GE(failures, 6);
    EXPECT_TRUE(completed);
    EXPECT_EQ(placeOf(first)[0], "3 MAR24 3/10/2024 0");
}

TEST_F(DateChangeLimitsTest, F2OpensTheListsEnterMovesOnAndAnEmptyDateTakesToday) {
    tag({2});
    auto ui = TestDriver::start("DATECHANGELIMITS");
    ui.key("?NewFiscalPeriod", Key::F2);
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    // The list opens on the period in the field and runs from later periods to earlier ones, so
    // the row above 2 is 3.
    ui.pick("?Browse:1", ui.selectedRow("?Browse:1") - 1).press("?Select");  // the period after 2
    EXPECT_EQ(ui.text("?NewFiscalPeriod"), "3");
    ui.key("?NewDate", Key::F2);
    EXPECT_EQ(ui.dialog().calendar.title, "Select a Date");
    EXPECT_EQ(ui.dialog().calendar.date, makeDate(2, 20, 2024));
    ui.answerDate(makeDate(3, 12, 2024));
    EXPECT_EQ(ui.text("?NewDate"), "3/12/2024");

    ui.type("?NewDate", "");
    // An emptied date is not filled in at once: the test goes to the journal number and back with
    // the arrow keys, and finds today's date when the field has the focus again.
    ui.key("?NewJournalNumber", Key::Up).key(Key::Up);  // back over the calendar button to the empty date
    EXPECT_EQ(ui.focusedEquate(), "?NewDate");
    EXPECT_EQ(ui.text("?NewDate"), "2/20/2024");  // today's
    ui.type("?NewDate", "03/12/2024").key("?NewDate", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?Calendar");
    ui.key(Key::Down);
    EXPECT_EQ(ui.focusedEquate(), "?NewJournalNumber");
    // March 12 lies in period 3, so the single message to answer is the completion.
    ui.type("?NewJournalNumber", "9").press("?OK").answer("&OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(placeOf(second), (std::vector<std::string>(3, "3 MAR24 3/12/2024 9")));
}

}  // namespace
