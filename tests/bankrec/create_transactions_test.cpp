// "Create Transactions" of the marking step: "G/L Trans" opens the batch desk and comes back to the
// reconciliation; the payables' and receivables' lists, which this installation lacks, are said so.
#include <gtest/gtest.h>

#include "suite/services/session_globals.h"
#include "support/test_driver.h"
#include "tests/bankrec/bank_company.h"

namespace {

using namespace qrv;
using namespace qrvtest;

TEST(CreateTransactions, GLTransOpensTheBatchDeskAndComesBackToTheReconciliation) {
    BankCompany company;
    CURRENTFISCALPERIOD = 1;
    company.post({.side = 'C', .amount = "200.00", .date = makeDate(1, 5, 2024), .checkNo = "1001"});
    TestDriver ui = TestDriver::start("BROWSEGLREC");
    ui.pick("?Browse:1", 1).press("?Reconcile").press("?Next");
    ASSERT_TRUE(ui.visible("?MarkingList"));
    ui.press("?CreateTransactions");
    EXPECT_EQ(ui.message().title, "Select Transaction Type");
    ui.answer("G/L Trans");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ui.press("?CLOSE");
    EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
    EXPECT_TRUE(ui.visible("?MarkingList"));

    ui.press("?CreateTransactions");
    ui.answer("A/P Invoice");
    EXPECT_EQ(ui.message().text, "This list is not available in this installation.");
    ui.answer(1);
    EXPECT_EQ(ui.title(), "Bank Statement Reconciliation");
    ui.press("?Cancel");
    if (ui.showsMessage()) ui.answer("&No");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace
