// Windows of the batches and the ledger listings as a user meets them on the demo installation:
// the detail listing's form keeps its switches in its own order, and a listing's progress window
// shows its idle spinner beside Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/windows/headless_display.h"
#include "support/test_driver.h"
#include "tests/host/scripted_installation.h"

namespace {

using namespace qrv;

class ListingWindows : public test::ScriptedInstallation {};

// Each group of the detail listing's form, as `show` prints it: the controls in window order.
TEST_F(ListingWindows, TheDetailFormKeepsEachGroupsControlsInItsOrder) {
    ASSERT_EQ(run("start UPDATEGLDETAILLIMITS insert\nshow\ntab ?Sheet Jobs / Equipment\nshow\npress ?Cancel\nwait\n"),
              0)
        << transcript;
    struct Case {
        const char* group;
        const char* lines;  // a run of lines `show` prints
    };
    const Case cases[] = {
        {"journal information: the adjusting entries after the journal numbers",
         "  group ?JournalGroup \"Journal Information\"\n"
         "  prompt ?GLL:JournalType:Prompt \"Types\"\n"
         "  entry ?GLL:JournalType\n"
         "  check ?GLL:SELECTEDJOURNALS \"Select Journal Numbers:\" [ ]\n"
         "  prompt ?GLL:JOURNALFROM:Prompt \"From\" disabled\n"
         "  entry ?GLL:JOURNALFROM disabled\n"
         "  prompt ?GLL:JOURNALTO:Prompt \"To\" disabled\n"
         "  entry ?GLL:JOURNALTO disabled\n"
         "  check ?GLL:ADJUSTINGENTRIES \"Adjusting Entries Only\" [ ]\n"},
        {"jobs: \"No Jobs\" before \"Select Jobs:\"",
         "  group ?JobsGroup \"Jobs\"\n"
         "  check ?GLL:NOJOBS \"No Jobs\" [ ]\n"
         "  check ?GLL:SELECTEDJOBS \"Select Jobs:\" [ ]\n"
         "  prompt ?GLL:JobFrom:Prompt \"From Job\" disabled\n"},
        {"equipment: \"No Equip.\" before \"Select Equip.:\"",
         "  group ?EquipmentGroup \"Equipment\"\n"
         "  check ?GLL:NOEQUIPMENT \"No Equip.\" [ ]\n"
         "  check ?GLL:SELECTEDEQUIPMENT \"Select Equip.:\" [ ]\n"
         "  prompt ?GLL:EQFrom:Prompt \"From Eq ID\" disabled\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_TRUE(says(c.lines)) << c.lines << "\n" << transcript;
    }
}

// The transaction listing printed from its list: while the report works its progress window shows
// the spinner, with the bar, the texts and Cancel.
TEST_F(ListingWindows, TheProgressWindowShowsItsSpinner) {
    UiDriver::Options o;
    o.recordShown = true;
    auto ui = TestDriver::start("BROWSEGLTRANSLIMITS", o);
    ui.press("?Insert").type("?GLL:ReportTitle", "Spinner").press("?OK");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    ui.press("?Print");
    while (ui.showsMessage()) ui.answer(1);  // nothing posted yet: "Nothing to Print..."
    bool progressShown = false;
    for (const HeadlessDisplay::WindowShown& w : ui.shownOverTime()) {
        if (w.title != "Generating Report") continue;
        progressShown = true;
        EXPECT_EQ(w.text("?SPINNER:CTL"), "~spinner.gif");
        EXPECT_EQ(w.text("?Progress:Cancel"), "Cancel");
    }
    EXPECT_TRUE(progressShown) << "the report's progress window";
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
