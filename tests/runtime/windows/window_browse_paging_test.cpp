// A list over a file of thousands of records reads only the pages a user looks at: Home and End,
// paging on and back, the locator and a column header's order, with the rows read counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "runtime/windows/browse.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/transaction.h"
#include "support/test_driver.h"
#include "support/test_records.h"

namespace {

using namespace qrv;
using qrvtest::ItemRecord;

constexpr int kItems = 3000;
thread_local ItemRecord ITM;
const View* openView = nullptr;  // the list's view while the procedure runs (the driver runs in lockstep)
std::string startOn;  // the code the list opens on; "" for none
bool inRecordOrder = false;  // the list's order: record order, or by code with a locator

std::string code(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "C%04d", n);
    return text;
}

void BrowseItems() {
    Str<12> locator;
    View view(ITM);
    Window w("Items", {0, 0, 300, 160});
    w.entry("?Locator", {8, 4, 60, 10}, locator);
    w.list("?Items", {8, 18, 280, 100}).columns({{"Code", 40}, {"Name", 80}});  // ten rows a page
    w.button("?SendTo", "Send To", {8, 130, 40, 14});
    w.button("?Close", "Close", {250, 130, 40, 14});
    struct M : WindowManager {
        M(Window& w, View& view) : WindowManager(w), list(*this, w.id("?Items"), view, ITM) {}
        Browse list;
        int Init() override {
            WindowManager::Init();
            Window& w = window();
            AddItem(w.id("?Close"), RequestCompleted);
            ITM = ItemRecord{};
            ITM.Code = startOn;
            list.addField(ITM.Code);
            list.addField(ITM.Name);
            list.addSortOrder(inRecordOrder ? "" : "KEYCODE");
            if (!inRecordOrder) list.addLocator("ITM:Code", w.id("?Locator"));
            list.setButtons({.sendTo = w.id("?SendTo")});
            list.Init();
            return Level::GoOn;
        }
    } m(w, view);
    openView = &view;
    m.Run();
    openView = nullptr;
    releaseAccess(&ITM);
}

class BrowsePaging : public qrvtest::RecordFilesTest {
protected:
    void SetUp() override {
        RecordFilesTest::SetUp();
        ItemRecord& rec = item();
        Transaction t({&ItemRecord::descriptor()});
        for (int n = 1; n <= kItems; ++n) {
            rec = ItemRecord{};
            rec.Code = code(n);
            rec.Name = "N" + std::to_string(10000 - n);  // names run the other way
            ASSERT_EQ(access(rec).tryInsert(), 0);
        }
        ASSERT_EQ(t.commit(), 0);
        startOn.clear();
        inRecordOrder = false;
    }
    static TestDriver open() { return TestDriver::start(BrowseItems); }
    // The rows the list's view has read since the last call.
    uint64_t rowsRead() {
        uint64_t total = openView->rowsRead(), read = total - counted_;
        counted_ = total;
        return read;
    }
    static std::string highlightedCode(TestDriver& ui) { return ui.cell("?Items", ui.selectedRow("?Items"), 1); }
    uint64_t counted_ = 0;
};

TEST_F(BrowsePaging, HomeAndEndShowTheFirstAndLastRecordReadingOnlyAPage) {
    for (auto [home, end] : {std::pair{Key::Home, Key::End}, {Key::Ctrl + Key::Home, Key::Ctrl + Key::End}}) {
        counted_ = 0;
        auto ui = open();
        EXPECT_EQ(ui.cell("?Items", 1, 1), "C0001");
        EXPECT_LE(rowsRead(), 100u);

        ui.key("?Items", end);
        EXPECT_EQ(highlightedCode(ui), "C3000");
        EXPECT_EQ(ui.selectedRow("?Items"), ui.rowCount("?Items"));
        EXPECT_EQ(ui.rowCount("?Items"), 100);
        EXPECT_LE(rowsRead(), 100u);

        ui.key("?Items", home);
        EXPECT_EQ(ui.selectedRow("?Items"), 1);
        EXPECT_EQ(highlightedCode(ui), "C0001");
        EXPECT_LE(rowsRead(), 100u);
        ui.press("?Close");
    }
}

TEST_F(BrowsePaging, PagingDownFromTheLastRowHeldReadsOnAndTheListHoldsFivePagesAtMost) {
    auto ui = open();
    ui.pick("?Items", 99).key(Key::Down);  // onto the last row held
    EXPECT_EQ(highlightedCode(ui), "C0100");
    ui.key(Key::PgDn);
    EXPECT_EQ(highlightedCode(ui), "C0110");
    EXPECT_LE(rowsRead(), 200u);

    for (int page = 0; page < 8; ++page) ui.pick("?Items", ui.rowCount("?Items"));
    EXPECT_EQ(ui.rowCount("?Items"), 500);
    EXPECT_EQ(highlightedCode(ui), "C0900");
    EXPECT_EQ(ui.cell("?Items", 1, 1), "C0501");  // the rows far above went
    EXPECT_LE(rowsRead(), 800u);
    ui.key(Key::Home);
    EXPECT_EQ(highlightedCode(ui), "C0001");
}

TEST_F(BrowsePaging, PagingUpFromTheFirstRowOfAListOpenedOnItsLastRecordReadsBack) {
    startOn = code(kItems);
    auto ui = open();
    EXPECT_EQ(highlightedCode(ui), "C3000");
    EXPECT_EQ(ui.rowCount("?Items"), 100);  // the page up to the record
    for (int press = 0; press < 10; ++press) ui.key("?Items", Key::PgUp);
    EXPECT_EQ(highlightedCode(ui), "C2901");  // the page's first row, with the page before read
    EXPECT_EQ(ui.rowCount("?Items"), 200);
    ui.key(Key::PgUp);
    EXPECT_EQ(highlightedCode(ui), "C2891");
    ui.key(Key::Up);
    EXPECT_EQ(highlightedCode(ui), "C2890");
    EXPECT_LE(rowsRead(), 300u);

    const ListModel& rows = *ui.control("?Items").model();  // stripes stay every second row
    int r = ui.selectedRow("?Items");
    EXPECT_NE(rows.cellStyle(r, 1).background, rows.cellStyle(r + 1, 1).background);
    EXPECT_NE(rows.cellStyle(100, 1).background, rows.cellStyle(101, 1).background);
}

TEST_F(BrowsePaging, TheLocatorGoesToItsRecordByKey) {
    auto ui = open();
    rowsRead();
    struct Case {
        const char* typed;
        const char* found;
    };
    for (Case c : {Case{"C2500", "C2500"}, {"c0042", "C0042"}, {"C25", "C2500"}, {"C29995", "C3000"}, {"D", "C3000"}}) {
        ui.type("?Locator", c.typed);
        EXPECT_EQ(highlightedCode(ui), c.found) << c.typed;
        EXPECT_LE(rowsRead(), 201u) << c.typed;  // the record, its page and the page before
    }
    ui.key("?Items", Key::Home).type("?Locator", "C0005");
    EXPECT_EQ(ui.selectedRow("?Items"), 5);  // among the rows held: the list stays as it is
}

TEST_F(BrowsePaging, AColumnHeaderOrderKeepsTheRecordHighlightedFromTheEnd) {
    for (bool recordOrder : {false, true}) {
        inRecordOrder = recordOrder;
        counted_ = 0;
        auto ui = open();
        ui.key("?Items", Key::End);
        rowsRead();
        ui.clickHeader("?Items", 2);  // by name: C3000 has the first name
        EXPECT_EQ(highlightedCode(ui), "C3000");
        EXPECT_EQ(ui.cell("?Items", 1, 2), "N7000");
        ui.clickHeader("?Items", 2);  // names downwards: C3000 comes last
        EXPECT_EQ(highlightedCode(ui), "C3000");
        EXPECT_EQ(ui.selectedRow("?Items"), ui.rowCount("?Items"));
        ui.clickHeader("?Items", 2);  // the list's own order
        EXPECT_EQ(highlightedCode(ui), "C3000");
        EXPECT_EQ(ui.selectedRow("?Items"), ui.rowCount("?Items"));
        EXPECT_LE(rowsRead(), 450u);
        ui.key("?Items", Key::Home);
        EXPECT_EQ(highlightedCode(ui), "C0001");
        ui.press("?Close");
    }
}

TEST_F(BrowsePaging, SendToSendsTheWholeListWhereverTheListStands) {
    auto ui = open();
    ui.key("?Items", Key::End).press("?SendTo");
    ui.choosePopup("Clipboard");
    std::string text = ui.display().clipboard();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kItems + 2);  // the header, the headings, the rows
    EXPECT_EQ(text.substr(0, 27), "Items\nCode\tName\nC0001\tN9999");
    EXPECT_EQ(highlightedCode(ui), "C3000");
}

}  // namespace
