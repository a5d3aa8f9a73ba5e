// The bank information form of a cash account, driven as a user drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "accounts/ach_header.h"
#include "accounts/ach_header_preview.h"
#include "frame/module_lifecycle.h"
#include "frame/procedure_frame.h"
#include "accounts/update_bank_info.h"
#include "data/glbank.h"
#include "data/glmaster.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/file_manager.h"
#include "runtime/files/folder_file.h"
#include "suite/services/report_designer_file_dialog.h"
#include "support/scratch_folder.h"
#include "frame/procedure_frame.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;

// What the account's buffer held when the form ended (the form changes it, the account form saves it).
struct AccountAfter {
    std::string nextCheck, nextVoucher;
};
// Filled when UpdateBankInfo returns inside startForm's callable, so a test may read it once the
// form has finished. It is shared by all forms started that way: the last to end overwrites it.
AccountAfter accountAfter;

class UpdateBankInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders lie in this test's own scratch folder, so records stored by one test are
        // not found by the next.
        setDataFolder((folder.path() / "data").string());
        setControlFolder((folder.path() / "control").string());
        std::filesystem::create_directories(folder.path() / "data");
        std::filesystem::create_directories(folder.path() / "control");
        JOBFIELD.set(Str<10>("G"));
        // Holds ten characters, fewer than an account number can have; the test of a long account
        // number depends on that difference.
        ACCOUNTFIELD.set(Str<10>("1010"));
        COMPANYNAME.set(Str<50>("Acme Builders Inc"));
        // The preview prints the date and time, so they must stand still: this moment appears in
        // the file header as 240301 and 0905.
        setFixedClock(makeDate(3, 1, 2024), makeTime(9, 5));
        accountAfter = {};
        SYS = SYSTEMSRecord{};
        // Differs on purpose from COMPANYNAME above: the file header shows "Acme Builders Inc",
        // which tells the session's name from this one. In the batch header's sixteen characters
        // both would read "Acme Builders In".
        SYS.COMPANYNAME = "Acme Builders Incorporated";
        // The batch header shows this number without its hyphen, after the ICD digit: 2 and
        // 123456789 give 2123456789.
        SYS.CompanyNumber = "12-3456789";
        ASSERT_EQ(access(SYS).tryInsert(), 0);
    }
    // The folder opener and the clock are set outside the fixture and would carry over into later
    // tests. The files are closed here while the scratch folder, a member of the fixture, still
    // exists.
    void TearDown() override {
        setFolderOpener(nullptr);
        clearFixedClock();
        access(GLBK).close();
        access(SYS).close();
    }
    // Starts the form as the account form calls it: the account in GLMASTER's buffer and, when
    // changing, the account's bank record in GLBANK's.
    static TestDriver startForm(int32_t request, std::string account = "1010") {
        // The callable captures the account by value because the form is still open, waiting for
        // input, when startForm returns and its parameter is gone.
        return TestDriver::start(
            [account] {
                GLM = GLMASTERRecord{};
                GLM.AccountNumber = account;
                GLM.NEXTCHECK = Dec<15, 0>(Decimal(1001));
                // Clearing first keeps values of an earlier record out of a new one, so what an
                // added record shows beyond its typed values comes from the form's defaults.
                access(GLBK).clearBuffer();
                if (GLOBALREQUEST != InsertRecord) {
                    GLBK.Kind = "G";
                    GLBK.Owner = account;
                    access(GLBK).tryFetch("KEYACCOUNT");
                }
                UpdateBankInfo();
                // Taken after the form returns, whether it was saved or cancelled, because the
                // next check and voucher numbers live in the account's buffer and not in the bank
                // record.
                accountAfter = {GLM.NEXTCHECK.toString(), GLM.NEXTVOUCHER.toString()};
                access(GLBK).close();
                access(SYS).close();
            },
            request);
    }
    // Inserts directly, past the form's checks, so a test can start from values the form would
    // refuse. It overwrites the GLBK buffer and returns void because ASSERT_EQ needs that.
    void store(GLBANKRecord record) {
        GLBK = record;
        ASSERT_EQ(access(GLBK).tryInsert(), 0);
    }
    // Leaves ICD, CDData, the folder and the check layouts unset, so tests can watch how the form
    // treats blanks.
    static GLBANKRecord cashAccountBank(const char* owner = "1010") {
        GLBANKRecord r;
        r.Kind = "G";
        r.Owner = owner;
        r.BankName = "First Bank";
        r.ABARoutingNumber = "011000015";
        r.DDepGID = "1234567890";
        r.ReferenceCode = "Quorvel";
        return r;
    }
    // The stored bank record of an account (none: Kind blank).
    GLBANKRecord stored(const char* owner = "1010") {
        // Kind and Owner together make the lookup; the rest of the buffer is cleared so that no
        // older field values remain in it.
        access(GLBK).clearBuffer();
        GLBK.Kind = "G";
        GLBK.Owner = owner;
        if (access(GLBK).tryFetch("KEYACCOUNT") != 0) return GLBANKRecord{};
        return GLBK;
    }
    // Counts records of every Kind and Owner, so it also reveals a stray or duplicate record that
    // a lookup by account would miss.
    int storedCount() {
        int n = 0;
        FileManager& f = access(GLBK);
        f.setRecordOrder();
        while (f.tryNext() == 0) ++n;
        return n;
    }
    test::ScratchFolder folder;
};

TEST_F(UpdateBankInfoTest, AddingStoresTheAccountsRecordWithItsDefaults) {
    auto ui = startForm(InsertRecord);
    EXPECT_EQ(ui.title(), "Bank Information for Account: 1010");
    EXPECT_EQ(ui.text("?GLBK:ReferenceCode"), "Quorvel");
    EXPECT_EQ(ui.text("?LOC:ICD"), "2");
    EXPECT_FALSE(ui.checked("?LOC:ACHINCLUDEOFFSET"));
    // The routing choice depends on the offset box and the check format on the layout chosen; both
    // start hidden because a new record has no offset and the Default layout.
    EXPECT_FALSE(ui.visible("?LOC:OFFSETROUTINGNO"));
    EXPECT_FALSE(ui.visible("?GLBK:APCheckFormat"));
    EXPECT_EQ(ui.text("?GLM:NEXTCHECK"), "1001");
    EXPECT_EQ(ui.text("?GLM:NEXTVOUCHER"), "");  // blank when zero

    ui.type("?GLBK:BankName", "First Bank")
        .type("?GLBK:ABARoutingNumber", "011000015")
        .type("?GLBK:BankAccountNumber", "55501234")
        .type("?GLM:NEXTVOUCHER", "77")
        .press("?OK");
    // The asserts on the response, the stored record and accountAfter below make sense only after
    // the form has returned, so a form still open ends the test here.
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(ui.response(), RequestCompleted);
    GLBANKRecord r = stored();
    EXPECT_EQ(r.Kind.str(), "G");
    EXPECT_EQ(r.Owner.str(), "1010");
    EXPECT_EQ(r.BankName.str(), "First Bank");
    EXPECT_EQ(r.BankAccountNumber.str(), "55501234");
    EXPECT_EQ(r.ReferenceCode.str(), "Quorvel");
    EXPECT_EQ(r.ICD.str(), "2");
    EXPECT_EQ(r.OffsetLine, 0);
    // Neither layout was touched in the form: Default is written to the record rather than a
    // blank.
    EXPECT_EQ(r.APCHECKS.str(), "Default");
    EXPECT_EQ(r.PRCHECKS.str(), "Default");
    EXPECT_EQ(accountAfter.nextVoucher, "77");  // in the account's buffer, for the account form to save
}

TEST_F(UpdateBankInfoTest, TwoUsersAddingBankInformationAtOnceBothSave) {
    auto first = startForm(InsertRecord, "1010");
    EXPECT_EQ(storedCount(), 0);  // nothing is written before OK: no blank record takes the key
    // Set before the second form starts, while the first is still open for 1010. The first must go
    // on to save under its own account, not under this newer value.
    ACCOUNTFIELD.set(Str<10>("1020"));
    auto second = startForm(InsertRecord, "1020");
    second.type("?GLBK:BankName", "Second Bank").press("?OK");
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(second.response(), RequestCompleted);
    // Saved in the opposite order to opening: the form opened first stores last, and its record
    // must neither replace nor be blocked by the one for 1020.
    first.type("?GLBK:BankName", "First Bank").press("?OK");
    ASSERT_TRUE(first.finished());
    EXPECT_EQ(stored("1010").BankName.str(), "First Bank");
    EXPECT_EQ(stored("1020").BankName.str(), "Second Bank");
    EXPECT_EQ(storedCount(), 2);
}

TEST_F(UpdateBankInfoTest, ANewRecordOfALongAccountNumberIsFoundAgainByTheWholeNumber) {
    ACCOUNTFIELD.set(Str<10>("1010000000"));  // the first ten of twelve characters
    {
        auto ui = startForm(InsertRecord, "101000000012");
        EXPECT_EQ(ui.title(), "Bank Information for Account: 101000000012");
        ui.type("?GLBK:BankName", "First Bank").press("?OK");
        ASSERT_TRUE(ui.finished());
    }
    EXPECT_EQ(stored("101000000012").BankName.str(), "First Bank");
    // Reopening by the twelve characters shows that the owner was stored whole. Had it been cut to
    // ten, the lookup would find nothing and the bank name would be blank.
    auto ui = startForm(ChangeRecord, "101000000012");
    EXPECT_EQ(ui.text("?GLBK:BankName"), "First Bank");
    ui.type("?GLBK:BankName", "Second Bank").press("?OK");
    ASSERT_TRUE(ui.finished());
    // Still one record: the change was written over the record added above instead of adding
    // another for the same account.
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(stored("101000000012").BankName.str(), "Second Bank");
}

TEST_F(UpdateBankInfoTest, ChangingKeepsTheOffsetChoiceAndWritesTheBlankIcdAsTwo) {
    GLBANKRecord r = cashAccountBank();
    // OffsetLine joins the box and its choice in one number: 0 is no offset, 1 the ABA routing
    // number and 2 the company ID. So 2 must open with the box checked and the company ID chosen.
    r.OffsetLine = 2;
    store(r);
    auto ui = startForm(ChangeRecord);
    EXPECT_TRUE(ui.checked("?LOC:ACHINCLUDEOFFSET"));
    EXPECT_TRUE(ui.visible("?LOC:OFFSETROUTINGNO"));
    EXPECT_TRUE(ui.checked("?OffsetRouting:CompanyID"));
    EXPECT_EQ(ui.text("?LOC:ICD"), "2");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().OffsetLine, 2);
    // The record was stored with a blank ICD and nothing was typed; OK alone writes the 2 that the
    // form displayed.
    EXPECT_EQ(stored().ICD.str(), "2");
}

TEST_F(UpdateBankInfoTest, TheOffsetBoxShowsItsChoiceAndOkStoresIt) {
    store(cashAccountBank());
    auto ui = startForm(ChangeRecord);
    ui.check("?LOC:ACHINCLUDEOFFSET");
    ASSERT_TRUE(ui.visible("?LOC:OFFSETROUTINGNO"));
    ui.choose("?LOC:OFFSETROUTINGNO", "Use ABA Routing Number");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().OffsetLine, 1);

    auto again = startForm(ChangeRecord);
    // Clearing the box has to reset the stored 1 to 0, not merely hide the choice, or the next
    // opening would show the offset again.
    again.check("?LOC:ACHINCLUDEOFFSET", false);
    EXPECT_FALSE(again.visible("?LOC:OFFSETROUTINGNO"));
    again.press("?OK");
    ASSERT_TRUE(again.finished());
    EXPECT_EQ(stored().OffsetLine, 0);
}

TEST_F(UpdateBankInfoTest, ABadRoutingNumberIsRefusedWithItsMessage) {
    // The first number has nine digits but fails the weighted sum of routing numbers (3, 7, 1
    // repeated): 011000015 gives 7 + 1 + 7 + 5 = 20, a multiple of ten, while 011000016 gives 21.
    // The others fail on length or on a letter; ten digits are refused, not cut to nine.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"011000016", "The ABA Routing Number is invalid."},
        {"01100001", "The ABA Routing Number must be 9 numeric digits in length"},
        {"01100001A", "The ABA Routing Number must be 9 numeric digits in length"},
        {"0110000155", "The ABA Routing Number must be 9 numeric digits in length"},
    };
    store(cashAccountBank());
    auto ui = startForm(ChangeRecord);
    const std::string before = ui.text(kAchFileHeaderLine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.type("?GLBK:ABARoutingNumber", c.typed);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, c.message);
        EXPECT_EQ(ui.message().title, "Invalid Number");
        EXPECT_EQ(ui.message().icon, Icon::Information);
        // The message must be answered before the next entry; the focus then returns to the field
        // so the user can correct it.
        ui.answer("&OK");
        EXPECT_EQ(ui.focusedEquate(), "?GLBK:ABARoutingNumber");
        EXPECT_EQ(ui.text(kAchFileHeaderLine), before);  // the preview is not rebuilt
    }
    // OK checks the field again: nothing is saved while it is wrong.
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("&OK");
    // Emptying the field is the way out of a refused number, and OK then stores the blank over the
    // old routing number.
    ui.type("?GLBK:ABARoutingNumber", "");  // a blank number is not checked
    EXPECT_FALSE(ui.showsMessage());
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().ABARoutingNumber.str(), "");
}

TEST_F(UpdateBankInfoTest, TheTraceNumberIsEightCharactersOrBlank) {
    store(cashAccountBank());
    auto ui = startForm(ChangeRecord);
    // Seven characters, one too few. OK must stop before the write, which the lookup of the stored
    // record below confirms while the form is still open.
    ui.type("?GLBK:CDData", "1234567").press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The Trace Number field must either be eight|characters long or be left blank.");
    EXPECT_EQ(ui.message().title, "Invalid Entry");
    EXPECT_EQ(ui.message().icon, Icon::Information);
    ui.answer("&OK");
    EXPECT_FALSE(ui.finished());
    EXPECT_EQ(ui.focusedEquate(), "?GLBK:CDData");
    EXPECT_EQ(stored().CDData.str(), "");
    // The same open form accepts the corrected value, so a refused OK leaves it usable.
    ui.type("?GLBK:CDData", "12345678").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().CDData.str(), "12345678");
}

TEST_F(UpdateBankInfoTest, CancelAndViewSaveNothing) {
    store(cashAccountBank());
    {
        auto ui = startForm(ChangeRecord);
        // The typed name reaches the form's buffer but not the file; the final lookup still finds
        // First Bank after both the cancelled and the viewed form.
        ui.type("?GLBK:BankName", "Changed").press("?Cancel");
        ASSERT_TRUE(ui.finished());
        EXPECT_EQ(ui.response(), RequestCancelled);
    }
    JOBFIELD.set(Str<10>(""));
    auto ui = startForm(ViewRecord);
    EXPECT_EQ(ui.title(), "View Record");
    EXPECT_TRUE(ui.control("?GLBK:BankName").isReadOnly());
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().BankName.str(), "First Bank");
}

// Viewing, OK checks the trace number as it does for a change, then closes without saving.
TEST_F(UpdateBankInfoTest, ViewingOkChecksTheTraceNumberBeforeClosing) {
    GLBANKRecord bank = cashAccountBank();
    // Stored directly because the form itself refuses seven characters.
    bank.CDData = "1234567";  // written by another program
    store(bank);
    auto ui = startForm(ViewRecord);
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Invalid Entry");
    ui.answer("&OK");
    EXPECT_FALSE(ui.finished());
    // Cancel skips the check, so a viewer who cannot edit the field can still leave the form.
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().CDData.str(), "1234567");
}

TEST_F(UpdateBankInfoTest, ASheetcraftLayoutTakesAReportFileFromTheInstallationsFolders) {
    store(cashAccountBank());
    // Neither the checks folder nor ap.rpt is created: the choice is judged by where its path
    // leads, not by whether the file exists.
    const std::string inside = (folder.path() / "control" / "checks" / "ap.rpt").string();
    auto ui = startForm(ChangeRecord);
    ui.choose("?GLBK:APCHECKS", "Sheetcraft");
    ASSERT_TRUE(ui.visible("?GLBK:APCheckFormat"));
    EXPECT_FALSE(ui.visible("?GLBK:PRCheckFormat"));
    ui.press("?LookupAPCheckFormat");
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File);
    EXPECT_EQ(ui.dialog().file.title, "Select a Check Format");
    EXPECT_EQ(ui.dialog().file.filter, "Sheetcraft Reports|*.rpt|All Files|*.*");
    EXPECT_TRUE(ui.dialog().file.keepFolder);
    ui.answerFile(inside);
    EXPECT_EQ(ui.text("?GLBK:APCheckFormat"), inside);

    // A file outside the folders is refused and the field keeps its file.
    ui.key("?GLBK:APCheckFormat", Key::F2);
    EXPECT_EQ(ui.dialog().file.value, inside);
    ui.answerFile("/etc/passwd");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, kReportOutsideFoldersMessage);
    ui.answer("&OK");
    EXPECT_EQ(ui.text("?GLBK:APCheckFormat"), inside);
    // The text starts with the control folder, yet the two steps up leave the scratch folder
    // altogether. Comparing the beginning of the path would accept it, so the dots have to be
    // resolved first.
    ui.press("?LookupAPCheckFormat").answerFile((folder.path() / "control" / ".." / ".." / "x.rpt").string());
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("&OK");

    ui.choose("?GLBK:PRCHECKS", "Sheetcraft");
    // A cancelled dialog leaves the field blank without a message, and OK below still saves the
    // Sheetcraft layout with no file named.
    ui.press("?LookupPRCheckFormat").cancelDialog();
    EXPECT_EQ(ui.text("?GLBK:PRCheckFormat"), "");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().APCHECKS.str(), "Sheetcraft");
    EXPECT_EQ(stored().APCheckFormat.str(), inside);
    EXPECT_EQ(stored().PRCHECKS.str(), "Sheetcraft");
}

TEST_F(UpdateBankInfoTest, AReportFileBehindALinkOutOfTheFoldersIsRefused) {
    const std::filesystem::path control = folder.path() / "control";
    // The path through the link reads as a folder inside control but leads to /etc, so the link
    // must be followed before the folders are compared.
    std::filesystem::create_directory_symlink("/etc", control / "escape");
    EXPECT_FALSE(fileInFolders({control}, (control / "escape" / "passwd").string(), FolderFileUse::Name).path);
    // A relative name is joined to the given folder, and with this use the file need not exist.
    EXPECT_EQ(fileInFolders({control}, "checks/ap.rpt", FolderFileUse::Name).path, control / "checks" / "ap.rpt");
}

TEST_F(UpdateBankInfoTest, TheAchFolderIsStoredWithoutItsTrailingBackslashAndOpensWithoutAShell) {
    store(cashAccountBank());
    std::vector<std::string> opened;
    // Replaces the real opener with one that records its argument, so no folder window opens. It
    // refers to a local of this test, and TearDown removes it.
    setFolderOpener([&opened](const std::string& f) { opened.push_back(f); });
    auto ui = startForm(ChangeRecord);
    ui.press("?OpenACHFolder");
    EXPECT_TRUE(opened.empty());  // no folder yet
    ui.press("?LookupACHFolder");
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::Folder);
    EXPECT_EQ(ui.dialog().folder.title, "Select a Folder");
    ui.answerFile("C:\\ACH\\Out\\");
    EXPECT_EQ(ui.text("?GLBK:ACHFolder"), "C:\\ACH\\Out");
    ui.press("?OpenACHFolder");
    EXPECT_EQ(opened, (std::vector<std::string>{"C:\\ACH\\Out"}));
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().ACHFolder.str(), "C:\\ACH\\Out");
}

TEST_F(UpdateBankInfoTest, TheHistoryKeyRestoresTheRecordSavedLastInTheWindow) {
    store(cashAccountBank());
    // Does not use startForm because the history has to outlast one call of the form: both rounds
    // run in one session, and the files are closed after the second. Each round fetches the record
    // again, so the second opens with what the first saved.
    auto ui = TestDriver::start(
        [] {
            for (int round = 0; round < 2; ++round) {
                GLM = GLMASTERRecord{};
                GLM.AccountNumber = "1010";
                GLBK.Kind = "G";
                GLBK.Owner = "1010";
                access(GLBK).tryFetch("KEYACCOUNT");
                UpdateBankInfo();
            }
            access(GLBK).close();
            access(SYS).close();
        },
        ChangeRecord);
    // OK ends the first call; the loop opens the second window at once, so the driver now acts on
    // that one.
    ui.type("?GLBK:BankName", "Saved Bank").press("?OK");
    ASSERT_FALSE(ui.finished());  // the second round's window
    ui.type("?GLBK:BankName", "Typo").key("?GLBK:BankName", Key::CtrlQuote);
    EXPECT_EQ(ui.text("?GLBK:BankName"), "Saved Bank");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// ---- the ACH header preview ----

TEST_F(UpdateBankInfoTest, ThePreviewShowsBothHeaderLinesForTheFormsValues) {
    store(cashAccountBank());
    auto ui = startForm(ChangeRecord);
    const std::string fileHeader = ui.text(kAchFileHeaderLine);
    const std::string batchHeader = ui.text(kAchBatchHeaderLine);
    EXPECT_EQ(fileHeader.size(), 94u);
    EXPECT_EQ(batchHeader.size(), 94u);
    // The pieces add up to 94: 29 and 11 characters before the names, 23 for each name, 8 for the
    // reference code. The names therefore begin at index 40 and the reference code at 86, the
    // offsets used below.
    EXPECT_EQ(fileHeader,
              "101 0110000151234567890240301"
              "0905A094101"
              "First Bank             "
              "Acme Builders Inc      "
              "Quorvel ");
    EXPECT_EQ(batchHeader,
              "5200Acme Builders In                    "
              "2123456789PPDPayroll   "
              "022924240301   1"
              "12345678"
              "0000001");

    // The preview follows the entries before anything is saved. Capitals apply to the shown text,
    // so the typed name need not be changed.
    ui.type("?GLBK:BankName", "second bank").check("?GLBK:ACHALLCAPS");
    EXPECT_EQ(ui.text(kAchFileHeaderLine).substr(40, 23), "SECOND BANK            ");
    ui.press("?ACHORDER:1");
    EXPECT_EQ(ui.text(kAchFileHeaderLine).substr(40, 46), "ACME BUILDERS INC      SECOND BANK            ");
    // The third order takes both names from the free fields, blank in this record, so all 46
    // characters are spaces until they are typed.
    ui.press("?ACHORDER:2");
    EXPECT_EQ(ui.text(kAchFileHeaderLine).substr(40, 46), std::string(46, ' '));
    ui.type("?GLBK:ACHField1", "Dest").type("?GLBK:ACHField2", "Origin");
    EXPECT_EQ(ui.text(kAchFileHeaderLine).substr(40, 46), "DEST                   ORIGIN                 ");
    ui.type("?LOC:ICD", "7").type("?GLBK:ReferenceCode", "REF1");
    // The ICD digit stands at index 40 of the batch header, directly before the company number.
    EXPECT_EQ(ui.text(kAchBatchHeaderLine).substr(40, 1), "7");
    EXPECT_EQ(ui.text(kAchFileHeaderLine).substr(86), "REF1    ");
    ui.press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(stored().ICD.str(), "7");
    EXPECT_EQ(stored().ACHORDER, 2);
}

TEST_F(UpdateBankInfoTest, BoxesOverThePreviewLightTheFieldsTheyComeFrom) {
    store(cashAccountBank());
    auto ui = startForm(ChangeRecord);
    Event mouse;
    // The window gives each control its id at run time, so the event has to look it up by name.
    // The same event is posted for entering and leaving, with just its code changed.
    mouse.control = ui.window().id("?ACH:Box:BankName");
    EXPECT_EQ(ui.control("?ACH:Box:BankName").colours().foreground, kPreviewBoxIdle);
    mouse.code = Ev::MouseIn;
    ui.post(mouse);
    EXPECT_EQ(ui.control("?ACH:Box:BankName").colours().foreground, kPreviewBoxActive);
    EXPECT_EQ(ui.control("?GLBK:BankName").colours().background, kPreviewFieldLit);
    EXPECT_EQ(ui.control("?Order0:BankName").colours().background, kPreviewFieldLit);
    // The record uses order 0, so the bank name belonging to the other order must stay unlit.
    EXPECT_NE(ui.control("?Order1:BankName").colours().background, kPreviewFieldLit);
    mouse.code = Ev::MouseOut;
    ui.post(mouse);
    EXPECT_EQ(ui.control("?ACH:Box:BankName").colours().foreground, kPreviewBoxIdle);
    EXPECT_EQ(ui.control("?GLBK:BankName").colours().background, kOwnColour);

    // The name boxes follow the order; the free names have boxes of their own.
    const int x41 = ui.control("?ACH:Box:BankName").at().x;
    ui.press("?ACHORDER:1");
    EXPECT_EQ(ui.control("?ACH:Box:CompanyName").at().x, x41);
    EXPECT_GT(ui.control("?ACH:Box:BankName").at().x, x41);
    EXPECT_FALSE(ui.visible("?ACH:Box:FreeName1"));
    ui.press("?ACHORDER:2");
    EXPECT_FALSE(ui.visible("?ACH:Box:BankName"));
    EXPECT_TRUE(ui.visible("?ACH:Box:FreeName1"));
    EXPECT_TRUE(ui.visible("?ACH:Box:FreeName2"));
}

TEST_F(UpdateBankInfoTest, StartsByItsExportedName) {
    JOBFIELD.set(Str<10>(""));
    // Starts the procedure through its name instead of a callable, so no account is prepared. With
    // the job field blank the title does not name an account.
    auto ui = TestDriver::start("UPDATEBANKINFO", InsertRecord);
    EXPECT_EQ(ui.title(), "Changing Bank Information");
    ui.press("?Help");
    ASSERT_EQ(ui.helpShown().size(), 1u);
    EXPECT_EQ(ui.helpShown()[0].topic, "html/GL_Enter_Accounts.htm#gl_astab_account_type_defined");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

// Enter moves from field to field, Ctrl with a click gives the letter case of the names and address,
// and the fields offer what was saved there before.
TEST_F(UpdateBankInfoTest, TheFieldsOfferTheFramesKeysMenusAndEarlierEntries) {
    test::ScratchFolder moduleFolder;
    // Loaded before the first form and unloaded after the second, so that the value saved in one
    // can be offered in the other, and unloaded while the folder still exists.
    qrvgl::ModuleLoad("", moduleFolder.path());
    auto ui = startForm(InsertRecord);
    ui.type("?GLBK:BankName", "First Bank").key("?GLBK:BankName", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?GLBK:Address1");
    ui.click("?GLBK:City", ProcedureFrame::kLetterCaseKey);
    ASSERT_TRUE(ui.showsPopup());
    ui.dismissPopup();
    ui.type("?GLBK:CDData", "12345678").press("?OK");
    ASSERT_TRUE(ui.finished());

    auto again = startForm(ChangeRecord);
    // The offer comes from the earlier form's saved entry: Alt with Down lists the one value
    // stored there.
    again.key("?GLBK:CDData", Key::Alt + Key::Down);
    ASSERT_TRUE(again.showsPopup());
    EXPECT_EQ(again.popupItems(), std::vector<std::string>{"12345678"});
    again.dismissPopup().press("?Cancel");
    qrvgl::ModuleUnload();
}

// The bank form's frame: Enter moves from field to field, a right click on a field offers Copy, Cut
// and Paste, and Ctrl with a click the letter case of the bank's name and address.
TEST_F(UpdateBankInfoTest, EnterMovesOnAndTheFieldsOfferTheEditAndLetterCaseMenus) {
    auto ui = startForm(InsertRecord);
    ui.type("?GLBK:BankName", "first state bank").key("?GLBK:BankName", Key::Enter);
    EXPECT_EQ(ui.focusedEquate(), "?GLBK:Address1");
    // Enter had moved on to the address, so Up returns to the bank name; characters 1 to 5 select
    // "first", giving Copy and Cut something to work on.
    ui.key(Key::Up).selectText("?GLBK:BankName", 1, 5).rightClick("?GLBK:BankName");
    ASSERT_TRUE(ui.showsPopup());
    EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"&Copy", "Cu&t", "~&Paste"}));
    ui.dismissPopup();
    ui.click("?GLBK:City", ProcedureFrame::kLetterCaseKey);
    ASSERT_TRUE(ui.showsPopup());
    // The case is chosen before the typing and applies to what is entered afterwards: "fort worth"
    // becomes "Fort Worth".
    ui.choosePopup("   Capitalized Text");
    ui.type("?GLBK:City", "fort worth");
    EXPECT_EQ(ui.text("?GLBK:City"), "Fort Worth");
    ui.press("?Cancel");
}

}  // namespace
