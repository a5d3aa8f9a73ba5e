// The loan list and the payment schedule report: a loan deleted from the list, after its question
// and its form's confirmation, with its schedule, attachments (and their stored copies) and notes,
// and nothing at all after "No" to either; the tabs by party; the schedule printed to a PDF that
// qpdf finds sound and whose figures read back, naming the borrower.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets_loans/loan_arguments.h"
#include "assets_loans/loan_procedures.h"
#include "runtime/records/local_record.h"
#include "suite/services/attached_files.h"
#include "suite/records/notes.h"
#include "suite/records/receivables.h"
#include "support/run_command.h"
#include "tests/assets_loans/loans_fixture.h"

namespace {

using namespace qrv;
using namespace qrvtest;

class LoanListTest : public LoansTest {
protected:
    // An attachment of the loan with its stored copy.
    uint32_t attach(uint32_t loanId) {
        const std::filesystem::path file = outputs.path() / ("contract" + std::to_string(loanId) + ".txt");
        std::ofstream(file) << "contract";
        LocalRecord<IMAGESRecord> image;
        image.rec.TYPE = "GLLoan";
        image.rec.NUMERICID = loanId;
        image.rec.FILEPATH = file.string();
        EXPECT_EQ(image.file().tryInsert(), 0);
        EXPECT_TRUE(storeAttachedFile(image.rec, nullptr));
        return image.rec.RECORDID;
    }
};

TEST_F(LoanListTest, ALoanGoesWithEverythingFiledUnderItAndOnlyAfterYes) {
    const uint32_t keep = addLoan({.description = "Backhoe note", .vendor = 18});
    const uint32_t gone = addLoan({.description = "Truck note", .vendor = 17});
    for (const char* advance : {"Employee advance", "Advance on wages"})
        addLoan(
            {.type = "AR", .description = advance, .employee = 3, .loanAccount = "1300", .interestAccount = "4500"});
    const uint32_t keptFile = attach(keep), goneFile = attach(gone);
    addNote("GLLoan", std::to_string(keep), "Backhoe terms");
    addNote("GLLoan", std::to_string(gone), "Truck terms");

    auto ui = TestDriver::start("BROWSEGLLOAN");
    ASSERT_EQ(ui.rowCount("?LenderList"), 2);
    EXPECT_EQ(ui.row("?LenderList", 2), (std::vector<std::string>{"Truck note", "17", "Acme Equipment Finance", "",
                                                                  "12,000.00", "6.000%", "12/15/23"}));
    for (const auto& [list, party] : {std::pair{"?LenderList", "Lender"}, {"?CustomerList", "Customer"}}) {
        const std::vector<ListColumn>& columns = ui.control(list).listColumns();
        EXPECT_EQ(columns[1].group, party);  // over "ID" and "Name"
        EXPECT_EQ(columns[2].group, party);
        EXPECT_EQ(columns[3].group, "");
    }
    ui.clickHeader("?LenderList", 1);  // by description: the backhoe first
    EXPECT_EQ(ui.row("?LenderList", 1)[0], "Backhoe note");
    ui.clickHeader("?LenderList", 1);
    EXPECT_EQ(ui.row("?LenderList", 1)[0], "Truck note");
    ui.clickHeader("?LenderList", 1);  // the third click: the list's own order again
    ui.chooseTab("?Sheet", "Loans to Employees");
    EXPECT_EQ(ui.row("?EmployeeList", 1)[2], "Dana Smith");
    ui.clickHeader("?EmployeeList", 1);  // the employees' list keeps its order
    EXPECT_EQ(ui.row("?EmployeeList", 1)[0], "Employee advance");
    ui.chooseTab("?Sheet", "Loans from Lenders").pick("?LenderList", 2).press("?LenderDelete");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    EXPECT_EQ(ui.message().text, "Are you sure you want to delete the highlighted record?");
    ui.answer("No");
    EXPECT_EQ(rowCount("GLLOAN"), 4);
    EXPECT_EQ(rowCount("GLAMORT"), 48);
    // Then the loan's form confirms its delete: Cancel there too leaves everything as it was.
    ui.press("?LenderDelete").answer("Yes");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    EXPECT_EQ(ui.message().text,
              "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.");
    ui.answer("Cancel");
    EXPECT_EQ(rowCount("GLLOAN"), 4);
    EXPECT_EQ(rowCount("IMAGES"), 2);
    EXPECT_EQ(rowCount("NOTES"), 2);
    EXPECT_TRUE(logTexts().empty());
    ui.press("?LenderDelete").answer("Yes").answer("OK");
    EXPECT_EQ(ui.rowCount("?LenderList"), 1);
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(rowCount("GLLOAN"), 3);
    EXPECT_EQ(rowCount("GLAMORT"), 36);
    EXPECT_EQ(rowCount("IMAGES"), 1);
    EXPECT_EQ(rowCount("NOTES"), 1);
    EXPECT_FALSE(std::filesystem::exists(storedCopyOf(goneFile)));
    EXPECT_TRUE(std::filesystem::exists(storedCopyOf(keptFile)));
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Deleted a loan from Vendor (17) Acme Equipment Finance"}));
}

// Viewed, the list opens no form and deletes nothing: Insert and Change stay, tied to no list;
// Delete, whose own steps would remove the loan's attachments and notes, is disabled; the billing
// windows and the calculator open as from the list at work.
TEST_F(LoanListTest, AViewedLoanListOpensNoFormDeletesNothingAndStillBills) {
    addLoan({.description = "Truck note", .vendor = 17});
    addLoan({.type = "AR",
             .description = "Customer note",
             .customer = 5,
             .loanAccount = "1300",
             .interestAccount = "4500"});
    auto ui = TestDriver::start("BROWSEGLLOAN", ViewRecord);
    ui.pick("?LenderList", 1);
    EXPECT_FALSE(ui.enabled("?LenderDelete"));
    for (const char* button : {"?LenderInsert", "?LenderChange"}) {
        SCOPED_TRACE(button);
        ui.press(button);
        EXPECT_EQ(ui.title(), "Loans");
    }
    ui.doubleClick("?LenderList", 1);
    EXPECT_EQ(ui.title(), "Loans");
    ASSERT_TRUE(ui.enabled("?CreateAPInvoices"));
    ui.press("?CreateAPInvoices");
    EXPECT_EQ(ui.title(), "Create a Group of Loan Payment Invoices");
    ui.press("?Close");
    ui.chooseTab("?Sheet", "Loans to Customers").pick("?CustomerList", 1);
    EXPECT_FALSE(ui.enabled("?CustomerDelete"));
    ui.press("?CustomerChange");
    EXPECT_EQ(ui.title(), "Loans");
    ASSERT_TRUE(ui.enabled("?CreateARBillings"));
    ui.press("?CreateARBillings");
    EXPECT_EQ(ui.title(), "Create a Group of Loan Payment Billings");
    ui.press("?Close");
    EXPECT_EQ(ui.title(), "Loans");
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(rowCount("GLLOAN"), 2);
    EXPECT_EQ(rowCount("GLAMORT"), 24);
}

TEST_F(LoanListTest, TheScheduleReportPrintsTheLoanAndItsTotalsToASoundPdf) {
    const uint32_t id = addLoan({.type = "AR",
                                 .description = "Customer note",
                                 .customer = 5,
                                 .loanAccount = "1300",
                                 .interestAccount = "4500",
                                 .loanNumber = "CUS-5"});
    auto preview = scriptPreviews();
    preview->answerButton("Generate PDF File");
    const std::string pdf = (outputs.path() / "schedule.pdf").string();
    auto ui = TestDriver::start([id] {
        GLLO.LOANID = id;
        access(GLLO).tryFetch("KEYLOANID");
        ARC.CUSTOMERID = 5;
        access(ARC).tryFetch("KEYCUSTOMERID");
        LoanPartyType.set(Str<10>("Customer"));
        PrintAmortizationSchedule();
    });
    // The preview was not printed from: the PDF is asked for first.
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    EXPECT_EQ(ui.message().title, "Create PDF?");
    EXPECT_EQ(ui.message().lines(), (std::vector<std::string>{"Report Not Printed", "", "Create PDF anyway?"}));
    EXPECT_EQ(ui.message().icon, Icon::Question);
    ui.answer("&Yes");
    ui.answerFile(pdf);
    EXPECT_EQ(ui.message().title, "View PDF?");
    EXPECT_EQ(ui.message().icon, Icon::Question);
    ui.answer("&No");
    ASSERT_TRUE(ui.finished()) << ui.describe();
    EXPECT_EQ(qrv::test::runCommand({"qpdf", "--check", pdf}).status, 0);
    const std::string text = pdfText(pdf);
    for (const char* expected : {"Loan Payment Schedule", "Borrower:", "Harbor Homes", "CUS-5", "6.0000%", "1,032.80",
                                 "12,000.00", "01/2024", "11,027.20", "1,032.78", "393.58", "12,393.58"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
