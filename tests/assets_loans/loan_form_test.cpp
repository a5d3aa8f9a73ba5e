// The loan forms driven as a user drives them: a loan from a lender entered with its calculated
// payment and schedule; the checks before a schedule is made and the refusal to replace a billed
// one; one payment changed by hand and additional principal on the remaining payments; a new loan
// given up with everything filed under it; the customer's income account; the employee number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets_loans/loan_procedures.h"
#include "runtime/values/date.h"
#include "runtime/windows/error_manager.h"
#include "runtime/records/local_record.h"
#include "runtime/records/write_fault.h"
#include "runtime/values/text.h"
#include "suite/services/attached_files.h"
#include "suite/records/notes.h"
#include "support/png_header.h"
#include "tests/assets_loans/loans_fixture.h"

namespace {

using namespace qrv;
using namespace qrvtest;

Decimal dec(const char* t) { return Decimal::fromString(t); }

TestDriver openLoan(uint32_t id, void (*form)(), int request = ChangeRecord) {
    return TestDriver::start([id, form, request] {
        GLLO.LOANID = id;
        access(GLLO).tryFetch("KEYLOANID");
        globalRequest() = request;
        form();
    });
}

class LoanFormTest : public LoansTest {};

TEST_F(LoanFormTest, ALenderLoanIsEnteredWithItsPaymentWorkedOutAndItsScheduleMade) {
    auto ui = TestDriver::start("UPDATEGLLOAN", InsertRecord);
    EXPECT_EQ(ui.title(), "Adding a Loan from a Lender");
    EXPECT_EQ(ui.text("?GLLO:DUEDATE"), "");  // no first payment until the user gives one
    ui.type("?GLLO:Description", "Loader note").type("?GLLO:LOANAMOUNT", "12000").type("?GLLO:INTERESTRATE", "6");
    ui.type("?GLLO:TERMINMONTHS", "12").focus("?GLLO:MONTHLYPAYMENT");
    EXPECT_EQ(ui.text("?GLLO:MONTHLYPAYMENT"), "1,032.80");
    ui.type("?GLLO:DUEDATE", "1/31/24");
    EXPECT_EQ(ui.text("?GLLO:DUEDATE"), "1/28/24");
    ui.type("?GLLO:LoanAccount", "2500").type("?GLLO:InterestAccount", "7000").type("?GLLO:VENDORID", "17");
    EXPECT_EQ(ui.text("?LOC:LOANACCOUNTDESC"), "Account 2500");
    EXPECT_EQ(ui.text("?PartyName"), "Acme Equipment Finance");
    ui.type("?GLLO:BATCHID", "1");
    EXPECT_EQ(ui.text("?BatchDescription"), "Loan payments");
    ui.chooseTab("?Sheet", "Payment Schedule").press("?CreateSchedule");
    EXPECT_EQ(ui.rowCount("?ScheduleList"), 12);
    EXPECT_EQ(ui.row("?ScheduleList", 1),
              (std::vector<std::string>{"1", "1/28/24", "972.80", "60.00", "1,032.80", "11,027.20"}));
    EXPECT_EQ(ui.text("?LOC:APRINCIPAL"), "12,000.00");
    EXPECT_EQ(ui.text("?LOC:OPAYMENTS"), ui.text("?LOC:APAYMENT"));
    EXPECT_FALSE(ui.enabled("?LOC:OPRINCIPAL"));
    ui.choose("?LOC:BrowseType", "Original Payment Schedule");
    EXPECT_TRUE(ui.enabled("?LOC:OPRINCIPAL"));
    EXPECT_FALSE(ui.enabled("?LOC:APRINCIPAL"));
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    LocalRecord<GLLOANRecord> saved;
    saved.file().setRecordOrder();
    ASSERT_EQ(saved.file().tryNext(), 0);
    EXPECT_EQ(saved.rec.Type, "AP");
    EXPECT_EQ(saved.rec.VENDORID, 17u);
    EXPECT_EQ(saved.rec.MONTHLYPAYMENT, dec("1032.80"));
    EXPECT_EQ(saved.rec.DUEDATE, makeDate(1, 28, 2024));
    const std::vector<GLAMORTRecord> rows = schedule(saved.rec.LOANID);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[11].Date, makeDate(12, 28, 2024));
    EXPECT_EQ(rows[11].PAYMENTAMOUNT, dec("1032.78"));
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Added a new loan from Vendor (17) Acme Equipment Finance"}));
}

// A schedule needs its figures; replacing one, after "Replace Schedule?", writes every payment
// afresh, a billed one too (unpaid, without its invoice link), and "No" keeps it as it is.
TEST_F(LoanFormTest, AScheduleNeedsItsFiguresAndReplacingOneStartsItAfresh) {
    auto ui = TestDriver::start("UPDATEGLLOAN", InsertRecord);
    ui.type("?GLLO:Description", "Note").type("?GLLO:LOANAMOUNT", "5000").type("?GLLO:TERMINMONTHS", "10");
    ui.chooseTab("?Sheet", "Payment Schedule").press("?CreateSchedule");
    EXPECT_EQ(ui.message().title, "Missing Payment Date");
    EXPECT_EQ(ui.message().text, "Please supply a First Payment Date.");
    ui.answer("OK");
    EXPECT_EQ(ui.focusedEquate(), "?GLLO:DUEDATE");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());

    const uint32_t id = addLoan({.vendor = 17});
    LocalRecord<GLAMORTRecord> row;
    row.rec.LOANID = id;
    row.rec.PAYMENTNUMBER = 2;
    ASSERT_EQ(row.file().tryFetch("KEYLOANID"), 0);
    row.rec.PAID = 1;
    row.rec.APInvoiceID = 9;
    ASSERT_EQ(row.file().tryUpdate(), 0);
    auto change = openLoan(id, UpdateGLLoan);
    change.chooseTab("?Sheet", "Payment Schedule").press("?CreateSchedule");
    EXPECT_EQ(change.message().title, "Replace Schedule?");
    EXPECT_EQ(change.message().text, "Replace the currently displayed payment schedule?");
    EXPECT_EQ(change.message().buttons, (std::vector<std::string>{"&No", "&Yes"}));
    change.answer("&No");
    EXPECT_EQ(schedule(id)[1].APInvoiceID, 9u);
    change.press("?CreateSchedule").answer("&Yes");
    const std::vector<GLAMORTRecord> rows = schedule(id);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1].PAID, 0);
    EXPECT_EQ(rows[1].APInvoiceID, 0u);
    change.press("?Cancel");
    ASSERT_TRUE(change.finished());
}

// Each form asks and refuses with its own icons: the employee's with the question and the information
// icon, the lender's and the customer's with none.
TEST_F(LoanFormTest, EachLoanFormAsksAndRefusesWithItsOwnIcons) {
    const std::filesystem::path scan = outputs.path() / "scan.pdf";
    std::ofstream(scan) << "%PDF-1.4 scan";
    const struct {
        const char* procedure;
        void (*form)();
        LoanSeed seed;
        Icon question, refusal;
    } cases[] = {
        {"UPDATEGLLOAN", &UpdateGLLoan, {.vendor = 17}, Icon::None, Icon::None},
        {"UPDATEGLLOANAR", &UpdateGLLoanAR, {.type = "AR", .customer = 5}, Icon::None, Icon::None},
        {"UPDATEGLLOANPR", &UpdateGLLoanPR, {.type = "AR", .employee = 3}, Icon::Question, Icon::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        auto adding = TestDriver::start(c.procedure, InsertRecord);
        adding.chooseTab("?Sheet", "Payment Schedule").press("?CreateSchedule");
        ASSERT_TRUE(adding.showsMessage()) << adding.describe();
        EXPECT_EQ(adding.message().title, "Missing Loan Amount");
        EXPECT_EQ(adding.message().icon, c.refusal);
        adding.answer("OK");
        adding.press("?Cancel");
        ASSERT_TRUE(adding.finished());

        auto ui = openLoan(addLoan(c.seed), c.form);
        const auto asks = [&ui, &c](const char* title, const char* answer) {
            ASSERT_TRUE(ui.showsMessage()) << title << "\n" << ui.describe();
            EXPECT_EQ(ui.message().title, title);
            EXPECT_EQ(ui.message().icon, c.question) << title;
            ui.answer(answer);
        };
        ui.chooseTab("?Sheet", "Payment Schedule").press("?CreateSchedule");
        asks("Replace Schedule?", "&No");
        ui.pick("?ScheduleList", 1).press("?Change");
        asks("Change?", "&Cancel");
        ui.chooseTab("?Sheet", "Attachments").dropFiles({scan.string()});
        asks("Attach?", "&Yes");
        ui.pick("?AttachmentList", 1).press("?AttachDelete");
        asks("Confirm Delete", "&No");
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
}

TEST_F(LoanFormTest, OnePaymentChangedByHandReamortisesTheLaterOnes) {
    const uint32_t id = addLoan({.vendor = 17});
    auto ui = openLoan(id, UpdateGLLoan);
    ui.chooseTab("?Sheet", "Payment Schedule").pick("?ScheduleList", 3).press("?Change");
    EXPECT_EQ(ui.message().title, "Change?");
    ui.answer("Highlighted");
    EXPECT_EQ(ui.title(), "Additional Principal Payment");
    EXPECT_TRUE(ui.visible("?LDQPAID"));
    ui.type("?LDQTOTAL", "1232.80");
    EXPECT_EQ(ui.text("?LDQADDPRINCIPAL"), "200.00");
    ui.press("?OK");
    std::vector<GLAMORTRecord> rows = schedule(id);
    EXPECT_EQ(rows[2].ADDPRINCIPAL, dec("200.00"));
    EXPECT_EQ(rows[2].ACTUALAMOUNT, dec("1232.80"));
    EXPECT_EQ(rows[3].ACTUALLOANBALANCE, rows[2].ACTUALLOANBALANCE.value() - rows[3].ACTUALPRINCIPAL.value());
    EXPECT_LT(rows[11].ACTUALAMOUNT.value(), rows[11].PAYMENTAMOUNT.value() - dec("200.00"));
    EXPECT_EQ(rows[11].ACTUALLOANBALANCE, dec("0"));
    EXPECT_EQ(ui.selectedRow("?ScheduleList"), 3);

    // A dialog left with Cancel changes nothing.
    ui.pick("?ScheduleList", 4).press("?Change").answer("Highlighted");
    ui.type("?LDQADDPRINCIPAL", "50").press("?Cancel");
    EXPECT_EQ(schedule(id)[3].ADDPRINCIPAL, dec("0"));

    // Additional principal from payment 6 on: payments 1 to 5 are unpaid, so the user chooses.
    ui.pick("?ScheduleList", 6).press("?Change").answer("All");
    EXPECT_EQ(ui.title(), "Add Principal to All Payments");
    EXPECT_EQ(ui.text("?SCHEDULEDPAYMENT"), "1,032.80");
    ui.type("?ADDAMOUNT", "100");
    EXPECT_EQ(ui.text("?TOTALAMOUNT"), "1,132.80");
    ui.press("?Proceed");
    EXPECT_EQ(ui.message().title, "Change All Payments?");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer("Remaining");
    rows = schedule(id);
    EXPECT_EQ(rows[2].ADDPRINCIPAL, dec("200.00"));  // before payment 6: as it was
    EXPECT_EQ(rows[4].ADDPRINCIPAL, dec("0"));
    EXPECT_EQ(rows[5].ADDPRINCIPAL, dec("100.00"));
    EXPECT_EQ(rows[5].ACTUALAMOUNT, dec("1132.80"));
    for (const GLAMORTRecord& r : rows) EXPECT_EQ(r.ACTUALAMOUNT, r.ACTUALPRINCIPAL.value() + r.ACTUALINTEREST.value());
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(schedule(id)[5].ADDPRINCIPAL, dec("100.00"));  // written at once, whatever the form does
}

// A payment marked paid: in the actual view its row is grey on silver in the lender's form, and grey,
// silver when highlighted, in the employee's; the original schedule shows it in the list's colours.
TEST_F(LoanFormTest, APaymentMarkedPaidIsGreyInTheActualView) {
    const struct {
        void (*form)();
        LoanSeed loan;
        CellStyle paid;
    } cases[] = {
        {&UpdateGLLoan, {.vendor = 17}, {.foreground = 0x808080, .background = 0xC0C0C0}},
        {&UpdateGLLoanPR, {.type = "AR", .employee = 3}, {.foreground = 0x808080, .selectedForeground = 0xC0C0C0}}};
    for (const auto& c : cases) {
        const uint32_t id = addLoan(c.loan);
        auto ui = openLoan(id, c.form);
        ui.chooseTab("?Sheet", "Payment Schedule").pick("?ScheduleList", 2).press("?Change").answer("Highlighted");
        ui.check("?LDQPAID").press("?OK");
        EXPECT_EQ(schedule(id)[1].PAID, 1);
        const ListModel* rows = ui.control("?ScheduleList").model();
        for (int column = 1; column <= 6; ++column) {
            const CellStyle shown = rows->cellStyle(2, column);
            EXPECT_EQ(shown.foreground, c.paid.foreground);
            EXPECT_EQ(shown.background, c.paid.background);
            EXPECT_EQ(shown.selectedForeground, c.paid.selectedForeground);
            EXPECT_EQ(shown.selectedBackground, c.paid.selectedBackground);
        }
        EXPECT_EQ(rows->cellStyle(1, 1).foreground, kOwnColour);
        ui.choose("?LOC:BrowseType", "Original Payment Schedule");
        EXPECT_EQ(ui.control("?ScheduleList").model()->cellStyle(2, 1).foreground, kOwnColour);
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
}

// 5,000.00 more with payment 11 of 12, when only 2,050.19 is left: the payment is recorded as the
// user entered it, and the last payment is the excess owed back.
TEST_F(LoanFormTest, AdditionalPrincipalBeyondTheBalanceIsRecordedAndTheLastPaymentOwesItBack) {
    const uint32_t id = addLoan({.vendor = 17});
    auto ui = openLoan(id, UpdateGLLoan);
    ui.chooseTab("?Sheet", "Payment Schedule").pick("?ScheduleList", 11).press("?Change").answer("Highlighted");
    ui.type("?LDQADDPRINCIPAL", "5000");
    EXPECT_EQ(ui.text("?LDQTOTAL"), "6,032.80");
    ui.press("?OK");
    const std::vector<GLAMORTRecord> rows = schedule(id);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[10].ADDPRINCIPAL, dec("5000.00"));
    EXPECT_EQ(rows[10].ACTUALAMOUNT, dec("6032.80"));
    EXPECT_EQ(rows[10].ACTUALPRINCIPAL, dec("6022.55"));
    EXPECT_EQ(rows[10].ACTUALLOANBALANCE, dec("-3972.36"));
    EXPECT_EQ(rows[11].ACTUALPRINCIPAL, dec("-3972.36"));
    EXPECT_EQ(rows[11].ACTUALINTEREST, dec("-19.86"));
    EXPECT_EQ(rows[11].ACTUALAMOUNT, dec("-3992.22"));
    EXPECT_EQ(rows[11].ACTUALLOANBALANCE, dec("0"));
    EXPECT_EQ(ui.cell("?ScheduleList", 11, 5), "6,032.80");
    EXPECT_EQ(ui.cell("?ScheduleList", 12, 5), "-3,992.22");
    EXPECT_EQ(ui.text("?LOC:APRINCIPAL"), "12,000.00");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

TEST_F(LoanFormTest, ANewLoanGivenUpTakesItsScheduleAttachmentsAndNotesAway) {
    const std::filesystem::path scan = outputs.path() / "signed note.pdf";
    std::ofstream(scan) << "%PDF-1.4 the signed note";
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "saved" : "cancelled");
        auto ui = TestDriver::start("UPDATEGLLOANAR", InsertRecord);
        ui.type("?GLLO:Description", "Customer note").type("?GLLO:LOANAMOUNT", "3000").type("?GLLO:INTERESTRATE", "5");
        ui.type("?GLLO:TERMINMONTHS", "6").focus("?GLLO:MONTHLYPAYMENT").type("?GLLO:DUEDATE", "2/15/24");
        ui.chooseTab("?Sheet", "Payment Schedule").press("?CreateSchedule");
        ui.chooseTab("?Sheet", "Attachments").dropFiles({scan.string()});
        EXPECT_EQ(ui.message().title, "Attach?");
        EXPECT_EQ(ui.message().text, "Would you like to attach this file|to this loan?");
        ui.answer("Yes");
        EXPECT_EQ(ui.row("?AttachmentList", 1), (std::vector<std::string>{"signed note.pdf", "PDF"}));
        EXPECT_EQ(ui.control("?AttachmentPicture").text(), "~pdf.gif");
        ui.chooseTab("?Sheet", "Notes").press("?NoteInsert");
        ui.type("?NOTE:HEADING", "Terms agreed").press("?OK");
        EXPECT_EQ(ui.rowCount("?NoteList"), 1);
        EXPECT_EQ(rowCount("GLAMORT"), 6);
        ASSERT_EQ(rowCount("IMAGES"), 1);
        ui.press(keep ? "?OK" : "?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(rowCount("GLAMORT"), keep ? 6 : 0);
        EXPECT_EQ(rowCount("IMAGES"), keep ? 1 : 0);
        EXPECT_EQ(rowCount("NOTES"), keep ? 1 : 0);
    }
    // What stays is the saved loan's, its file kept as a copy inside the company's folder.
    LocalRecord<IMAGESRecord> image;
    image.file().setRecordOrder();
    ASSERT_EQ(image.file().tryNext(), 0);
    const std::filesystem::path stored = storedCopyOf(image.rec.RECORDID);
    EXPECT_TRUE(std::filesystem::exists(stored));
    EXPECT_EQ(stored.parent_path().parent_path(), folder.path());
    EXPECT_TRUE(std::filesystem::exists(scan));
}

// The preview shows the built-in picture of each type the attachment types name, whatever the file
// holds (a PNG is "Other", a text file holding a picture "TXT"); only a picture type shows the file.
TEST_F(LoanFormTest, TheAttachmentPreviewShowsThePictureOfTheTypeWhateverTheFileHolds) {
    const uint32_t id = addLoan({.vendor = 17});
    const struct {
        const char *name, *type, *picture;
        std::string bytes;
    } files[] = {{"site plan.png", "Other", "~OtherFile.gif", test::pngHeader()},
                 {"scan notes.txt", "TXT", "~textfile.gif", test::gifHeader()},
                 {"site photo.gif", "Bitmap", nullptr, test::gifHeader()}};
    std::vector<std::string> paths;
    for (const auto& f : files) {
        paths.push_back((outputs.path() / f.name).string());
        std::ofstream(paths.back(), std::ios::binary) << f.bytes;
    }
    auto ui = openLoan(id, UpdateGLLoan);
    ui.chooseTab("?Sheet", "Attachments").dropFiles(paths);
    EXPECT_EQ(ui.message().text, "Would you like to attach these files|to this loan?");
    ui.answer("Yes");
    ASSERT_EQ(ui.rowCount("?AttachmentList"), 3);
    for (int row = 1; row <= 3; ++row) {
        const auto& f = files[row - 1];
        SCOPED_TRACE(f.name);
        ui.pick("?AttachmentList", row);
        EXPECT_EQ(ui.row("?AttachmentList", row), (std::vector<std::string>{f.name, f.type}));
        EXPECT_TRUE(ui.visible("?AttachmentPicture"));
        EXPECT_EQ(ui.control("?AttachmentPicture").text(), f.picture ? f.picture : paths[row - 1]);
    }
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// The notes list's pop-up menu offers its buttons, a separator and "SendTo", each once.
TEST_F(LoanFormTest, TheNotesMenuOffersItsButtonsAndSendToOnce) {
    auto ui = TestDriver::start("UPDATEGLLOANAR", InsertRecord);
    ui.type("?GLLO:Description", "Customer note");
    ui.chooseTab("?Sheet", "Notes").press("?NoteInsert");
    ui.type("?NOTE:HEADING", "Terms agreed").press("?OK");
    ui.click("?NoteList", Key::MouseRight);
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"&Insert", "&Change", "&Delete", "-", "SendTo"}));
    ui.choosePopup("SendTo").choosePopup("&Clipboard");
    EXPECT_EQ(ui.display().clipboard().substr(0, 30), "Notes for Loan: Customer note\n");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

TEST_F(LoanFormTest, ACustomersIncomeAccountIsOfferedForTheInterest) {
    auto ui = TestDriver::start("UPDATEGLLOANAR", InsertRecord);
    EXPECT_EQ(ui.text("?GLLO:InterestAccount:Prompt"), "Interest Income");
    ui.type("?GLLO:CUSTOMERID", "5");
    EXPECT_EQ(ui.text("?GLLO:InterestAccount"), "4500");  // filled without asking
    ui.type("?GLLO:InterestAccount", "7000").type("?GLLO:CUSTOMERID", "5");
    EXPECT_EQ(ui.message().title, "Replace Account?");
    EXPECT_EQ(ui.message().icon, Icon::None);
    EXPECT_EQ(ui.message().text,
              "Replace existing Interest Account (7000)|with Default Customer Income Account (4500)?");
    ui.answer("No");
    EXPECT_EQ(ui.text("?GLLO:InterestAccount"), "7000");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// The employee loan form is the customer form's kin: captioned as it is, a new loan's first payment
// due on 12/29/00, and its schedule printed for "Customer", naming the loan's customer (it has none)
// as the borrower; an employee number beyond the employee file's key names no employee, and the
// employee list opens for it as for any number not on file.
TEST_F(LoanFormTest, TheEmployeeLoanFormIsCaptionedAndPrintedAsTheCustomerForm) {
    auto adding = TestDriver::start("UPDATEGLLOANPR", InsertRecord);
    EXPECT_EQ(adding.title(), "Adding a Loan to a Customer");
    EXPECT_EQ(adding.text("?GLLO:DUEDATE"), "12/29/00");
    adding.type("?GLLO:EMPLOYEEID", "70000");
    ASSERT_EQ(adding.title(), "Select an Employee");
    adding.press("?Close");
    EXPECT_EQ(adding.focusedEquate(), "?GLLO:EMPLOYEEID");
    adding.type("?GLLO:EMPLOYEEID", "3");
    EXPECT_EQ(adding.text("?PartyName"), "Dana Smith");
    adding.press("?OK");  // no description: the focus goes there and nothing is saved
    EXPECT_EQ(adding.focusedEquate(), "?GLLO:Description");
    EXPECT_FALSE(adding.finished());
    adding.press("?Cancel");
    ASSERT_TRUE(adding.finished());
    EXPECT_EQ(rowCount("GLLOAN"), 0);

    const uint32_t id = addLoan({.type = "AR", .employee = 3});
    auto preview = scriptPreviews();
    auto changing = openLoan(id, &UpdateGLLoanPR);
    EXPECT_EQ(changing.title(), "Changing a Loan to a Customer");
    changing.chooseTab("?Sheet", "Payment Schedule").press("?PrintSchedule");
    ASSERT_EQ(preview->shown().size(), 1u);
    const std::string page = preview->shown()[0].pages.at(0).plainText();
    EXPECT_NE(page.find("Borrower:"), std::string::npos) << page;
    EXPECT_EQ(page.find("Dana Smith"), std::string::npos) << page;
    changing.press("?Cancel");
    ASSERT_TRUE(changing.finished());
}

// A typed batch number that names no batch offers the batches when the field is left (closing the
// list puts the focus back); OK looks nothing up again and saves the number as it stands. Esc on a
// new loan, typed in or not, closes it as Cancel does, asking nothing and keeping nothing.
TEST_F(LoanFormTest, ABatchNumberIsLookedUpWhenTypedAndEscDropsANewLoanWithoutAQuestion) {
    auto ui = TestDriver::start("UPDATEGLLOAN", InsertRecord);
    ui.type("?GLLO:Description", "Loader note").type("?GLLO:BATCHID", "99");
    EXPECT_EQ(ui.title(), "Select an Invoice Batch");
    ui.press("?Close");
    EXPECT_EQ(ui.focusedEquate(), "?GLLO:BATCHID");
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage());
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    LocalRecord<GLLOANRecord> saved;
    saved.file().setRecordOrder();
    ASSERT_EQ(saved.file().tryNext(), 0);
    EXPECT_EQ(saved.rec.BATCHID, 99);

    auto esc = TestDriver::start("UPDATEGLLOAN", InsertRecord);
    esc.type("?GLLO:Description", "Backhoe note").type("?GLLO:LOANAMOUNT", "12000");
    esc.key(Key::Esc);
    EXPECT_FALSE(esc.showsMessage());
    ASSERT_TRUE(esc.finished());
    EXPECT_EQ(esc.response(), RequestCancelled);
    EXPECT_EQ(rowCount("GLLOAN"), 1);
}

TEST_F(LoanFormTest, ThePaymentFormChangesAndShowsButNeitherAddsNorDeletes) {
    const uint32_t id = addLoan({.vendor = 17});
    errorManagerInForce().clearReports();
    for (const int request : {InsertRecord, DeleteRecord}) {
        auto ui = TestDriver::start([id, request] {
            GLA.LOANID = id;
            GLA.PAYMENTNUMBER = 1;
            access(GLA).tryFetch("KEYLOANID");
            globalRequest() = request;
            UpdateGLAmort();
        });
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(ui.response(), RequestCancelled);
    }
    const std::vector<ErrorReport> refusals = errorManagerInForce().reports();
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].title, "Insert Not Allowed");
    EXPECT_EQ(refusals[1].title, "Delete Not Allowed");
    EXPECT_EQ(refusals[1].procedure, "UpdateGLAmort");
    EXPECT_EQ(schedule(id).size(), 12u);
    auto ui = TestDriver::start([id] {
        GLA.LOANID = id;
        GLA.PAYMENTNUMBER = 2;
        access(GLA).tryFetch("KEYLOANID");
        globalRequest() = ChangeRecord;
        UpdateGLAmort();
    });
    EXPECT_EQ(ui.title(), "Changing a Payment Record");
    EXPECT_EQ(ui.text("?MONTHYEAR"), "February 2024");
    ui.type("?GLA:ACTUALINTEREST", "61.00").press("?OK");
    ASSERT_TRUE(ui.finished());
    const std::vector<GLAMORTRecord> rows = schedule(id);
    EXPECT_EQ(rows[1].ACTUALINTEREST, dec("61.00"));
    EXPECT_EQ(rows[2].ACTUALINTEREST, rows[2].INTERESTAMOUNT);  // nothing worked out again
}

TEST_F(LoanFormTest, TheCalculatorWorksThePaymentAndTheAmount) {
    auto ui = TestDriver::start("LOANCALCULATOR");
    ui.press("?RecalculatePayment");
    EXPECT_EQ(ui.focusedEquate(), "?LOC:LOANAMOUNT");
    ui.type("?LOC:LOANAMOUNT", "10000").type("?LOC:INTERESTRATE", "12").press("?RecalculatePayment");
    EXPECT_EQ(ui.focusedEquate(), "?LOC:MONTHS");
    ui.type("?LOC:MONTHS", "12").press("?RecalculatePayment");
    EXPECT_EQ(ui.text("?LOC:PAYMENTAMOUNT"), "888.49");
    ui.press("?RecalculateAmount");
    EXPECT_EQ(ui.text("?LOC:LOANAMOUNT"), "10,000.02");
    ui.type("?LOC:INTERESTRATE", "0").press("?RecalculateAmount");
    EXPECT_EQ(ui.focusedEquate(), "?LOC:INTERESTRATE");
    ui.type("?LOC:LOANAMOUNT", "1000").type("?LOC:MONTHS", "3").press("?RecalculatePayment");
    EXPECT_EQ(ui.text("?LOC:PAYMENTAMOUNT"), "333.34");
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
}

// Viewed, a loan shows what it holds and writes nothing: its schedule cannot be made again nor a
// payment changed, nor a file attached or removed; the lists' own buttons stay, tied to no list,
// and open nothing; the schedule still prints.
TEST_F(LoanFormTest, AViewedLoanWritesNothingAndItsListsButtonsOpenNothing) {
    const uint32_t id = addLoan({.vendor = 17});
    addNote("GLLoan", std::to_string(id), "Terms agreed");
    auto ui = openLoan(id, UpdateGLLoan, ViewRecord);
    EXPECT_EQ(ui.title(), "View Record");
    ui.chooseTab("?Sheet", "Payment Schedule");
    EXPECT_FALSE(ui.enabled("?CreateSchedule"));
    EXPECT_FALSE(ui.enabled("?Change"));
    EXPECT_TRUE(ui.enabled("?PrintSchedule"));
    ui.chooseTab("?Sheet", "Attachments");
    EXPECT_FALSE(ui.enabled("?AttachInsert"));
    EXPECT_FALSE(ui.enabled("?AttachDelete"));
    ui.chooseTab("?Sheet", "Notes").pick("?NoteList", 1);
    for (const char* button : {"?NoteInsert", "?NoteChange", "?NoteDelete"}) {
        SCOPED_TRACE(button);
        ui.press(button);
        EXPECT_EQ(ui.title(), "View Record");
        EXPECT_FALSE(ui.showsMessage());
    }
    ui.chooseTab("?Sheet", "Attachments").press("?AttachChange");
    EXPECT_EQ(ui.title(), "View Record");
    EXPECT_EQ(rowCount("NOTES"), 1);
    EXPECT_EQ(rowCount("GLAMORT"), 12);
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
}

// An attachment whose row cannot be added says "Error Inserting Images", and nothing of it stays.
TEST_F(LoanFormTest, AnAttachmentThatCannotBeAddedSaysSoAndLeavesNothing) {
    const uint32_t id = addLoan({.vendor = 17});
    const std::filesystem::path scan = outputs.path() / "scan.pdf";
    std::ofstream(scan) << "%PDF-1.4 scan";
    bool insertFailed = false;
    for (int writes = 0; writes < 8 && !insertFailed; ++writes) {
        SCOPED_TRACE(writes);
        const long long before = rowCount("IMAGES");  // a fault that missed the insert attached the file
        auto ui = openLoan(id, UpdateGLLoan);
        ui.chooseTab("?Sheet", "Attachments").press("?AttachInsert");
        failWriteAfter(writes);
        ui.answerFile(scan.string());
        const bool struck = !writeFaultPending();
        failWriteAfter(-1);
        std::vector<MessageBox> shown;
        while (ui.showsMessage()) {
            shown.push_back(ui.message());
            ui.answer(1);
        }
        if (struck && !shown.empty() && shown.back().text == "Error Inserting Images") {
            insertFailed = true;
            EXPECT_EQ(shown.back().title, "");
            EXPECT_EQ(shown.back().icon, Icon::None);
            EXPECT_EQ(ui.rowCount("?AttachmentList"), before);
            EXPECT_EQ(rowCount("IMAGES"), before);
        }
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_TRUE(insertFailed) << "no write of the attachment failed its insert";
}

}  // namespace
