// The multi-company designer driven as a user drives it: the entry, the format list, the companies of
// a format (buttons, double-clicks, drag and drop, the removal that asks), and the line items built,
// placed, moved and deleted through the line-item form. After every step the model keeps its rules;
// what a user cancels writes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger/multicompany_model_check.h"
#include "multicompany/gathering_state.h"
#include "multicompany/mc_designer_procedures.h"
#include "multicompany/multicompany_model.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "support/test_driver.h"
#include "tests/multicompany/company_group.h"

namespace {

using namespace qrv;
using qrvtest::GroupCompany;

const GroupCompany kOps{"OPS",
                        "Operating Co.",
                        1,
                        2026,
                        12,
                        "3200",
                        {{"1000", "Cash", "C"}, {"3200", "Current Earnings"}, {"4000", "Contract Revenue", "S"}}};
const GroupCompany kEqp{"EQP",
                        "Equipment Co.",
                        7,
                        2025,
                        12,
                        "3900",
                        {{"1000", "Cash", "C"}, {"3900", "Current Earnings"}, {"4000", "Rental Income", "S"}}};
const GroupCompany kProp{"PROP", "Property Co.", 1, 2026, 12, "3200", {{"1000", "Cash", "C"}}};

constexpr uint16_t kFormat = 2;

class McDesigner : public ::testing::Test {
protected:
    void SetUp() override {
        GatheringState::instance().clear();
        MULTIPLESTATEMENTS = 1;
    }
    void TearDown() override {
        GatheringState::instance().awaitFinished();
        MULTIPLESTATEMENTS = 0;
        expectModelHolds();
    }

    static void expectModelHolds() { EXPECT_EQ(multiCompanyModelBreaches(), std::vector<std::string>{}); }

    static void storeFormat(uint16_t id, const char* title) { qrvtest::storeMultiCompanyFormat(id, title); }

    static std::vector<std::string> column(const TestDriver& ui, const char* list, int col = 1) {
        std::vector<std::string> out;
        for (int r = 1; r <= ui.rowCount(list); ++r) out.push_back(ui.cell(list, r, col));
        return out;
    }

    // "OPS" ... : the companies the format takes in, in file order.
    static std::vector<std::string> companiesOf(uint16_t format) {
        std::vector<std::string> out;
        LocalRecord<GLCCOMPRecord> c;
        c.file().setRecordOrder();
        while (c.file().tryNext() == 0)
            if (c.rec.StatementID == format) out.push_back(clip(c.rec.COMPANYID.str()));
        return out;
    }

    // "M Cash" ... : the format's items in print order.
    static std::vector<std::string> itemsOf(uint16_t format) {
        std::vector<std::string> out;
        LocalRecord<GLCGROUPRecord> g;
        g.file().set("KeySortID");
        while (g.file().tryNext() == 0)
            if (g.rec.StatementID == format)
                out.push_back(clip(g.rec.TYPE.str()) + " " + clip(g.rec.Description.str()));
        return out;
    }

    // "A OPS 1000", "I 7": the item's members in key order.
    static std::vector<std::string> membersOf(const std::string& description) {
        LocalRecord<GLCGROUPRecord> g;
        g.file().setRecordOrder();
        while (g.file().tryNext() == 0 && clip(g.rec.Description.str()) != description) {}
        std::vector<std::string> out;
        LocalRecord<GLCGMEMRecord> m;
        m.file().setRecordOrder();
        while (m.file().tryNext() == 0) {
            if (m.rec.GROUPID != g.rec.GROUPID) continue;
            out.push_back(clip(m.rec.TYPE.str()) == "A"
                              ? "A " + clip(m.rec.MEMBERCOMPANY.str()) + " " + clip(m.rec.MemberAccount.str())
                              : "I " + std::to_string(m.rec.MemberGroup));
        }
        return out;
    }

    template <class R>
    static size_t rowsIn() {
        size_t n = 0;
        LocalRecord<R> r;
        r.file().setRecordOrder();
        while (r.file().tryNext() == 0) ++n;
        return n;
    }

    // The row of a list whose first column begins with `text` and whose second is `company`.
    static int rowOf(const TestDriver& ui, const char* list, const std::string& text, const std::string& company) {
        for (int r = 1; r <= ui.rowCount(list); ++r)
            if (ui.cell(list, r, 1).starts_with(text) && ui.cell(list, r, 2) == company) return r;
        ADD_FAILURE() << text << " of " << company << " is not in " << list;
        return 1;
    }
    static void addAccount(TestDriver& ui, const std::string& account, const std::string& company) {
        ui.pick("?AccountList", rowOf(ui, "?AccountList", account + " - ", company)).press("?AddAccount");
    }

    // The format form on format 2, from the list.
    static TestDriver openFormat() {
        auto ui = TestDriver::start(BrowseMCGLStmt);
        ui.pick("?Browse:1", 1).press("?Change");
        return ui;
    }

    // The line-item form from the design tab's Insert: the kind, then what it needs.
    static void insertItem(TestDriver& ui, const char* kind, const char* description, std::vector<int> accountRows = {},
                           std::vector<int> itemRows = {}) {
        ui.press("?Insert");
        ui.choose("?GLCG:TYPE", kind);
        const std::string k = kind;
        if (k == "&Heading") ui.type("?GLCG:Description", description).choose("?GLCG:HEADINGTYPE", "Left");
        if (k == "&Master Account") ui.type("?GLCG:Description:2", description);
        if (k == "&Total") ui.type("?GLCG:Description:3", description);
        for (int row : accountRows) ui.pick("?AccountList", row).press("?AddAccount");
        for (int row : itemRows) ui.pick("?ItemList", row).press("?AddItem");
        ui.press("?OK");
    }

    // Runs SQL on the printing company's database through a connection of the test's own.
    void sql(const std::string& text) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((group.folderOf("OPS") + "/" + kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    qrvtest::CompanyGroup group{{kOps, kEqp, kProp}};
};

TEST_F(McDesigner, TheEntryStoresTheFirstFormatThenOpensItForChanging) {
    MULTIPLESTATEMENTS = 0;
    {
        auto ui = TestDriver::start("DESIGNMULTICOMPANYFINANCIALS");
        EXPECT_EQ(ui.title(), "Adding a Statement");
        EXPECT_EQ(ui.text("?GLS:Description"), "Multi-Company Financial Statement");
        ui.press("?Cancel");  // the stored format stays: the design made in the form is on it
        EXPECT_TRUE(ui.finished());
    }
    LocalRecord<GLSTMTRecord> s;
    s.file().setRecordOrder();
    ASSERT_EQ(s.file().tryNext(), 0);
    EXPECT_EQ(clip(s.rec.Description.str()), "Multi-Company Financial Statement");
    EXPECT_EQ(s.rec.MultiCompany, 1);
    auto again = TestDriver::start("DESIGNMULTICOMPANYFINANCIALS");
    EXPECT_EQ(again.title(), "Changing a Statement");
    again.type("?GLS:Description", "Group Statement").press("?OK");
    EXPECT_TRUE(again.finished());
    EXPECT_EQ(rowsIn<GLSTMTRecord>(), 1u);
    ASSERT_EQ(s.file().tryFetch("KEYSTATEMENTID"), 0);
    EXPECT_EQ(clip(s.rec.Description.str()), "Group Statement");
}

TEST_F(McDesigner, CompaniesGoInAndOutByButtonDoubleClickAndDragging) {
    storeFormat(kFormat, "Group");
    auto ui = openFormat();
    EXPECT_EQ(ui.title(), "Changing a Statement");
    EXPECT_EQ(column(ui, "?AvailableList"), (std::vector<std::string>{"EQP", "OPS", "PROP"}));
    EXPECT_EQ(column(ui, "?AvailableList", 2),
              (std::vector<std::string>{"Equipment Co.", "Operating Co.", "Property Co."}));
    ui.pick("?AvailableList", 2).press("?AddCompany");  // OPS
    ui.doubleClick("?AvailableList", 1);  // EQP
    ui.dragAndDrop("?AvailableList", 1, "?IncludedList", 1);  // PROP
    EXPECT_EQ(companiesOf(kFormat), (std::vector<std::string>{"OPS", "EQP", "PROP"}));
    EXPECT_EQ(column(ui, "?IncludedList", 2),
              (std::vector<std::string>{"Operating Co.", "Equipment Co.", "Property Co."}));
    EXPECT_EQ(ui.rowCount("?AvailableList"), 0);
    // none of their accounts is used: they go without a question, and come back in id order
    ui.dragAndDrop("?IncludedList", 1, "?AvailableList", 1);  // OPS
    ui.doubleClick("?IncludedList", 2);  // PROP
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(companiesOf(kFormat), (std::vector<std::string>{"EQP"}));
    EXPECT_EQ(column(ui, "?AvailableList"), (std::vector<std::string>{"OPS", "PROP"}));
    ui.press("?OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(McDesigner, RemovingACompanyWhoseAccountsAreUsedAsksAndTakesThemWithIt) {
    storeFormat(kFormat, "Group");
    for (const char* c : {"OPS", "EQP"}) ASSERT_TRUE(addCompanyToFormat(kFormat, c).ok());
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    insertItem(ui, "&Master Account", "Cash", {1, 1});  // both companies' 1000
    insertItem(ui, "&Master Account", "Revenue", {});  // refused: no account
    EXPECT_EQ(ui.message().title, "Account(s) Not Specified");
    ui.answer("&OK");
    addAccount(ui, "4000", "OPS");
    ui.press("?OK");
    EXPECT_EQ(itemsOf(kFormat), (std::vector<std::string>{"M Cash", "M Revenue"}));
    EXPECT_EQ(membersOf("Revenue").size(), 1u);
    expectModelHolds();

    ui.chooseTab("?Tab:Companies");
    const int opsRow = column(ui, "?IncludedList")[0] == "OPS" ? 1 : 2;
    ui.pick("?IncludedList", opsRow).press("?RemoveCompany");
    EXPECT_EQ(ui.message().title, "Confirm Company Removal");
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&No", "&Yes"}));  // No first, and the default
    EXPECT_EQ(ui.message().defaultButton, 1);
    ui.answer("&No");
    EXPECT_EQ(companiesOf(kFormat), (std::vector<std::string>{"OPS", "EQP"}));
    ui.pick("?IncludedList", opsRow).press("?RemoveCompany").answer("&Yes");
    EXPECT_EQ(companiesOf(kFormat), (std::vector<std::string>{"EQP"}));
    // the master of OPS's account alone goes; the one holding EQP's account stays with it
    EXPECT_EQ(itemsOf(kFormat), (std::vector<std::string>{"M Cash"}));
    EXPECT_EQ(membersOf("Cash"), (std::vector<std::string>{"A EQP 1000"}));
    expectModelHolds();
    ui.press("?OK").press("?Close");
}

TEST_F(McDesigner, LineItemsAreBuiltPlacedMovedAndDeletedOnTheDesignTab) {
    storeFormat(kFormat, "Group");
    storeFormat(3, "Other");
    for (const char* c : {"OPS", "EQP"}) ASSERT_TRUE(addCompanyToFormat(kFormat, c).ok());
    ASSERT_TRUE(addCompanyToFormat(3, "OPS").ok());
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    // Enter moves from field to field in the item's form; it does not press OK
    ui.press("?Insert").choose("?GLCG:TYPE", "&Heading").focus("?GLCG:Description").key(Key::Enter);
    EXPECT_EQ(ui.title(), "Adding a Multi-Company Statement Item  (New)");
    EXPECT_NE(ui.focusedEquate(), "?GLCG:Description");
    ui.press("?Cancel");
    insertItem(ui, "&Heading", "Assets");
    // a single account takes one account, and its description and number when stored
    ui.press("?Insert").choose("?GLCG:TYPE", "&Single Account");
    const std::vector<std::string> offered = column(ui, "?AccountList");
    EXPECT_EQ(offered.size(), 6u);
    EXPECT_EQ(offered[0], "1000 - Cash");
    addAccount(ui, "1000", "OPS");
    ui.pick("?AccountList", 1).press("?AddAccount");
    EXPECT_EQ(ui.message().title, "Adding Account Not Allowed");
    ui.answer("&OK");
    EXPECT_EQ(column(ui, "?IncludedList", 2), (std::vector<std::string>{"OPS"}));
    ui.press("?OK");
    insertItem(ui, "&Master Account", "Other Cash", {1});  // EQP 1000: OPS 1000 is no longer offered
    ui.press("?Insert").choose("?GLCG:TYPE", "&Total").press("?OK");
    EXPECT_EQ(ui.message().title, "Item(s) Not Specified");
    ui.answer("&OK");
    // a total is offered the items that are not headings and not yet in a total, in two columns
    // without headings under "Available Line Items"; its description entry has no prompt
    EXPECT_EQ(column(ui, "?ItemList"), (std::vector<std::string>{"Cash", "Other Cash"}));
    EXPECT_EQ(column(ui, "?ItemList", 2), (std::vector<std::string>{"(A 1000)", "(M )"}));
    std::vector<std::string> headings;
    for (const ListColumn& c : ui.control("?ItemList").listColumns()) headings.push_back(c.header);
    EXPECT_EQ(headings, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(ui.visible("?ItemList:Prompt"));
    EXPECT_EQ(ui.text("?ItemList:Prompt"), "Available Line Items");
    for (const char* prompt : {"?GLCG:Description:Prompt", "?GLCG:Description:2:Prompt", "?GLCG:Description:3:Prompt"})
        EXPECT_EQ(ui.window().find(prompt), nullptr) << prompt;
    ui.type("?GLCG:Description:3", "Total Cash");
    ui.pick("?ItemList", 1).press("?AddItem").pick("?ItemList", 1).press("?AddItem").press("?OK");
    EXPECT_EQ(column(ui, "?Browse:1"),
              (std::vector<std::string>{"Assets", "    Cash", "    Other Cash", "Total Cash"}));
    EXPECT_EQ(column(ui, "?Browse:1", 2),
              (std::vector<std::string>{"Left Heading", "Single Account", "Master Account", "Total"}));
    expectModelHolds();

    // a format's own account is not offered again; another format's use of it does not matter
    qrvtest::addSingleAccountItem(3, "Cash", "OPS", "4000");

    // a new item lands right after the highlighted one, and is highlighted
    ui.pick("?Browse:1", 1);
    insertItem(ui, "&Heading", "Current Assets");
    EXPECT_EQ(column(ui, "?Browse:1")[1], "Current Assets");
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 2);
    ui.press("?MoveDown");
    EXPECT_EQ(column(ui, "?Browse:1")[2], "Current Assets");
    ui.key("?Browse:1", Key::Ctrl + Key::Up);
    EXPECT_EQ(column(ui, "?Browse:1")[1], "Current Assets");
    ui.press("?MoveBottom");
    EXPECT_EQ(itemsOf(kFormat).back(), "H Current Assets");
    ui.press("?MoveTop");
    EXPECT_EQ(itemsOf(kFormat).front(), "H Current Assets");
    ui.press("?MoveUp");  // the first of the whole file stays first, and nothing is said
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(itemsOf(kFormat).front(), "H Current Assets");
    EXPECT_EQ(itemsOf(3), (std::vector<std::string>{"S Cash"}));
    expectModelHolds();

    // deleting a member item asks; the total's member naming it stays until the total's form opens
    ui.pick("?Browse:1", 3).press("?Delete");  // Cash
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("&No");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 5);
    ui.press("?Delete").answer("&Yes");
    EXPECT_EQ(itemsOf(kFormat),
              (std::vector<std::string>{"H Current Assets", "H Assets", "M Other Cash", "T Total Cash"}));
    EXPECT_EQ(membersOf("Total Cash").size(), 2u);
    expectModelHolds();
    ui.pick("?Browse:1", 4).press("?Change");
    EXPECT_EQ(column(ui, "?IncludedList"), std::vector<std::string>{"Other Cash"});
    ui.press("?Cancel");
    EXPECT_EQ(membersOf("Total Cash").size(), 1u);
    ui.press("?OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// A company's removal deletes the account lines it empties but never a total: the total's members
// naming them stay until its form is opened. A new item that then takes a deleted item's number is
// counted in no total.
TEST_F(McDesigner, ACompanysRemovalLeavesTheTotalsMembersUntilTheTotalIsOpened) {
    storeFormat(kFormat, "Group");
    for (const char* c : {"OPS", "EQP"}) ASSERT_TRUE(addCompanyToFormat(kFormat, c).ok());
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    const auto rowNamed = [&](const std::string& text) {
        const std::vector<std::string> rows = column(ui, "?Browse:1");
        return static_cast<int>(std::find(rows.begin(), rows.end(), text) - rows.begin()) + 1;
    };
    ui.press("?Insert").choose("?GLCG:TYPE", "&Master Account").type("?GLCG:Description:2", "Revenue");
    addAccount(ui, "4000", "OPS");
    ui.press("?OK");
    insertItem(ui, "&Total", "Total Revenue", {}, {1});
    // Rentals is made last, so that its number is the highest, and then taken into the total.
    ui.press("?Insert").choose("?GLCG:TYPE", "&Master Account").type("?GLCG:Description:2", "Rentals");
    addAccount(ui, "4000", "EQP");
    ui.press("?OK");
    ui.pick("?Browse:1", rowNamed("Total Revenue")).press("?Change");
    ui.pick("?ItemList", 1).press("?AddItem").press("?OK");
    EXPECT_EQ(membersOf("Total Revenue").size(), 2u);

    ui.chooseTab("?Tab:Companies");
    const int eqpRow = column(ui, "?IncludedList")[0] == "EQP" ? 1 : 2;
    ui.pick("?IncludedList", eqpRow).press("?RemoveCompany").answer("&Yes");
    EXPECT_EQ(itemsOf(kFormat).size(), 2u);  // Revenue and the total
    const std::vector<std::string> kept = membersOf("Total Revenue");
    EXPECT_EQ(kept.size(), 2u);
    expectModelHolds();

    // A new item takes the number of Rentals, the highest: the total's member naming it goes first.
    ui.chooseTab("?Tab:Design");
    insertItem(ui, "&Heading", "Other Income");
    EXPECT_EQ(membersOf("Total Revenue"), std::vector<std::string>{kept[0]});
    ui.pick("?Browse:1", rowNamed("Total Revenue")).press("?Change");
    EXPECT_EQ(column(ui, "?IncludedList"), std::vector<std::string>{"Revenue"});
    ui.press("?Cancel");
    expectModelHolds();
    ui.press("?OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(McDesigner, WhatTheUserCancelsWritesNothing) {
    storeFormat(9, "Another");
    ASSERT_TRUE(addCompanyToFormat(9, "PROP").ok());  // another format's row, for the file to hold
    const size_t companiesBefore = rowsIn<GLCCOMPRecord>();
    auto ui = TestDriver::start(BrowseMCGLStmt);
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Statement");
    ui.type("?GLS:Description", "Never Kept");
    ui.pick("?AvailableList", 2).press("?AddCompany");  // written at once
    ui.chooseTab("?Tab:Design");
    ui.press("?Insert").choose("?GLCG:TYPE", "&Master Account").type("?GLCG:Description:2", "Cash");
    ui.pick("?AccountList", 1).press("?AddAccount");
    ui.press("?Cancel");  // the new item's member goes with it
    EXPECT_EQ(rowsIn<GLCGMEMRecord>(), 0u);
    EXPECT_EQ(rowsIn<GLCGROUPRecord>(), 0u);
    insertItem(ui, "&Heading", "Kept only while the format is");
    EXPECT_EQ(rowsIn<GLCGROUPRecord>(), 1u);
    ui.press("?Cancel");  // the new format leaves nothing behind
    EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
    EXPECT_EQ(rowsIn<GLSTMTRecord>(), 1u);
    EXPECT_EQ(rowsIn<GLCGROUPRecord>(), 0u);
    EXPECT_EQ(rowsIn<GLCCOMPRecord>(), companiesBefore);
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(McDesigner, AFormatDeletedFromTheListTakesItsDesignWithIt) {
    storeFormat(kFormat, "Group");
    ASSERT_TRUE(addCompanyToFormat(kFormat, "OPS").ok());
    LocalRecord<GLCGROUPRecord> g;
    g.rec.StatementID = kFormat;
    g.rec.TYPE = "M";
    g.rec.Description = "Cash";
    ASSERT_EQ(g.file().tryInsert(), 0);
    ASSERT_TRUE(addMultiCompanyAccount(g.rec.GROUPID, "1000", "OPS").ok());
    auto ui = TestDriver::start(BrowseMCGLStmt);
    ui.pick("?Browse:1", 1).press("?Delete");
    ASSERT_TRUE(ui.showsMessage());
    ui.answer(1);
    EXPECT_EQ(ui.rowCount("?Browse:1"), 0);
    EXPECT_EQ(rowsIn<GLSTMTRecord>(), 0u);
    EXPECT_EQ(rowsIn<GLCCOMPRecord>(), 0u);
    EXPECT_EQ(rowsIn<GLCGROUPRecord>(), 0u);
    EXPECT_EQ(rowsIn<GLCGMEMRecord>(), 0u);
    ui.press("?Close");
}

// The design tab gathers the companies' charts on a thread of its own; when it has ended, a company
// whose folder is there but whose files cannot be opened is told, its set-up and its chart each in
// a box of its own. A company whose folder is not there is left out without a word.
TEST_F(McDesigner, ACompanyWhoseFilesCannotBeOpenedIsToldWhenTheDesignTabGathers) {
    storeFormat(kFormat, "Group");
    for (const char* c : {"OPS", "EQP", "PROP"}) ASSERT_TRUE(addCompanyToFormat(kFormat, c).ok());
    const std::string empty = group.folderOf("PROP") + "-empty";
    std::filesystem::create_directories(empty);
    for (const auto& [company, folder] :
         {std::pair{"PROP", empty}, std::pair{"EQP", group.folderOf("EQP") + "-gone"}}) {
        LocalRecord<COMPANYRecord> c;
        c.rec.CompanyID = company;
        ASSERT_EQ(c.file().tryFetch("KEYCOMPANYID"), 0);
        c.rec.DataPath = folder;
        ASSERT_EQ(c.file().tryUpdate(), 0);
    }
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    for (const char* step : {" Opening Systems", " Accessing Systems", " Opening GLMaster", " Accessing GLMaster"}) {
        ASSERT_TRUE(ui.showsMessage()) << step;
        EXPECT_EQ(ui.message().icon, Icon::None);
        EXPECT_NE(ui.message().text.find("company.sqlite\" does not exist" + std::string(step)), std::string::npos)
            << ui.message().text;
        ui.answer(1);
    }
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;  // nothing of EQP
    ui.press("?Cancel").press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

TEST_F(McDesigner, OpeningAnItemDropsMembersThatPointNowhere) {
    storeFormat(kFormat, "Group");
    for (const char* c : {"OPS", "PROP"}) ASSERT_TRUE(addCompanyToFormat(kFormat, c).ok());
    LocalRecord<GLCGROUPRecord> g;
    g.rec.StatementID = kFormat;
    g.rec.TYPE = "M";
    g.rec.Description = "Cash";
    ASSERT_EQ(g.file().tryInsert(), 0);
    ASSERT_TRUE(addMultiCompanyAccount(g.rec.GROUPID, "1000", "OPS").ok());
    ASSERT_TRUE(addMultiCompanyAccount(g.rec.GROUPID, "1999", "OPS").ok());  // not in OPS's chart
    ASSERT_TRUE(addMultiCompanyAccount(g.rec.GROUPID, "1000", "PROP").ok());  // its company cannot be read: kept
    LocalRecord<COMPANYRecord> prop;
    prop.rec.CompanyID = "PROP";
    ASSERT_EQ(prop.file().tryFetch("KEYCOMPANYID"), 0);
    prop.rec.DataPath = group.folderOf("PROP") + "-moved";
    ASSERT_EQ(prop.file().tryUpdate(), 0);
    const uint16_t cash = g.rec.GROUPID;
    g.file().clearBuffer();
    g.rec.StatementID = kFormat;
    g.rec.TYPE = "T";
    g.rec.Description = "Total";
    ASSERT_EQ(g.file().tryInsert(), 0);
    ASSERT_TRUE(addMultiCompanyItemMember(g.rec.GROUPID, cash).ok());
    ASSERT_TRUE(addMultiCompanyItemMember(g.rec.GROUPID, 999).ok());  // an item that is gone
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    ui.pick("?Browse:1", 1).press("?Change");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;  // a company left out of the gathering is not named
    EXPECT_EQ(ui.title(), "Changing a Multi-Company Statement Item  (Cash)");
    EXPECT_EQ(column(ui, "?IncludedList"), (std::vector<std::string>{"1000 - Cash", "1000 - "}));
    EXPECT_EQ(column(ui, "?IncludedList", 2), (std::vector<std::string>{"OPS", "PROP"}));
    ui.press("?Cancel");
    ui.pick("?Browse:1", 2).press("?Change").press("?Cancel");  // cancelled: the rows stay gone
    EXPECT_EQ(membersOf("Cash"), (std::vector<std::string>{"A OPS 1000", "A PROP 1000"}));
    EXPECT_EQ(membersOf("Total"), (std::vector<std::string>{"I " + std::to_string(cash)}));
    ui.press("?Cancel").press("?Close");
}

// A failed write of a re-ordering names its stage and the position it was writing, and moves
// nothing. The item moved is parked past the file's last item ("Put Swap Out"), each item it
// passes shifts one place ("Shift Stage"), and the parked item takes its new place ("Final Move"):
// moving the second item up shifts the first to position 2; moving the fourth to the top shifts the
// first three, the first to position 2.
TEST_F(McDesigner, AFailedMoveNamesItsStageAndMovesNothing) {
    storeFormat(kFormat, "Group");
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    for (const char* text : {"First", "Second", "Third", "Fourth"}) insertItem(ui, "&Heading", text);
    const std::vector<std::string> order = itemsOf(kFormat);
    ASSERT_EQ(order, (std::vector<std::string>{"H First", "H Second", "H Third", "H Fourth"}));
    struct Case {
        int row;
        const char* button;
        const char* refusedWhen;
        const char* stage;
        const char* position;
    };
    for (const Case& c : {Case{2, "?MoveUp", "NEW.SortID = 5", "Put Swap Out", "5"},
                          Case{2, "?MoveUp", "NEW.SortID = 2", "Shift Stage", "2"},
                          Case{2, "?MoveUp", "OLD.SortID = 5", "Final Move", "1"},
                          Case{4, "?MoveTop", "NEW.SortID = 2", "Shift Stage", "2"},
                          Case{4, "?MoveTop", "NEW.SortID = 4", "Shift Stage", "4"},
                          Case{4, "?MoveTop", "OLD.SortID = 5", "Final Move", "1"}}) {
        SCOPED_TRACE(std::string(c.button) + " " + c.refusedWhen);
        sql(std::string("CREATE TRIGGER refused BEFORE UPDATE ON GLCGROUP WHEN ") + c.refusedWhen +
            " BEGIN SELECT RAISE(ABORT, 'the test refuses this write'); END;");
        ui.pick("?Browse:1", c.row).press(c.button);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Error!");
        EXPECT_EQ(ui.message().icon, Icon::None);
        const std::string text = ui.message().text;
        EXPECT_EQ(text.rfind("Record swap error: |", 0), 0u) << text;
        EXPECT_NE(text.find("the test refuses this write"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("|GLCGroup, GLCG:KeySortID|Key Field GLCG:SortID = ") + c.position +
                            "|Section = " + c.stage + "|"),
                  std::string::npos)
            << text;
        ui.answer(1);
        EXPECT_EQ(itemsOf(kFormat), order);
        sql("DROP TRIGGER refused");
    }
    ui.pick("?Browse:1", 2).press("?MoveUp");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(itemsOf(kFormat), (std::vector<std::string>{"H Second", "H First", "H Third", "H Fourth"}));
    ui.press("?OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// An item another station deleted behind the list cannot be parked: the swap error names the
// parking ("Put Swap Out") at the position the list showed, and the others keep their places.
TEST_F(McDesigner, MovingAnItemNoLongerOnFileIsASwapErrorOfItsParking) {
    storeFormat(kFormat, "Group");
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    for (const char* text : {"First", "Second", "Third"}) insertItem(ui, "&Heading", text);
    sql("DELETE FROM GLCGROUP WHERE SortID = 2");
    ui.pick("?Browse:1", 2).press("?MoveUp");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Error!");
    EXPECT_EQ(ui.message().text,
              "Record swap error: |Record Not Found|GLCGroup, GLCG:KeySortID|Key Field GLCG:SortID = 2|Section = Put "
              "Swap Out|");
    ui.answer(1);
    EXPECT_EQ(itemsOf(kFormat), (std::vector<std::string>{"H First", "H Third"}));
    ui.press("?OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// A file failure of the designer shows the runtime's error text and what was being done, without a
// title or an icon, and writes nothing.
TEST_F(McDesigner, AFileFailureIsToldWithoutTitleOrIcon) {
    storeFormat(kFormat, "Group");
    auto ui = openFormat();
    sql("CREATE TRIGGER refused BEFORE INSERT ON GLCCOMP BEGIN SELECT RAISE(ABORT, 'the test refuses this write'); "
        "END;");
    ui.pick("?AvailableList", 1).press("?AddCompany");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, Icon::None);
    EXPECT_NE(ui.message().text.find("the test refuses this write"), std::string::npos) << ui.message().text;
    EXPECT_TRUE(ui.message().text.ends_with(" Inserting GLCComp")) << ui.message().text;
    ui.answer(1);
    EXPECT_TRUE(companiesOf(kFormat).empty());
    sql("DROP TRIGGER refused");
    ui.press("?OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// An account an item of the format holds is not offered again, also when another format's member row
// of that account comes first in the file.
TEST_F(McDesigner, AnAccountTheFormatHoldsIsNotOfferedWhateverFormatNamedItFirst) {
    storeFormat(kFormat, "Group");
    storeFormat(3, "Other");
    ASSERT_TRUE(addCompanyToFormat(kFormat, "OPS").ok());
    ASSERT_TRUE(addCompanyToFormat(3, "OPS").ok());
    qrvtest::addSingleAccountItem(3, "Cash", "OPS", "1000");  // the first row of OPS's 1000
    auto ui = openFormat();
    ui.chooseTab("?Tab:Design");
    insertItem(ui, "&Master Account", "Group Cash", {1});  // OPS 1000: another format's use does not hide it
    EXPECT_EQ(membersOf("Group Cash"), std::vector<std::string>{"A OPS 1000"});
    ui.press("?Insert").choose("?GLCG:TYPE", "&Master Account");
    const std::vector<std::string> offered = column(ui, "?AccountList");
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "1000 - Cash"), 0) << offered.size();
    ui.press("?Cancel");
    ui.press("?OK").press("?Close");
    EXPECT_TRUE(ui.finished());
}

// In view mode the line-item form's included items are out of reach: their buttons would write
// members at once.
TEST_F(McDesigner, AnItemViewedCannotHaveItsMembersChanged) {
    storeFormat(kFormat, "Group");
    ASSERT_TRUE(addCompanyToFormat(kFormat, "OPS").ok());
    qrvtest::addSingleAccountItem(kFormat, "Cash", "OPS", "1000");
    LocalRecord<GLCGROUPRecord> item;
    item.file().setRecordOrder();
    ASSERT_EQ(item.file().tryNext(), 0);
    auto ui = TestDriver::start(
        [format = kFormat, cash = item.rec] {
            GLS.StatementID = format;
            GLCG = cash;
            UpdateMCGLGroup();
        },
        ViewRecord);
    EXPECT_EQ(ui.title(), "View Record");
    EXPECT_FALSE(ui.enabled("?IncludeGroup"));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(membersOf("Cash"), std::vector<std::string>{"A OPS 1000"});
}

// Viewed, the format offers none of the item buttons, and the moves and the company buttons, which
// would write at once, are disabled. Changed, a list without items leaves Change and Delete enabled:
// with nothing highlighted they do nothing.
TEST_F(McDesigner, AFormatViewedOffersNoItemButtonsAndAnEmptyListKeepsThemEnabled) {
    storeFormat(kFormat, "Group");
    storeFormat(3, "Empty");
    ASSERT_TRUE(addCompanyToFormat(kFormat, "OPS").ok());
    qrvtest::addSingleAccountItem(kFormat, "Cash", "OPS", "1000");
    auto ui = TestDriver::start(
        [format = kFormat] {
            GLS.StatementID = format;
            access(GLS).tryFetch("KEYSTATEMENTID");
            UpdateMCGLStmt();
        },
        ViewRecord);
    EXPECT_EQ(ui.title(), "View Record");
    for (const char* equate : {"?AddCompany", "?RemoveCompany"}) EXPECT_FALSE(ui.enabled(equate)) << equate;
    ui.chooseTab("?Tab:Design");
    for (const char* equate : {"?Insert", "?Change", "?Delete", "?MoveTop", "?MoveUp", "?MoveDown", "?MoveBottom"})
        EXPECT_FALSE(ui.enabled(equate)) << equate;
    EXPECT_EQ(itemsOf(kFormat), (std::vector<std::string>{"S Cash"}));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());

    auto empty = TestDriver::start(
        [] {
            GLS.StatementID = 3;
            access(GLS).tryFetch("KEYSTATEMENTID");
            UpdateMCGLStmt();
        },
        ChangeRecord);
    empty.chooseTab("?Tab:Design");
    EXPECT_EQ(empty.rowCount("?Browse:1"), 0);
    for (const char* equate : {"?Change", "?Delete"}) EXPECT_TRUE(empty.enabled(equate)) << equate;
    empty.press("?Change").press("?Delete");
    EXPECT_EQ(empty.title(), "Changing a Statement");
    EXPECT_FALSE(empty.showsMessage());
    empty.press("?Cancel");
    EXPECT_TRUE(empty.finished());
}

}  // namespace
