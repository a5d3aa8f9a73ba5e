// A list over a file: rows, colours, reset fields and filters, locator, select mode, and its form.
#include <gtest/gtest.h>

#include "runtime/windows/browse.h"
#include "runtime/windows/browse_file_drop.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/form.h"
#include "support/test_driver.h"
#include "support/test_records.h"
#include "tests/runtime/windows/window_test_periods.h"

namespace {

using namespace qrv;
using qrvtest::FIS;
using qrvtest::PeriodRec;

int pageRows = 100;  // set before the list's thread starts

// The controls are made first, because M::Init looks them up by equate, and the variables bound to
// them stand above the window, so they outlive it. The request decides whether the procedure
// browses or selects, and its answer goes back through globalResponse().
void BrowsePeriods() {
    uint8_t showClosed = 1;
    Str<5> locator;
    View view(FIS);
    Window w("Fiscal Periods", {0, 0, 300, 200});
    w.list("?Browse", {8, 8, 280, 140}).columns({{"FP #", 20, "@n04"}, {"Description", 80}, {"Status", 20}});
    w.check("?ShowClosed", "Show Closed Periods", {}, showClosed);
    w.entry("?Locator", {}, locator);
    w.button("?Insert", "&Insert", {});
    w.button("?Change", "&Change", {});
    w.button("?Delete", "&Delete", {});
    w.button("?Select", "&Select", {});
    w.button("?Close", "Close", {});

    struct List : Browse {
        using Browse::Browse;
        // Colours a closed period as its row is queued. The base call goes first, so the styles
        // set here are the last written; each cell's style is replaced whole, and members not
        // named fall back to their defaults.
        void SetQueueRecord() override {
            Browse::SetQueueRecord();
            if (FIS.Status == "C")
                for (CellStyle& s : queueRow().styles) s = {.foreground = 32768, .selectedForeground = 65280};
        }
    };
    struct M : WindowManager {
        M(Window& w, View& view, uint8_t& showClosed) : WindowManager(w), view(view), showClosed(showClosed) {}
        View& view;
        uint8_t& showClosed;
        std::unique_ptr<List> list;
        // Order matters: the filter names ShowClosed, so the variable is bound to the view under
        // that name first, and page size, fields, order, locator and filter are in place before
        // list->Init(). A nonzero level from the base ends Init early, with no list made.
        int Init() override {
            if (int level = WindowManager::Init()) return level;
            Window& w = window();
            // Close means cancelled when a caller asked for a record, so that the caller can tell
            // a window closed from a row chosen.
            AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
            view.names().bindVar("ShowClosed", showClosed);
            list = std::make_unique<List>(*this, w.id("?Browse"), view, FIS);
            list->PageRows = pageRows;
            list->addField(FIS.FiscalPeriod, "@n04");
            list->addField(FIS.Description);
            list->addField(FIS.Status);
            list->addSortOrder("KEYPERIODDOWN");
            list->addLocator("FIS:FiscalPeriod", w.id("?Locator"));
            // With showClosed at 1 the first half is true for any record; at 0 a period passes
            // unless its status is C, which leaves just FEB 2024 of the three set up.
            list->setFilter("ShowClosed=1 OR FIS:Status<>'C'");
            list->addResetField(showClosed);
            list->setButtons({.insert = w.id("?Insert"),
                              .change = w.id("?Change"),
                              .remove = w.id("?Delete"),
                              .select = w.id("?Select")});
            list->Init();
            Open();
            return Level::GoOn;
        }
        using WindowManager::Run;
        // Runs the form for the insert, change and delete buttons. Request and response travel
        // through the globals, since UpdatePeriod takes no arguments. The using line above keeps
        // the Run without arguments visible to m.Run(), which this override would otherwise hide.
        int Run(int, int request) override {
            globalRequest() = request;
            qrvtest::UpdatePeriod();
            return globalResponse();
        }
    } m(w, view, showClosed);
    globalResponse() = m.Run();
}

class BrowseList : public qrvtest::RecordFilesTest {
protected:
    // pageRows is global and some tests lower it, so it is put back here. mine_ is cleared before
    // each insert, so no number is carried over and the periods become 1, 2 and 3 in this order.
    void SetUp() override {
        pageRows = 100;
        RecordFilesTest::SetUp();
        for (auto [description, status] : {std::pair{"Startup", "C"}, {"JAN 2024", "C"}, {"FEB 2024", "O"}}) {
            mine_ = PeriodRec{};
            mine_.Description = description;
            mine_.Status = status;
            ASSERT_EQ(access(mine_).tryInsert(), 0);
        }
    }
    void TearDown() override {
        releaseAccess(&mine_);
        RecordFilesTest::TearDown();
    }
    // The key is copied from FIS before the access to that buffer is released, so a test can check
    // the chosen row once the procedure has ended.
    static TestDriver startList(int32_t request = NoRequest) {
        return TestDriver::start(
            [] {
                BrowsePeriods();
                selected = FIS.FiscalPeriod;
                releaseAccess(&FIS);
            },
            request);
    }
    static inline int selected = 0;
    PeriodRec mine_;
};

TEST_F(BrowseList, ShowsTheRowsInTheOrdersDirectionWithTheirColours) {
    auto ui = startList();
    ASSERT_EQ(ui.rowCount("?Browse"), 3);
    EXPECT_EQ(ui.row("?Browse", 1), (std::vector<std::string>{"0003", "FEB 2024", "O"}));
    EXPECT_EQ(ui.cell("?Browse", 3, 2), "Startup");
    EXPECT_EQ(ui.control("?Browse").model()->cellStyle(2, 1).foreground, 32768);
    EXPECT_EQ(ui.control("?Browse").model()->cellStyle(1, 1).foreground, kOwnColour);
    EXPECT_FALSE(ui.visible("?Select"));  // not selecting
}

// Two of the three rows are read at first. Down from row 1 lands on row 2, the last one held, and
// that alone brings in the page with the third.
TEST_F(BrowseList, ReadsAPageAtATimeAsTheHighlightReachesTheLastRow) {
    pageRows = 2;
    auto ui = startList();
    EXPECT_EQ(ui.rowCount("?Browse"), 2);
    ui.pick("?Browse", 1).key(Key::Down);
    EXPECT_EQ(ui.rowCount("?Browse"), 3);
    ui.key(Key::End);
    EXPECT_EQ(ui.selectedRow("?Browse"), 3);
    EXPECT_EQ(ui.cell("?Browse", 3, 2), "Startup");
}

// With one row to a page the list opens holding period 3 alone, so finding period 1 means going to
// the file, not searching the rows held.
TEST_F(BrowseList, TheLocatorAndAChangedRecordAreFoundOnPagesNotYetRead) {
    pageRows = 1;
    auto ui = startList();
    auto highlighted = [&] { return ui.cell("?Browse", ui.selectedRow("?Browse"), 2); };
    ui.type("?Locator", "1");
    EXPECT_EQ(highlighted(), "Startup");
    ui.press("?Change").type("?FIS:Description", "Opening").press("?OK");
    EXPECT_EQ(highlighted(), "Opening");  // re-read at the record
    ui.key("?Browse", Key::Home);
    EXPECT_EQ(highlighted(), "FEB 2024");
}

TEST_F(BrowseList, ThePopupMenuOffersTheListsButtonsAndDoesWhatTheyDo) {
    auto ui = startList();
    ui.pick("?Browse", 2).click("?Browse", Key::MouseRight);
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"&Insert", "&Change", "&Delete"}));  // Select is hidden
    ui.choosePopup("Change");
    EXPECT_EQ(ui.title(), "Update a Period");
    EXPECT_EQ(ui.text("?FIS:Description"), "JAN 2024");
    ui.press("?Cancel");
    EXPECT_FALSE(ui.showsPopup());
}

TEST_F(BrowseList, AResetFieldInTheFilterReReadsTheList) {
    auto ui = startList();
    ui.check("?ShowClosed", false);
    EXPECT_EQ(ui.rowCount("?Browse"), 1);
    ui.check("?ShowClosed", true);
    EXPECT_EQ(ui.rowCount("?Browse"), 3);
}

// "After" follows the list's own order. As that is descending, 9 stops at period 3 on row 1, the
// first not above it; in an ascending order nothing would lie at or after 9.
TEST_F(BrowseList, TheLocatorFindsTheFirstRowAtOrAfterWhatWasTyped) {
    auto ui = startList();
    ui.type("?Locator", "2");
    EXPECT_EQ(ui.selectedRow("?Browse"), 2);  // descending: period 2 is the second row
    ui.type("?Locator", "9");
    EXPECT_EQ(ui.selectedRow("?Browse"), 1);

    // The search for 9 left the highlight on row 1, so reaching row 2 shows that text sent
    // straight to the list is searched for as well.
    Event typedOnTheList;  // a user typing while the list has the focus
    typedOnTheList.code = Ev::Accepted;
    typedOnTheList.control = ui.window().id("?Browse");
    typedOnTheList.input = "2";
    ui.post(typedOnTheList);
    EXPECT_EQ(ui.selectedRow("?Browse"), 2);
}

TEST_F(BrowseList, InSelectModeADoubleClickEndsWithTheRowInTheBuffer) {
    auto ui = startList(SelectRecord);
    EXPECT_TRUE(ui.visible("?Select"));
    ui.doubleClick("?Browse", 2);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    EXPECT_EQ(selected, 2);

    auto again = startList(SelectRecord);
    again.pick("?Browse", 3).press("?Close");
    EXPECT_EQ(again.response(), RequestCancelled);
}

// Each step builds on the rows the last one left. The insert takes number 4 and goes on top,
// giving 4, 3, 2, 1. Row 3 is then period 2, whose form is cancelled, and row 4 is period 1;
// deleting that leaves JAN 24 last, on row 3.
TEST_F(BrowseList, TheButtonsRunTheFormAndTheListShowsTheResult) {
    auto ui = startList();
    ui.pick("?Browse", 2).press("?Change");
    EXPECT_EQ(ui.title(), "Update a Period");
    EXPECT_EQ(ui.text("?FIS:Description"), "JAN 2024");
    ui.type("?FIS:Description", "JAN 24").press("?OK");
    EXPECT_EQ(ui.title(), "Fiscal Periods");
    EXPECT_EQ(ui.cell("?Browse", 2, 2), "JAN 24");
    EXPECT_EQ(ui.selectedRow("?Browse"), 2);

    ui.press("?Insert").type("?FIS:Description", "MAR 2024").press("?OK");
    EXPECT_EQ(ui.rowCount("?Browse"), 4);
    EXPECT_EQ(ui.selectedRow("?Browse"), 1);  // the new period, at the top
    EXPECT_EQ(ui.cell("?Browse", 1, 1), "0004");

    ui.pick("?Browse", 3).doubleClick("?Browse", 3);  // a double click changes
    EXPECT_EQ(ui.title(), "Update a Period");
    ui.press("?Cancel");

    ui.pick("?Browse", 4).press("?Delete");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("&OK");
    EXPECT_EQ(ui.rowCount("?Browse"), 3);
    EXPECT_EQ(ui.cell("?Browse", 3, 2), "JAN 24");
}

uint16_t chosenPeriod = 0;
std::string bufferAfterLoad;

void PickPeriod() {
    uint16_t period = 0;
    View view(FIS);
    Window w("Pick a Period");
    w.dropList("?Period", {}, period);
    w.button("?OK", "OK", {});
    struct M : WindowManager {
        M(Window& w, View& v)
            : WindowManager(w), v(v), drop(*this, w.id("?Period"), v, FIS, FIS.Description, FIS.FiscalPeriod) {}
        View& v;
        FileDrop drop;
        // The view's order is set before drop.Init() reads the rows. The marker put in
        // FIS.Description just before is read back just after, which shows whether loading the
        // list leaves the record buffer as it was.
        int Init() override {
            WindowManager::Init();
            v.setOrder("KEYPERIOD");
            FIS.Description = "in the buffer";
            drop.Init();
            bufferAfterLoad = FIS.Description.str();
            AddItem(window().id("?OK"), RequestCompleted);
            return Level::GoOn;
        }
    } m(w, view);
    m.Run();
    chosenPeriod = period;
}

TEST_F(BrowseList, AFileDropListShowsOneFieldAndStoresAnother) {
    auto ui = TestDriver::start([] {
        PickPeriod();
        releaseAccess(&FIS);
    });
    EXPECT_EQ(ui.control("?Period").itemTexts(), (std::vector<std::string>{"Startup", "JAN 2024", "FEB 2024"}));
    EXPECT_EQ(bufferAfterLoad, "in the buffer");
    ui.choose("?Period", "FEB 2024");
    EXPECT_EQ(ui.text("?Period"), "FEB 2024");
    ui.press("?OK");
    EXPECT_EQ(chosenPeriod, 3);
}

// Lines of groups: a list limited to one group adds its lines to that group.
struct LineRec {
    int32_t GroupID = 0;
    uint16_t LineNo = 0;
    Str<20> Text;
    static const RecordDesc& descriptor() {
        static const RecordDesc d(
            "LINES", "LIN", Store::Company,
            {QRV_FIELD(LineRec, GroupID, 1, 0), QRV_FIELD(LineRec, LineNo, 2, 4), QRV_FIELD(LineRec, Text, 3, 6)},
            {{"KEYGROUPLINE", {"GroupID", "LineNo"}, Key::Unique | Key::AutoNumber}});
        return d;
    }
};
thread_local LineRec LIN;

void UpdateLine() {
    Window w("Line");
    w.entry("?LIN:Text", {}, LIN.Text);
    w.button("?OK", "OK", {});
    struct M : Form {
        using Form::Form;
        // Any result of PrimeUpdate other than GoOn is turned into DealtWith, so Init reports GoOn
        // only when the record is ready for the form.
        int Init() override {
            Form::Init();
            OkControl = window().id("?OK");
            return PrimeUpdate() == Level::GoOn ? Level::GoOn : Level::DealtWith;
        }
    } m(w, access(LIN));
    globalResponse() = m.Run();
}

void BrowseGroupLines(int32_t group) {
    View view(LIN);
    Window w("Lines");
    w.list("?Lines", {}).columns({{"Line"}, {"Text"}});
    w.button("?Insert", "&Insert", {});
    struct M : WindowManager {
        M(Window& w, View& view, int32_t group)
            : WindowManager(w), list(*this, w.id("?Lines"), view, LIN), group(group) {}
        Browse list;
        int32_t group;
        int Init() override {
            WindowManager::Init();
            list.addField(LIN.LineNo);
            list.addField(LIN.Text);
            list.addSortOrder("KEYGROUPLINE");
            // Limits the list to one value of GroupID, the first field of KEYGROUPLINE. Records
            // inserted from the list get the same value, though the form has no entry for it.
            list.addRange(group);
            list.setButtons({.insert = window().id("?Insert")});
            list.Init();
            return Level::GoOn;
        }
        using WindowManager::Run;
        int Run(int, int request) override {
            globalRequest() = request;
            UpdateLine();
            return globalResponse();
        }
    } m(w, view, group);
    m.Run();
}

// "a other" would sort between "a" and "b", so it would show up in either direction if ordering by
// a column lost the range.
TEST_F(BrowseList, AColumnHeaderOrdersOnlyTheRowsOfTheListsRange) {
    for (auto [group, text] : {std::pair{5, "b"}, {7, "a other"}, {5, "c"}, {5, "a"}}) {
        LineRec line;
        line.GroupID = group;
        line.Text = text;
        ASSERT_EQ(access(line).tryInsert(), 0);
        releaseAccess(&line);
    }
    auto ui = TestDriver::start([] {
        BrowseGroupLines(5);
        releaseAccess(&LIN);
    });
    auto texts = [&] {
        std::vector<std::string> out;
        for (int r = 1; r <= ui.rowCount("?Lines"); ++r) out.push_back(ui.cell("?Lines", r, 2));
        return out;
    };
    ui.clickHeader("?Lines", 2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"a", "b", "c"}));
    ui.clickHeader("?Lines", 2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"c", "b", "a"}));
    ui.closeWindow();
}

TEST_F(BrowseList, AListLimitedToAGroupAddsItsRecordsToThatGroup) {
    LineRec other;
    other.GroupID = 7;
    other.Text = "another group";
    ASSERT_EQ(access(other).tryInsert(), 0);
    auto ui = TestDriver::start([] {
        BrowseGroupLines(5);
        releaseAccess(&LIN);
    });
    EXPECT_EQ(ui.rowCount("?Lines"), 0);
    ui.press("?Insert").type("?LIN:Text", "first").press("?OK");
    ui.press("?Insert").type("?LIN:Text", "second").press("?OK");
    EXPECT_EQ(ui.row("?Lines", 2), (std::vector<std::string>{"2", "second"}));
    ui.closeWindow();

    other = LineRec{};
    other.GroupID = 5;
    other.LineNo = 2;
    EXPECT_EQ(access(other).tryFetch("KEYGROUPLINE"), 0);
    EXPECT_EQ(other.Text, "second");
    releaseAccess(&other);
}

}  // namespace
