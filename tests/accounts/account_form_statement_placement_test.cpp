// The account form's "Financial Statement" tab: the account placed on the statement in the form is
// stored with it at OK, and an account left off the statement is asked about.
#include "tests/accounts/gl_master_test_fixture.h"

#include "accounts/statement_placement_tab.h"
#include "data/glstmt.h"

namespace {

using namespace qrv;

class AccountFormPlacementTest : public qrvtest::AccountFormTest {
protected:
    void SetUp() override {
        AccountFormTest::SetUp();
        installAccountFormStatementPlacement();
        MULTIPLESTATEMENTS = 0;
        heading = line(1, "H", "Balance Sheet", 1);
        total = line(1, "T", "Total Assets", 2);
    }
    void TearDown() override {
        access(GLG).close();
        access(GLGM).close();
        access(GLMASTERALIASDescriptor(), &GLM1).close();
        AccountFormTest::TearDown();
    }
    static uint16_t line(uint16_t format, const char* type, const char* description, uint16_t sort) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.StatementID = format;
        g.rec.TYPE = type;
        g.rec.Description = description;
        g.rec.SortID = sort;
        EXPECT_EQ(g.file().tryInsert(), 0);
        return g.rec.GROUPID;
    }
    // The line items of format 1 holding the account as an account member: "type description".
    static std::vector<std::string> linesHolding(const std::string& account) {
        std::vector<std::string> out;
        LocalRecord<GLGRPMEMRecord> m;
        m.file().setRecordOrder();
        while (m.file().tryNext() == 0) {
            if (m.rec.TYPE != "A" || m.rec.MemberAccount != account) continue;
            LocalRecord<GLGROUPRecord> g;
            g.rec.GROUPID = m.rec.GROUPID;
            if (g.file().tryFetch("KEYGROUPID") == 0 && g.rec.StatementID == 1)
                out.push_back(g.rec.TYPE.str() + " " + g.rec.Description.str());
        }
        return out;
    }
    uint16_t heading = 0, total = 0;
};

TEST_F(AccountFormPlacementTest, AnAccountPlacedInTheFormIsStoredOnTheStatementAtOk) {
    auto ui = startAccountForm(InsertRecord);
    EXPECT_EQ(ui.rowCount(StatementPlacementTab::kList), 0);   // empty until the number is accepted
    ui.type("?GLM:AccountNumber", "1000");
    EXPECT_EQ(ui.rowCount(StatementPlacementTab::kList), 2);
    ui.type("?GLM:Description", "Cash in Bank").chooseTab("?Tab:FinancialStatement");
    ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1);   // below the heading
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 2), "Single Account");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    // One single-account line with the description saved, counted in the total below it.
    EXPECT_EQ(linesHolding("1000"), (std::vector<std::string>{"S Cash in Bank"}));
    LocalRecord<GLGRPMEMRecord> m;
    int itemsOfTotal = 0;
    m.file().setRecordOrder();
    while (m.file().tryNext() == 0)
        if (m.rec.GROUPID == total && m.rec.TYPE == "I") ++itemsOfTotal;
    EXPECT_EQ(itemsOfTotal, 1);
}

TEST_F(AccountFormPlacementTest, ChangingShowsTheAccountsPlaceAndAnUnplacedAccountIsAskedAbout) {
    {
        auto ui = startAccountForm(InsertRecord);
        ui.type("?GLM:AccountNumber", "1000").type("?GLM:Description", "Cash in Bank").press("?OK");
        EXPECT_EQ(ui.message().title, "Exit Without Assigning to Financial Statement?");
        ui.answer("&No");   // back to the form, which stays open
        ASSERT_FALSE(ui.finished());
        ui.chooseTab("?Tab:FinancialStatement");
        ui.dragAndDrop(StatementPlacementTab::kDragArea, 1, StatementPlacementTab::kList, 1).press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    auto ui = startAccountForm(ChangeRecord, "1000");
    ui.chooseTab("?Tab:FinancialStatement");
    ASSERT_EQ(ui.rowCount(StatementPlacementTab::kList), 3);
    EXPECT_EQ(ui.cell(StatementPlacementTab::kList, 2, 1), "1000 Cash in Bank");
    EXPECT_FALSE(ui.visible(StatementPlacementTab::kDragArea));
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(linesHolding("1000").size(), 1u);
}

}  // namespace
