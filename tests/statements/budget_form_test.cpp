// The account budget windows as a user drives them: the budget list's range, spreading a typed
// annual amount evenly or by the periods' percentages, changing one period by hand; that opening
// the form stores the percentages of the budgets as they stand, Cancel too, and viewing writes
// nothing.

#include <gtest/gtest.h>

#include "data/glmaster.h"
#include "runtime/values/clock.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/statements/statement_company.h"

namespace qrvtest {
namespace {

struct Row {
    std::string budget;
    double percent;
    std::string balance, running;
};

Row rowOf(const char* account, int period) {
    qrv::LocalRecord<qrv::GLBALRecord> b;
    b.rec.AccountNumber = account;
    b.rec.FiscalPeriod = static_cast<uint16_t>(period);
    EXPECT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
    return {b.rec.Budget.value().toString(2), b.rec.BudgetPercent, b.rec.Balance.value().toString(2),
            b.rec.RunningBalance.value().toString(2)};
}

void setPercent(const char* account, int period, double percent) {
    qrv::LocalRecord<qrv::GLBALRecord> b;
    b.rec.AccountNumber = account;
    b.rec.FiscalPeriod = static_cast<uint16_t>(period);
    ASSERT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
    b.rec.BudgetPercent = percent;
    ASSERT_EQ(b.file().tryUpdate(), 0);
}

std::vector<std::string> budgets(const char* account) {
    std::vector<std::string> out;
    for (int p = 13; p <= 15; ++p) out.push_back(rowOf(account, p).budget);
    return out;
}

class BudgetForm : public StatementCompany {
protected:
    void SetUp() override {
        StatementCompany::SetUp();
        qrv::FIRSTFP = 13;
        qrv::LASTFP = 15;
    }
    // The budget form of an account, as the budget list opens it.
    static qrv::TestDriver openBudget(const char* account, int request = qrv::ChangeRecord) {
        return qrv::TestDriver::start([account, request] {
            qrv::GLM.AccountNumber = account;
            qrv::GLM.Description = "Job Costs";
            qrv::globalRequest() = request;
            qrv::ProcedureRegistry::instance().call("UPDATEGLBUDGETS");
        });
    }
};

TEST_F(BudgetForm, OpeningAndCancellingLeavesThePercentagesOfTheBudgetsViewingWritesNothing) {
    auto ui = openBudget("5000");
    EXPECT_EQ(ui.title(), "Changing an Account Budget");
    EXPECT_EQ(ui.text("?ANNUALBUDGET"), "36,000.00");
    EXPECT_EQ(ui.row("?BudgetList", 1), (std::vector<std::string>{"13", "Jan 2025", "12,000.00", "33.333"}));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    for (int p = 13; p <= 15; ++p) {
        EXPECT_NEAR(rowOf("5000", p).percent, 100.0 / 3, 1e-9) << p;
        EXPECT_EQ(rowOf("5000", p).budget, "12000.00") << p;
    }
    EXPECT_EQ(rowOf("5000", 15).balance, "9000.00");
    EXPECT_EQ(rowOf("5000", 15).running, "35000.00");

    auto view = openBudget("4000", qrv::ViewRecord);
    EXPECT_EQ(view.title(), "View Record");
    EXPECT_FALSE(view.visible("?Change"));
    EXPECT_EQ(view.row("?BudgetList", 1)[3], "33.333");
    view.press("?OK");
    EXPECT_TRUE(view.finished());
    EXPECT_EQ(rowOf("4000", 13).percent, 0.0);  // shown, not written
}

// Send To sends each budget list under its header, the line above its column headings: the
// account's budget rows under the account, the list of accounts under its window's caption.
TEST_F(BudgetForm, EachBudgetListIsSentUnderItsHeader) {
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    auto ui = openBudget("5000");
    ui.press("?SendTo").choosePopup("&Clipboard");
    EXPECT_EQ(firstLine(ui.display().clipboard()), "Budget by Fiscal Period for Account (5000) Job Costs");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());

    auto list = qrv::TestDriver::start("BROWSEGLBUDGETS");
    list.press("?SendTo").choosePopup("&Clipboard");
    EXPECT_EQ(firstLine(list.display().clipboard()), "GL Account Budgets");
    list.press("?Close");
    EXPECT_TRUE(list.finished());
}

TEST_F(BudgetForm, AnAnnualAmountSpreadEvenlyOrByPercentages) {
    auto ui = openBudget("5000");
    ui.type("?ANNUALBUDGET", "1000");
    EXPECT_EQ(ui.message().title, "Budget Re-Allocation");
    EXPECT_EQ(ui.message().icon, qrv::Icon::Warning);
    ui.answer("&Evenly");
    EXPECT_EQ(budgets("5000"), (std::vector<std::string>{"333.33", "333.33", "333.34"}));
    EXPECT_NEAR(rowOf("5000", 15).percent, 33.3333, 1e-4);
    // The balances the rows keep are untouched.
    EXPECT_EQ(rowOf("5000", 15).balance, "9000.00");
    EXPECT_EQ(rowOf("5000", 15).running, "35000.00");
    EXPECT_EQ(ui.row("?BudgetList", 3)[2], "333.34");

    ui.type("?ANNUALBUDGET", "1200");
    ui.answer("&Percentages");
    EXPECT_EQ(budgets("5000"), (std::vector<std::string>{"400.00", "400.00", "400.00"}));
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
}

TEST_F(BudgetForm, OnePeriodChangedByHandMovesTheAnnualAmountAndPercentages) {
    auto ui = openBudget("6000");
    ui.pick("?BudgetList", 2);
    ui.press("?Change");
    // The budget is edited in its cell of the highlighted row.
    EXPECT_EQ(ui.control("?EditBudget").cellList(), ui.control("?BudgetList").id());
    EXPECT_EQ(ui.control("?EditBudget").cellColumn(), 3);
    EXPECT_EQ(ui.focusedEquate(), "?EditBudget");
    EXPECT_EQ(ui.text("?EditBudget"), "1,000.00");
    ui.type("?EditBudget", "3000");
    EXPECT_FALSE(ui.visible("?EditBudget"));
    EXPECT_EQ(ui.text("?ANNUALBUDGET"), "5,000.00");
    EXPECT_EQ(budgets("6000"), (std::vector<std::string>{"1000.00", "3000.00", "1000.00"}));
    EXPECT_DOUBLE_EQ(rowOf("6000", 14).percent, 60.0);
    EXPECT_DOUBLE_EQ(rowOf("6000", 13).percent, 20.0);
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(budgets("6000")[1], "3000.00");  // written at once; Cancel undoes nothing of it
}

// An edit of a period's budget left without a new budget (Esc, or the focus moving elsewhere) keeps
// the budget and still brings the percentages up to the budgets as they stand, written at once; a
// double click on a period starts the edit as "Change" does.
TEST_F(BudgetForm, AnEditLeftWithoutANewBudgetStillRecomputesThePercentages) {
    auto ui = openBudget("6000");  // 1,000.00 in each of the three periods
    ui.press("?Change");
    setPercent("6000", 13, 90.0);  // what another station stored meanwhile
    ui.type("?EditBudget", "12x");  // refused: it stays to be corrected, or dropped with Esc
    ui.answer("&OK");
    EXPECT_EQ(ui.text("?EditBudget"), "12x");
    ui.key("?EditBudget", qrv::Key::Esc);
    EXPECT_EQ(ui.title(), "Changing an Account Budget");  // Esc ends the edit, not the form
    EXPECT_FALSE(ui.visible("?EditBudget"));
    EXPECT_EQ(ui.focusedEquate(), "?BudgetList");
    EXPECT_NEAR(rowOf("6000", 13).percent, 100.0 / 3, 1e-9);
    EXPECT_EQ(ui.text("?ANNUALBUDGET"), "3,000.00");
    EXPECT_EQ(ui.text("?EditBudget"), "1,000.00");

    ui.doubleClick("?BudgetList", 3);
    EXPECT_EQ(ui.focusedEquate(), "?EditBudget");
    setPercent("6000", 15, 90.0);
    ui.focus("?ANNUALBUDGET");
    EXPECT_FALSE(ui.visible("?EditBudget"));
    EXPECT_EQ(ui.focusedEquate(), "?ANNUALBUDGET");
    EXPECT_NEAR(rowOf("6000", 15).percent, 100.0 / 3, 1e-9);
    EXPECT_EQ(budgets("6000"), (std::vector<std::string>{"1000.00", "1000.00", "1000.00"}));
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
}

// Percentages all zero ask whether to spread evenly or enter the periods by hand; a range without
// rows cannot take an annual amount and closes the form.
TEST_F(BudgetForm, PercentagesNotSetAndARangeWithoutRows) {
    auto ui = openBudget("6100");
    ui.type("?ANNUALBUDGET", "900");
    ui.answer("&Percentages");
    EXPECT_EQ(ui.message().title, "Percentages Not Yet Set");
    ui.answer("&Manually");
    EXPECT_EQ(budgets("6100"), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
    EXPECT_EQ(ui.focusedEquate(), "?BudgetList");
    ui.press("?Cancel");

    qrv::FIRSTFP = 20;
    qrv::LASTFP = 24;
    auto empty = openBudget("6100");
    empty.type("?ANNUALBUDGET", "900");
    EXPECT_EQ(empty.message().title, "Needs Fiscal Period Range!");
    EXPECT_EQ(empty.message().icon, qrv::Icon::Warning);
    empty.answer("&OK");
    EXPECT_TRUE(empty.finished());
}

// In a year that begins in January the list's range is twelve periods from today's January, the
// year-end period (December closes 2024) among them, and a spread gives it its share.
TEST_F(BudgetForm, TheRangeOfAYearBeginningInJanuaryTakesItsYearEndPeriod) {
    const qrv::ScopedClock inTheYearBefore{qrv::makeDate(6, 15, 2024), qrv::makeTime(9, 0)};
    auto ui = qrv::TestDriver::start("BROWSEGLBUDGETS");
    EXPECT_EQ(ui.text("?FIRSTFPDESCRIPTION"), "Jan 2024");
    EXPECT_EQ(ui.text("?LASTFPDESCRIPTION"), "Dec 2024");
    ui.pick("?Browse:1", 12);  // 6000 Rent
    ui.press("?Change");
    EXPECT_EQ(ui.title(), "Changing an Account Budget") << ui.describe();
    EXPECT_EQ(ui.rowCount("?BudgetList"), 12);
    ui.type("?ANNUALBUDGET", "1200");
    ui.answer("&Evenly");
    ui.press("?OK");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    for (int p = 1; p <= 12; ++p) EXPECT_EQ(rowOf("6000", p).budget, "100.00") << p;
}

TEST_F(BudgetForm, TheListAsksBeforeABalanceSheetAccountsBudget) {
    auto ui = qrv::TestDriver::start("BROWSEGLBUDGETS");
    EXPECT_EQ(ui.title(), "GL Account Budgets");
    EXPECT_EQ(ui.text("?FIRSTFPDESCRIPTION"), "Jan 2025");  // today's fiscal year: 2025
    EXPECT_EQ(ui.text("?LASTFPDESCRIPTION"), "Mar 2025");
    ui.pick("?Browse:1", 1);  // 1000 Cash
    ui.press("?Change");
    EXPECT_EQ(ui.message().title, "Balance Sheet Account");
    EXPECT_EQ(ui.message().icon, qrv::Icon::Warning);
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&No", "&Yes"}));
    ui.answer("&No");
    EXPECT_EQ(ui.title(), "GL Account Budgets");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
}  // namespace qrvtest
