// The cash-flow categories: made with every line item's category on first use, moved, picked, added,
// changed and deleted as a user does it, each change all or nothing.
#include "tests/statement_design/statement_design_fixture.h"

#include "runtime/records/write_fault.h"
#include "statement_design/cash_flow_categories.h"
#include "statement_design/statement_design_procedures.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using qrvtest::Item;

class CashFlowTest : public qrvtest::StatementDesignTest {
protected:
    static TestDriver openList(int32_t request = NoRequest) { return TestDriver::start(BrowseGLCFlow, request); }
    // "sort category description" of every row in sort order.
    static std::vector<std::string> categories() {
        std::vector<std::string> out;
        for (const CashFlowRow& r : cashFlowRows())
            out.push_back(std::to_string(r.sort) + " " + std::string(letterOf(r.activity)) + " " + r.description);
        return out;
    }
    static std::vector<std::string> defaults() {
        return {"100 O Operating Activities",       "101 O Cash Received for Income",
                "102 O Cash Paid for Expenses",     "200 I Investing Activities",
                "201 I Purchase or Sale of Assets", "202 I Loans Made to Suppliers or Received from Customers",
                "300 F Financing Activities",       "301 F Proceeds From Issuing Short-term or Long-term Debt",
                "302 F Payments of Dividends"};
    }
};

TEST_F(CashFlowTest, TheFirstOpeningMakesTheDefaultsAndGivesEveryLineItemItsCategory) {
    addAccount("4000", "Contract Revenue", "S");
    addAccount("5000", "Labor", "U");
    const uint16_t assets = addItem({.description = "Assets"});
    const uint16_t cash = addSingle(1, "1000", "Cash");
    const uint16_t payables = addSingle(1, "2000", "Payables");
    const uint16_t equity = addSingle(1, "3000", "Equity");
    const uint16_t income = addItem({.description = "Income", .incomeStart = 1});
    const uint16_t revenue = addSingle(1, "4000", "Revenue");
    const uint16_t labor = addSingle(1, "5000", "Labor");
    // the second format starts its balance sheet again, whatever lies between its items
    addFormat(2, "Bank");
    const uint16_t bankPayables = addSingle(2, "2000", "Payables");

    auto ui = openList();
    EXPECT_EQ(categories(), defaults());
    EXPECT_EQ(column(ui, "?Browse:1"),
              (std::vector<std::string>{
                  "Operating Activities", "    Cash Received for Income", "    Cash Paid for Expenses",
                  "Investing Activities", "    Purchase or Sale of Assets",
                  "    Loans Made to Suppliers or Received from Customers", "Financing Activities",
                  "    Proceeds From Issuing Short-term or Long-term Debt", "    Payments of Dividends"}));
    const std::map<uint16_t, uint32_t> expected = {{assets, 5}, {cash, 5},    {payables, 6}, {equity, 9},
                                                   {income, 3}, {revenue, 2}, {labor, 3},    {bankPayables, 6}};
    for (const auto& [group, category] : expected)
        EXPECT_EQ(item(group).CashFlowID, category) << item(group).Description.str();
    ui.press("?CLOSE");
    EXPECT_TRUE(ui.finished());

    auto again = openList();  // once only
    EXPECT_EQ(categories().size(), 9u);
    again.press("?CLOSE");
}

// Formats whose items lie between each other's: each keeps its own income statement from its first
// income item on.
TEST_F(CashFlowTest, SeedingKeepsEachInterleavedFormatsOwnIncomeStatement) {
    addAccount("5000", "Labor", "U");
    addFormat(2, "Bank");
    addItem({.description = "Income", .sort = 1, .incomeStart = 1});
    const uint16_t bankPayables = addSingle(2, "2000", "Payables", 2);
    const uint16_t labor = addSingle(1, "5000", "Labor", 3);  // after format 2's item, still income
    auto ui = openList();
    EXPECT_EQ(item(labor).CashFlowID, 3u);
    EXPECT_EQ(item(bankPayables).CashFlowID, 6u);
    ui.press("?CLOSE");
}

// A sub-category saved while another station added one to the same activity takes the next free place,
// as the file holds it when the form saves.
TEST_F(CashFlowTest, TwoSubCategoriesAddedAtOnceTakeTwoPlaces) {
    auto ui = openList();
    ui.press("?INSERT:3").choose("?LOC:TYPE", "Financing Activities").type("?GLCF:DESCRIPTION", "Leases");
    {
        LocalRecord<GLCFLOWRecord> other;  // another station's, saved meanwhile
        other.rec.SORTID = Decimal::fromParts(303, 2);
        other.rec.CATEGORY = "F";
        other.rec.Description = "Loan Repayments";
        ASSERT_EQ(other.file().tryInsert(), 0);
    }
    ui.press("?OK");
    const std::vector<std::string> rows = categories();
    EXPECT_EQ(std::vector<std::string>(rows.end() - 2, rows.end()),
              (std::vector<std::string>{"303 F Loan Repayments", "304 F Leases"}));
    ui.press("?CLOSE");
}

// A seeding that fails writes nothing and is not reported: the list opens as it is.
TEST_F(CashFlowTest, SeedingIsAllOrNothing) {
    addSingle(1, "2000", "Payables");
    addItem({.description = "Income", .incomeStart = 1});
    const auto before = qrvtest::companyContents();
    const int writes = qrvtest::failEachWriteOf(
        [&] {
            auto ui = openList();
            EXPECT_FALSE(ui.showsMessage()) << ui.describe();
            ui.press("?CLOSE");
        },
        [&] { EXPECT_EQ(qrvtest::companyContents(), before); });
    EXPECT_EQ(writes, 11);  // nine categories and two line items
    EXPECT_EQ(categories(), defaults());
}

TEST_F(CashFlowTest, MovingASubCategoryRenumbersItsOldAndNewCategory) {
    auto ui = openList();
    ui.pick("?Browse:1", 5).press("?MOVEUP");  // "Purchase or Sale of Assets" above its heading
    EXPECT_EQ(categories()[3], "103 O Purchase or Sale of Assets");
    EXPECT_EQ(categories()[4], "200 I Investing Activities");
    EXPECT_EQ(categories()[5], "201 I Loans Made to Suppliers or Received from Customers");
    EXPECT_EQ(ui.cell("?Browse:1", ui.selectedRow("?Browse:1"), 1), "    Purchase or Sale of Assets");
    ui.pick("?Browse:1", 4).press("?MOVEDOWN");  // back below the heading: the first investing one
    EXPECT_EQ(categories(),
              (std::vector<std::string>{
                  "100 O Operating Activities", "101 O Cash Received for Income", "102 O Cash Paid for Expenses",
                  "200 I Investing Activities", "201 I Purchase or Sale of Assets",
                  "202 I Loans Made to Suppliers or Received from Customers", "300 F Financing Activities",
                  "301 F Proceeds From Issuing Short-term or Long-term Debt", "302 F Payments of Dividends"}));
    ui.pick("?Browse:1", 3).press("?MOVEDOWN");
    EXPECT_EQ(categories()[2], "200 I Investing Activities");
    EXPECT_EQ(categories()[3], "201 I Cash Paid for Expenses");
    EXPECT_EQ(categories()[5], "203 I Loans Made to Suppliers or Received from Customers");
    const auto moved = categories();
    for (int row : {2, 1, 3}) ui.pick("?Browse:1", row).press("?MOVEUP");  // the second row, two headings
    ui.pick("?Browse:1", 9).press("?MOVEDOWN");  // the last row
    EXPECT_EQ(categories(), moved);
    ui.press("?CLOSE");
}

// Opened to view, the list's Insert, Change and Delete stay, tied to no list: they open no form. Its
// move buttons stay too.
TEST_F(CashFlowTest, ViewingTheListOffersTheMovesButNoForm) {
    auto list = openList();
    list.press("?CLOSE");
    auto ui = openList(ViewRecord);
    for (const char* equate : {"?INSERT:3", "?CHANGE:3", "?DELETE:3"}) {
        EXPECT_TRUE(ui.visible(equate) && ui.enabled(equate)) << equate;
        ui.pick("?Browse:1", 5).press(equate);
        EXPECT_EQ(ui.title(), "Cash Flow Statement Categories") << equate;  // no form opens
        EXPECT_FALSE(ui.showsMessage()) << equate;
    }
    EXPECT_EQ(categories().size(), 9u);
    ui.pick("?Browse:1", 5).press("?MOVEUP");
    EXPECT_EQ(categories()[3], "103 O Purchase or Sale of Assets");
    ui.press("?CLOSE");
}

TEST_F(CashFlowTest, OnlyASubCategoryCanBePicked) {
    auto list = openList();
    list.press("?CLOSE");
    auto ui = openList(SelectRecord);
    ui.pick("?Browse:1", 4).press("?SELECT");
    EXPECT_EQ(ui.message().title, "Cannot Select Heading");
    EXPECT_EQ(ui.message().text, "Please select a sub-category");
    ui.answer(1);
    ui.pick("?Browse:1", 5).doubleClick("?Browse:1", 5);
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
}

TEST_F(CashFlowTest, ASubCategoryTakesTheFirstFreePlaceOfItsActivity) {
    auto ui = openList();
    ui.press("?INSERT:3").choose("?LOC:TYPE", "Financing Activities").press("?OK");
    EXPECT_EQ(ui.message().title, "Invalid Entry");
    EXPECT_EQ(ui.message().text, "Please provide a sub-category description.");
    ui.answer(1);
    ui.type("?GLCF:DESCRIPTION", "Loan Repayments").press("?OK");
    EXPECT_EQ(categories().back(), "303 F Loan Repayments");

    ui.pick("?Browse:1", 8).press("?DELETE:3").answer("OK");  // "Proceeds From ..." names no line item
    ui.press("?INSERT:3").choose("?LOC:TYPE", "Financing Activities").type("?GLCF:DESCRIPTION", "Leases").press("?OK");
    EXPECT_EQ(categories()[7], "301 F Leases");

    ui.pick("?Browse:1", 3).press("?CHANGE:3").type("?GLCF:DESCRIPTION", "Cash Paid Out").press("?OK");
    EXPECT_EQ(categories()[2], "102 O Cash Paid Out");
    ui.pick("?Browse:1", 3).press("?CHANGE:3").choose("?LOC:TYPE", "Investing Activities").press("?OK");
    EXPECT_EQ(categories()[5], "203 I Cash Paid Out");
    ui.press("?CLOSE");
    expectModelHolds();
}

// Deleting checks nothing: a heading goes, and so does a sub-category that line items name, which keep
// naming it.
TEST_F(CashFlowTest, AHeadingAndACategoryInUseAreDeletedLikeAnyRow) {
    const uint16_t assets = addItem({.description = "Assets"});  // takes "Purchase or Sale of Assets"
    auto ui = openList();
    const uint32_t named = item(assets).CashFlowID;
    for (int row : {5, 4}) {
        ui.pick("?Browse:1", row).press("?DELETE:3").answer("OK");
        EXPECT_FALSE(ui.showsMessage());
    }
    std::vector<std::string> left = defaults();
    left.erase(left.begin() + 3, left.begin() + 5);
    EXPECT_EQ(categories(), left);
    EXPECT_EQ(item(assets).CashFlowID, named);
    expectModelHolds();
    ui.press("?CLOSE");
}

}  // namespace
