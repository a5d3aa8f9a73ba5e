// The instant check form through the batch desk: the payee picked, the distribution lines, the
// balance with the bank line, printing to a PDF file with its audit row and next check number, and
// what Cancel leaves; and the payee picker on its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <tuple>

#include "batches/batch_procedures.h"
#include "batches/payee.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/values/text.h"
#include "suite/records/postlog.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

// Fixture for tests that work the batch desk by control names, then read back the records the form
// wrote. SetUp puts batch 1, "Checks", on file and keeps hold of a scripted preview, so a print
// can be answered in code. The check form writes its entry and lines while it is still open, which
// is why several tests read the files before pressing OK or Cancel.
class UpdateInstantCheckTest : public qrvtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        addBatch(1, "Checks");
        // Needed before a test presses ?PRINT: a test queues its answer on this sink first and
        // then starts the print that uses it.
        previews = scriptPreviews();
    }
    // The desk with the instant check form open on a new check to Acme Supply.
    TestDriver newCheckToAcme(const char* amount) {
        // Leaves the form open with the payee and amount filled in and no distribution line yet.
        // The title check is an EXPECT because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        auto ui = TestDriver::start("BROWSEGLBATCH");
        ui.press("?CHECK");
        ui.press("?LOOKUPPAYEE");
        EXPECT_EQ(ui.title(), "Select A Person");
        ui.type("?SearchField", "acme").press("?Select");
        ui.type("?GLTG:CHECKAMOUNT", amount);
        return ui;
    }
    static void addDistribution(TestDriver& ui, const char* account, const char* amount) {
        ui.press("?INSERT");
        // An empty string keeps the account the line form offers, which for Acme is its default,
        // 6000. The first character is read directly, so a null pointer must not be passed.
        if (*account) ui.type("?GLTB:AccountNumber", account);
        ui.type("?GLTB:AMOUNT", amount).press("?OK");
    }
    // Reads the audit file from its first row until tryNext answers something other than 0, so a
    // read error ends the list just as the end of the file does.
    std::vector<POSTLOGRecord> auditRows() {
        std::vector<POSTLOGRecord> out;
        LocalRecord<POSTLOGRecord> r;
        r.file().setRecordOrder();
        while (r.file().tryNext() == 0) out.push_back(r.rec);
        return out;
    }
    std::shared_ptr<ScriptedPreviewSink> previews;
};

TEST_F(UpdateInstantCheckTest, ACheckToAVendorWithTwoDistributionLinesIsPrintedToAPdfAndSaved) {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHECK");
    EXPECT_EQ(ui.title(), "Adding an Instant Check in Batch (1) Checks");
    EXPECT_EQ(ui.text("?SYS:COMPANYNAME:2"), "Summit Ridge Builders");
    // The checking accounts in two columns, number and description.
    EXPECT_EQ(ui.control("?GLTG:CHECKACCOUNT").itemCells(),
              (std::vector<std::vector<std::string>>{{"1010", "Operating Checking"}, {"1020", "Payroll Checking"}}));
    EXPECT_EQ(ui.text("?GLTG:CHECKACCOUNT"), "1010 | Operating Checking");
    EXPECT_EQ(ui.text("?GLTG:CHECKNUMBER"), "1001");
    EXPECT_EQ(ui.focusedEquate(), "?GLTG:PAYEE1");
    for (const char* spin : {"?GLTG:CHECKNUMBER", "?GLTG:DATE"})
        EXPECT_EQ(ui.control(spin).kind(), ControlKind::Spin) << spin;
    // Up moves the check number from 1001 to 1002, and the Down that follows takes it back. The
    // rest of the test relies on 1001: the PDF name, the saved entry and the audit row.
    ui.key("?GLTG:CHECKNUMBER", Key::Up);
    EXPECT_EQ(ui.text("?GLTG:CHECKNUMBER"), "1002");
    ui.key("?GLTG:CHECKNUMBER", Key::Down);
    ui.press("?LOOKUPPAYEE");
    EXPECT_EQ(ui.title(), "Select A Person");
    EXPECT_EQ(ui.rowCount("?List"), 4);  // the company, the vendor, the customer and the employee
    ui.type("?SearchField", "acme").press("?Select");
    EXPECT_EQ(ui.text("?GLTG:PAYEE1"), "Acme Supply");
    EXPECT_EQ(ui.text("?GLTG:PAYEE2"), "400 Main St");
    EXPECT_EQ(ui.text("?GLTG:PAYEE3"), "Casper, WY  82601");  // the blank second address line closed up
    EXPECT_EQ(ui.text("?GLTG:PAYEE4"), "");
    ui.type("?GLTG:CHECKAMOUNT", "1250").type("?GLTG:DESCRIPTION", "January supplies");
    // Nothing is distributed yet, so the difference is the whole check amount, 1,250.00 less 0.
    EXPECT_EQ(ui.text("?DEBITCREDITDIFFERENCE"), "1,250.00");

    ui.press("?INSERT");
    const Rect placed = ui.window().at();  // right of the usual place, its bottom edge at 300
    EXPECT_EQ(placed.x, STARTX.load() + 15);
    EXPECT_EQ(placed.y + placed.h, 300);
    // With no line entered so far, the new line offers the full 1,250.00; the test types 1000 over
    // it to leave room for a second line.
    EXPECT_EQ(ui.text("?GLTB:AMOUNT"), "1,250.00");
    EXPECT_EQ(ui.text("?GLTB:AccountNumber"), "6000");  // the vendor's default account
    EXPECT_EQ(ui.focusedEquate(), "?GLTB:Description");
    ui.type("?GLTB:Description", "Office supplies").type("?GLTB:AMOUNT", "1000").press("?OK");
    ui.press("?INSERT");
    // No account is typed for the job line, yet it is saved to 5100: the account follows from the
    // job and the code.
    ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "J100").type("?GLTB:CodeTypeGroup", "100M");
    ui.type("?GLTB:AMOUNT", "250").press("?OK");
    EXPECT_EQ(ui.rowCount("?BROWSE:2"), 2);
    // 1,250 less 1,000 less 250 leaves nothing to distribute, which the print below depends on.
    EXPECT_EQ(ui.text("?DEBITCREDITDIFFERENCE"), "0.00");

    const std::string pdf = (outputs.path() / "check-1001.pdf").string();
    // Queued before ?PRINT. Choosing this button is what brings up the file question answered
    // further down.
    previews->answerButton("Save as PDF");
    ui.press("?PRINT");
    EXPECT_EQ(ui.message().title, "Caution");
    EXPECT_NE(ui.message().text.find("to Vendor #17, " + padTo("Acme Supply", 50) + ".||"), std::string::npos)
        << ui.message().text;  // the vendor's whole 50-character name
    ui.answer("Yes");
    EXPECT_EQ(ui.message().title, "Indicate Number of Copies");
    ui.answer("1 Copy");
    // Two paper changes are asked for, check stock first and plain paper second. The file name is
    // asked for between them, so the answers must keep this order.
    EXPECT_EQ(ui.title(), "Switch to Check Stock!");
    EXPECT_TRUE(ui.visible("?String4"));
    ui.press("?Continue");
    ui.answerFile(pdf);
    EXPECT_EQ(ui.title(), "Switch to Plain Paper!");
    ui.press("?Continue");
    EXPECT_EQ(ui.message().title, "Remember Check Number?");
    // The number offered is the printed one plus one, 1001 + 1 = 1002. Answering Yes is what
    // stores it as NEXTCHECK on account 1010, read back at the end of the test.
    EXPECT_EQ(ui.message().text,
              "Do you want the system to remember that 1002 is the next |available check number for "
              "account number 1010?");
    ui.answer("Yes");
    EXPECT_EQ(ui.message().title, "No Vendor History Will Be Generated, Save Anyway?");
    ui.answer("Yes");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");

    // The amount must be on the paper twice, in words and in figures with leading stars, along
    // with the text of the distribution line.
    const std::string text = qrvtest::pdfText(pdf);
    EXPECT_NE(text.find("Acme Supply"), std::string::npos) << text;
    EXPECT_NE(text.find("One Thousand Two Hundred Fifty and 00/100 Dollars"), std::string::npos) << text;
    EXPECT_NE(text.find("**1,250.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Office supplies"), std::string::npos) << text;

    // An ASSERT, because the next line takes element 0, which an empty list does not have.
    ASSERT_EQ(entries(1).size(), 1u);
    const GLTRANSGROUPRecord check = entries(1)[0];
    EXPECT_EQ(check.INSTANTCHECK, 1);
    EXPECT_EQ(check.CHECKPRINTED, 1);
    EXPECT_EQ(check.VendorID, 17u);
    EXPECT_EQ(check.CheckNumber, "1001");
    // The debits are the two distribution lines, 1,000 + 250; the credits are the single bank line
    // of 1,250.
    EXPECT_EQ(check.DEBITS.value(), Decimal(1250));
    EXPECT_EQ(check.CREDITS.value(), Decimal(1250));
    // The bank line comes first and carries the check number; the distribution lines follow in the
    // order they were entered.
    EXPECT_EQ(lineSummary(check.GROUPID),
              (std::vector<Line>{{"1010", 'C', "1250.00", "1001"}, {"6000", 'D', "1000.00"}, {"5100", 'D', "250.00"}}));
    EXPECT_EQ(lines(check.GROUPID)[0].Description, "Instant Check to Acme Supply");
    EXPECT_EQ(lines(check.GROUPID)[0].VendorID, 17u);
    const auto audit = auditRows();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].LogType, "C");
    EXPECT_EQ(audit[0].LogText,
              "InstantCheck  Amount: $1,250.00  Payee: Acme Supply  Check No: 1001  Check Date:  "
              "1/15/24  GL Account: 1010  Memo: January supplies");
    LocalRecord<GLMASTERRecord> account;
    account.rec.AccountNumber = "1010";
    // The account number is set before the fetch because it is the key value that KEYACCOUNT looks
    // up.
    ASSERT_EQ(account.file().tryFetch("KEYACCOUNT"), 0);
    EXPECT_EQ(account.rec.NEXTCHECK.value(), Decimal(1002));
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{"Added a new instant check to Acme Supply for $1,250.00 in batch 1"}));
    ui.press("?CLOSE");
}

// Only the debit lines distribute a check: an added credit and debit of 20.00 leave 20.00 too much.
// What is saved keeps the totals of its lines, balanced or not.
TEST_F(UpdateInstantCheckTest, ACheckIsDistributedByItsDebitLinesAndKeepsTheTotalsOfItsLines) {
    auto ui = newCheckToAcme("100");
    addDistribution(ui, "", "100");
    EXPECT_EQ(ui.text("?DEBITCREDITDIFFERENCE"), "0.00");
    ui.press("?INSERT");
    ui.type("?GLTB:AccountNumber", "6200")
        .type("?GLTB:AMOUNT", "-20")
        .press("?OK");  // a credit of 20 on the debit side
    // The credit of 20 is left out of the sum, so the difference stays at 100 - 100 = 0.
    EXPECT_EQ(ui.text("?DEBITCREDITDIFFERENCE"), "0.00");
    // The entry can be read here although the form is still open. In its lines, index 0 is the
    // bank, 1 the line of 100.00 and 2 the credit just added.
    const uint16_t check = entries(1)[0].GROUPID;
    EXPECT_EQ(lineSummary(check)[2], (Line{"6200", 'C', "20.00"}));  // stored positive, on the other side
    addDistribution(ui, "6200", "20");
    // Debit lines now come to 100 + 20, so the difference is 100 - 120 = -20.00, and OK stops at a
    // message.
    EXPECT_EQ(ui.text("?DEBITCREDITDIFFERENCE"), "-20.00");
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "OUT OF BALANCE!");
    EXPECT_EQ(ui.message().text, "The total of all detail items does not match the check amount.");
    ui.answer(1);
    // Row 3 is the debit of 20.00 added last. The bank line is not shown in this list, so its rows
    // run 100.00, -20.00, 20.00.
    ui.pick("?BROWSE:2", 3).press("?DELETE").answer("Yes");
    EXPECT_EQ(ui.text("?DEBITCREDITDIFFERENCE"), "0.00");
    ui.press("?OK").answer("Yes");
    ASSERT_EQ(entries(1).size(), 1u);
    // Debits hold the one line of 100.00; credits hold the bank's 100.00 plus the 20.00 line. The
    // two differ, and the entry is saved all the same.
    EXPECT_EQ(entries(1)[0].DEBITS.value(), Decimal::fromString("100.00"));
    EXPECT_EQ(entries(1)[0].CREDITS.value(), Decimal::fromString("120.00"));
    ui.press("?CLOSE");
}

TEST_F(UpdateInstantCheckTest, ANegativeCheckIsADebitToTheBankAndCannotBePrinted) {
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHECK");
    // The payee is typed by hand instead of picked, so no vendor, customer or employee stands
    // behind this check.
    ui.type("?GLTG:PAYEE1", "Refund").type("?GLTG:CHECKAMOUNT", "-50");
    ui.press("?INSERT");
    // The line form turns the sign round: a check of -50 offers 50.00. The line is then listed as
    // -50.00 and stored as a credit of 50.00, while the bank gets the debit.
    EXPECT_EQ(ui.text("?GLTB:AMOUNT"), "50.00");
    ui.type("?GLTB:AccountNumber", "6000").press("?OK");
    EXPECT_EQ(ui.cell("?BROWSE:2", 1, 6), "-50.00");
    // The print is refused with the out-of-balance title, but OK still saves the entry afterwards.
    ui.press("?PRINT");
    EXPECT_EQ(ui.message().title, "OUT OF BALANCE!");
    ui.answer(1);
    ui.press("?OK");
    ASSERT_EQ(entries(1).size(), 1u);
    const uint16_t check = entries(1)[0].GROUPID;
    EXPECT_EQ(lineSummary(check), (std::vector<Line>{{"1010", 'D', "50.00", "1001"}, {"6000", 'C', "50.00"}}));
    // The refused print and the plain save both leave the audit file empty.
    EXPECT_TRUE(auditRows().empty());
    ui.press("?CLOSE");
}

TEST_F(UpdateInstantCheckTest, CancellingANewCheckOrAPrintLeavesNothing) {
    auto ui = newCheckToAcme("75");
    addDistribution(ui, "", "75");
    previews->answer({});  // the preview closed without printing
    // The answers run through the caution, the number of copies and the two paper changes, the
    // same path as a print that succeeds.
    ui.press("?PRINT").answer("Yes").answer("1 Copy").press("?Continue").press("?Continue");
    // With nothing printed, the questions about the next check number and the vendor history do
    // not come up.
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_TRUE(auditRows().empty());
    ui.press("?CANCEL");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    // Both files are counted because the added line was written along with its entry while the
    // form was open; Cancel has to remove the two of them.
    EXPECT_EQ(rowCount("GLTRANSGROUP"), 0);
    EXPECT_EQ(rowCount("GLTRANSB"), 0);
    ui.press("?CLOSE");
}

TEST_F(UpdateInstantCheckTest, ChangingAPrintedCheckAsksFirstAndACancelledChangePutsItBack) {
    const uint16_t check = addEntry(1, "Check", {{"1010", 'C', "40.00", "1001"}, {"6000", 'D', "40.00"}}, true);
    {
        LocalRecord<GLTRANSGROUPRecord> g;
        g.rec.GROUPID = check;
        // The entry is fetched first and changed afterwards, so the update keeps the fields
        // addEntry wrote.
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        // This count is what the question below puts into words as "twice".
        g.rec.CHECKPRINTED = 2;
        g.rec.CheckNumber = "1001";
        g.rec.CHECKAMOUNT = 40;
        g.rec.CHECKACCOUNT = "1010";
        g.rec.Payee1 = "Harbor Homes";
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    // Taken before the form opens, so that the record numbers can be compared after the change is
    // cancelled.
    const auto before = lines(check);
    auto ui = TestDriver::start("BROWSEGLBATCH");
    ui.press("?CHANGE");
    EXPECT_EQ(ui.message().title, "Edit Check?");
    EXPECT_EQ(ui.message().text,
              "This Instant Check has already been generated twice.|Are you sure you wish to edit "
              "the check?");
    ui.answer("No");
    EXPECT_EQ(ui.title(), "General Ledger Transactions");
    ui.press("?CHANGE").answer("Yes");
    EXPECT_EQ(ui.title(), "Changing an Instant Check in Batch (1) Checks");
    // The entry has two lines but the list shows one, since the bank line is left out of it.
    EXPECT_EQ(ui.rowCount("?BROWSE:2"), 1);
    ui.press("?DELETE").answer("Yes");
    ui.type("?GLTG:CHECKAMOUNT", "45");
    // The deletion has already reached the file and only the bank line is left, so Cancel must
    // write the other one back.
    EXPECT_EQ(lines(check).size(), 1u);
    ui.press("?CANCEL");
    const auto after = lines(check);
    ASSERT_EQ(after.size(), 2u);
    // The restored line has its old record number, so it is the same row again and not a new one
    // with equal contents.
    EXPECT_EQ(after[1].RECORDID, before[1].RECORDID);
    EXPECT_EQ(lineSummary(check), (std::vector<Line>{{"1010", 'C', "40.00", "1001"}, {"6000", 'D', "40.00"}}));
    ui.press("?CLOSE");
}

// The payee picker on its own, as the check form calls it; `picked` gets what it hands back in the
// filter, read on the procedure's own thread.
TestDriver startPicker(const std::string& filter, std::shared_ptr<std::string> picked) {
    // The lambda takes copies because it runs on another thread and may outlive this call; the
    // shared pointer keeps the string alive for both sides.
    return TestDriver::start([filter, picked] {
        REPORTFILTER.set(Str<3000>(filter));
        LookupEntities();
        *picked = REPORTFILTER.get().str();
    });
}

// Each key typed into the search field highlights the first row whose column of the tab begins with
// the text typed so far, while the text stays in the field and the field keeps the focus; a text
// that begins no row leaves the highlight where it is.
TEST_F(UpdateInstantCheckTest, ThePayeeSearchActsAtEachKeyTyped) {
    auto picked = std::make_shared<std::string>();
    auto ui = startPicker("InstantCheck", picked);
    // Looks up the selected row at every call, so each check sees the highlight as it is at that
    // moment.
    const auto highlighted = [&ui] { return ui.cell("?List", ui.selectedRow("?List"), 1); };
    EXPECT_EQ(highlighted(), "Acme Supply");
    ui.edit("?SearchField", "h");
    EXPECT_EQ(highlighted(), "Harbor Homes");
    EXPECT_EQ(ui.focusedEquate(), "?SearchField");
    EXPECT_EQ(ui.text("?SearchField"), "h");
    // No name begins with "hz", so the row found by "h" stays highlighted.
    ui.edit("?SearchField", "hz");
    EXPECT_EQ(highlighted(), "Harbor Homes");
    ui.edit("?SearchField", "da");
    EXPECT_EQ(highlighted(), "Dana Smith");
    ui.press("?Select");
    // The procedure's thread writes the picked text, so the test reads it only once that thread
    // has finished.
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(*picked, "E3");
}

// A vendor's row shows the vendor record's own type letter, a subcontractor's 'S', a blank one
// blank, and a choice answers that letter with the identifier.
TEST_F(UpdateInstantCheckTest, ThePayeePickerShowsEachVendorsOwnTypeLetter) {
    for (const auto& [id, name, type] : {std::tuple{18u, "Basin Drywall", "S"}, std::tuple{19u, "Cole Hauling", ""}}) {
        LocalRecord<APVENDORRecord> v;
        v.rec.VENDORID = id;
        v.rec.VENDORNAME = name;
        v.rec.VendorType = type;
        v.rec.Active = 1;
        ASSERT_EQ(v.file().tryInsert(), 0);
    }
    const struct {
        const char* search;
        const char* letter;
        // A blank type letter keeps its place in the answer, giving a space before 19, whereas the
        // cell is trimmed with clip before it is compared.
        const char* answer;
    } cases[] = {{"acme", "V", "V17"}, {"basin", "S", "S18"}, {"cole", "", " 19"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        auto picked = std::make_shared<std::string>();
        auto ui = startPicker("Vendor", picked);
        ui.type("?SearchField", c.search);
        EXPECT_EQ(clip(ui.cell("?List", ui.selectedRow("?List"), 5)), c.letter);
        ui.press("?Select");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(*picked, c.answer);
    }
}

TEST_F(UpdateInstantCheckTest, ThePayeePickerListsTheCompanyAlwaysAndEmployeesOnlyForAnInstantCheck) {
    {
        auto picked = std::make_shared<std::string>();
        auto ui = startPicker("Vendor", picked);
        // Company, vendor and customer. The same company gives four rows under "InstantCheck", the
        // fourth being the employee.
        EXPECT_EQ(ui.rowCount("?List"), 3);
        ui.check("?ShowActive", false);
        EXPECT_EQ(ui.rowCount("?List"), 1);
        EXPECT_EQ(ui.cell("?List", 1, 5), "O");
        ui.press("?Select");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(*picked, "O0");
    }
    {
        auto picked = std::make_shared<std::string>();
        auto ui = startPicker("InstantCheck", picked);
        // On this tab the rows are ordered by type letter and the search goes by that letter, so
        // "E" finds the employee and not a name.
        ui.chooseTab("?Tab:Type");
        EXPECT_EQ(ui.cell("?List", 1, 5), "C");
        ui.type("?SearchField", "E");
        EXPECT_EQ(ui.cell("?List", ui.selectedRow("?List"), 1), "Dana Smith");
        EXPECT_EQ(ui.cell("?List", ui.selectedRow("?List"), 4), "Dana");  // an employee's contact: the first name
        ui.type("?SearchField", "EXTRA LONG TEXT");  // matches nothing: the highlight stays
        EXPECT_EQ(ui.cell("?List", ui.selectedRow("?List"), 1), "Dana Smith");
        ui.press("?Select");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(*picked, "E3");
    }
    {
        // The starting text tells two failures apart: "unset" would mean nothing was handed back,
        // "InstantCheck" that the filter had not been cleared.
        auto picked = std::make_shared<std::string>("unset");
        auto ui = startPicker("InstantCheck", picked);
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(*picked, "");
    }
}

}  // namespace

namespace {

using namespace qrv;

// Calls the payee functions directly on records, with no window open.
class PayeeTest : public qrvtest::BatchTest {};

TEST_F(PayeeTest, AVendorsRemitToAddressStandsInForItsOwnAndBlankLinesCloseUp) {
    LocalRecord<ARSHIPTORecord> remit;
    remit.rec.RecordID = 12;
    remit.rec.Address1 = "PO Box 9";
    remit.rec.City = "Denver";
    remit.rec.State = "CO";
    remit.rec.Zip = "80201";
    ASSERT_EQ(remit.file().tryInsert(), 0);
    LocalRecord<APVENDORRecord> vendor;
    vendor.rec.VENDORID = 70001;  // above 16 bits: the check still names it whole
    vendor.rec.VENDORNAME = "Peak Lumber";
    vendor.rec.Address1 = "1 Mill St";
    // Refers to the RecordID of the remit-to row above, here held as text. The vendor's own street
    // differs, so the payee lines show which address was taken.
    vendor.rec.RemitTo = "12";
    ASSERT_EQ(vendor.file().tryInsert(), 0);
    GLTRANSGROUPRecord check;
    // A customer left over from an earlier choice; taking a vendor must set it back to 0, or the
    // check would name two parties.
    check.CustomerID = 5;
    ASSERT_TRUE(takePayee(check, *chosenPartyOf("V70001")));
    EXPECT_EQ(check.Payee1, "Peak Lumber");  // the remit-to record has no name of its own
    EXPECT_EQ(check.PAYEE2, "PO Box 9");
    EXPECT_EQ(check.PAYEE3, "Denver, CO  80201");
    EXPECT_EQ(check.PAYEE4, "");
    EXPECT_EQ(check.VendorID, 70001u);
    EXPECT_EQ(check.CustomerID, 0u);
    // Only a vendor without a city leaves it out of the city line; an employee's or a customer's keeps
    // its place.
    LocalRecord<PREMPRecord> noCity;
    noCity.rec.EMPLOYEEID = 9;
    noCity.rec.FULLNAME = "Lee Park";
    noCity.rec.Address1 = "5 Oak St";
    noCity.rec.State = "WY";
    noCity.rec.Zip = "82520";
    ASSERT_EQ(noCity.file().tryInsert(), 0);
    // The same record is reused as a second vendor. Its remit-to is cleared so its own address
    // counts, and its city was never filled in.
    vendor.rec.VENDORID = 70002;
    vendor.rec.RemitTo = "";
    vendor.rec.State = "WY";
    vendor.rec.Zip = "82520";
    ASSERT_EQ(vendor.file().tryInsert(), 0);
    GLTRANSGROUPRecord employeeCheck, vendorCheck;
    ASSERT_TRUE(takePayee(employeeCheck, *chosenPartyOf("E9")));
    EXPECT_EQ(employeeCheck.PAYEE3, ", WY  82520");
    ASSERT_TRUE(takePayee(vendorCheck, *chosenPartyOf("V70002")));
    EXPECT_EQ(vendorCheck.PAYEE3, "WY  82520");
    GLTRANSGROUPRecord unchanged;
    unchanged.Payee1 = "As typed";
    EXPECT_FALSE(takePayee(unchanged, *chosenPartyOf("O0")));  // the company row changes nothing
    EXPECT_EQ(unchanged.Payee1, "As typed");
    GLTRANSGROUPRecord gaps;
    gaps.Payee1 = "Name";
    gaps.PAYEE4 = "City";
    closePayeeGaps(gaps);
    EXPECT_EQ(gaps.PAYEE2, "City");
    EXPECT_EQ(gaps.PAYEE3, "");
    EXPECT_EQ(gaps.PAYEE4, "");
}

}  // namespace
