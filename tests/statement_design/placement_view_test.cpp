// The placement view: every line item of every format holding the account, and the account taken
// off the highlighted one.
#include "tests/statement_design/statement_design_fixture.h"

#include "data/glmaster.h"
#include "statement_design/statement_design_procedures.h"

namespace {

using namespace qrv;

// Drives the placement view through its window and checks both the rows shown and the memberships
// left in the files. Each test writes accounts and line items first, then opens the view for one
// account, since the list is filled from what is stored. The tests cover an account in two
// formats, an account in none, the account's own link after a removal, and the format name shown
// when no formats are set up.
class PlacementViewTest : public qrvtest::StatementDesignTest {
protected:
    // The account is captured by value because the view is still running after openFor has
    // returned.
    static TestDriver openFor(const std::string& account) {
        return TestDriver::start([account] {
            GLM.AccountNumber = account;
            ViewFinancialPlacement();
        });
    }
};

TEST_F(PlacementViewTest, ListsTheAccountsPlacesAndTakesItOffOne) {
    writeSetup({.multipleFormats = true});
    addAccount("1000", "Cash in Bank");
    addAccount("1100", "Receivables");
    addFormat(1, "Standard Financial Statement");
    addFormat(2, "Bank Statement");
    const uint16_t single = addSingle(1, "1000", "Cash in Bank");
    const uint16_t master = addItem({.format = 2, .type = "M", .description = "Current Assets"});
    // 1000 goes in second, beside 1100, so the removal below has to pick the right member and
    // leave the other.
    addMember(master, "1100");
    addMember(master, "1000");

    auto ui = openFor("1000");
    EXPECT_EQ(ui.title(), "Financial Statement Connections");
    EXPECT_EQ(ui.row("?List", 1), (std::vector<std::string>{"Standard Financial Statement", "Cash in Bank", "Single"}));
    EXPECT_EQ(ui.row("?List", 2), (std::vector<std::string>{"Bank Statement", "Current Assets", "Master"}));
    ui.pick("?List", 2).press("?Remove").answer("&No");
    EXPECT_EQ(ui.rowCount("?List"), 2);
    // No row is picked again: the highlight is still on row 2 after the refusal, so the master's
    // membership goes and the single's stays.
    ui.press("?Remove").answer("&Yes");
    EXPECT_EQ(column(ui, "?List", 2), (std::vector<std::string>{"Cash in Bank"}));
    EXPECT_EQ(membersOf(master), (std::vector<std::string>{"A 1100"}));
    EXPECT_EQ(membersOf(single), (std::vector<std::string>{"A 1000"}));
    expectModelHolds();
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());

    auto none = openFor("1200");  // in no line item
    EXPECT_EQ(none.rowCount("?List"), 0);
    none.press("?Remove");  // nothing highlighted: nothing happens
    EXPECT_FALSE(none.showsMessage());
    none.press("?Close");
}

// Remove takes away the membership only: the account keeps its link to the line item.
TEST_F(PlacementViewTest, RemoveLeavesTheAccountsLinkToItsLineItem) {
    addAccount("1000", "Cash in Bank");
    const uint16_t master = addItem({.type = "M", .description = "Current Assets"});
    addMember(master, "1000");
    // Reads the link through a fresh record, so the value comes from the file. EXPECT is used
    // because ASSERT cannot return from a lambda that yields a value.
    const auto linkOf = [] {
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = "1000";
        EXPECT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        return a.rec.GroupID;
    };
    {
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = "1000";
        ASSERT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        // Only the link changes; the fetch above filled the other fields, so the update writes
        // them back as they were.
        a.rec.GroupID = static_cast<int16_t>(master);
        ASSERT_EQ(a.file().tryUpdate(), 0);
    }
    auto ui = openFor("1000");
    ui.pick("?List", 1).press("?Remove").answer("&Yes");
    EXPECT_EQ(ui.rowCount("?List"), 0);
    EXPECT_EQ(membersOf(master), std::vector<std::string>{});
    EXPECT_EQ(linkOf(), master);
    // The emptied master item itself must survive.
    EXPECT_EQ(item(master).TYPE.str(), "M");
    ui.press("?Close");
}

TEST_F(PlacementViewTest, WithOneFormatEveryRowIsTheStandardStatement) {
    addAccount("1000", "Cash in Bank");
    addSingle(1, "1000", "Cash in Bank");
    auto ui = openFor("1000");
    EXPECT_EQ(ui.row("?List", 1), (std::vector<std::string>{"Standard Statement", "Cash in Bank", "Single"}));
    ui.press("?Close");
}

}  // namespace
