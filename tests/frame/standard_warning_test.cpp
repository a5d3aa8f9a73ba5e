// Every standard warning as the user sees it: title, text, icon, buttons and the default, with the
// thread's last file error "Record Not Found (35)" in the texts that name it.
#include "frame/standard_warning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/records/file_error.h"
#include "support/test_driver.h"

namespace {

using namespace qrv;
using Buttons = std::vector<std::string>;

// Labels are compared whole, ampersand and order included. The first label also settles the answer
// the sweep over kCases expects: "&OK" stands for Button::Ok, "&Yes" for Button::Yes, and whatever
// is left, here RC, for Button::Retry. A new set that opens with another label needs its own
// branch there.
const Buttons OK{"&OK"}, YN{"&Yes", "&No"}, YNC{"&Yes", "&No", "&Cancel"}, RC{"&Retry", "&Cancel"},
    OC{"&OK", "&Cancel"};

// One call and what must come of it: number, text1 and text2 are the arguments, title to
// defaultButton describe the box, and programEnds is what the program end handler must receive.
struct Case {
    int number;
    const char* text1;
    const char* text2;
    const char* title;
    // A std::string, unlike its neighbours, because many rows join E into the text when the table
    // is built.
    std::string text;
    Icon icon;
    Buttons buttons;
    int defaultButton;  // 1-based position
    // Empty means the warning returns without ending the program. Row 2 carries a text although
    // the sweep never sees it: that end comes only after No, and the sweep answers Yes.
    const char* programEnds;
};

// Must stay above kCases, whose rows copy it while they are initialized, and must match what
// failedRead() sets by default, as the box shows it: the text without its trailing blanks, then
// the code in parentheses.
const std::string E = "Record Not Found (35)";
// Numbers 1 to 38 all appear. 29 and 31 have two rows each because text1 chooses the wording:
// "Down" gives the end of file box and "Up" the beginning of file box, while "Put" and "Delete"
// change both title and text. Row 35 passes "GLLimits  " with trailing blanks and expects them
// gone in the text.
const Case kCases[] = {
    {1, "GLMASTER", "", "Invalid File", "Error: (" + E + ") accessing GLMASTER.  Press OK to end this application.",
     Icon::Exclamation, OK, 1, "Invalid File!"},
    {2, "GLMASTER", "", "Invalid Key", "GLMASTER key file is invalid.  Do you want to rebuild the key?", Icon::Question,
     YN, 1, "Invalid Key!"},
    {3, "GLMASTER", "", "Key Rebuild Error",
     "Error: (" + E + ") repairing key for GLMASTER.  Press OK to end this application.", Icon::Exclamation, OK, 1,
     "Error Rebuilding Key!"},
    {4, "GLBAL", "", "File Creation Error", "Error: (" + E + ") creating GLBAL.  Press OK to end this application.",
     Icon::Exclamation, OK, 1, "File Creation Error!"},
    {5, "GLBAL", "", "File Creation Error",
     "Error: (" + E + ") opening created file:GLBAL.  Press OK to end this application.", Icon::Exclamation, OK, 1,
     "File Creation Error!"},
    {6, "PrintIt", "", "Procedure not defined", "The Procedure PrintIt has not been defined.", Icon::Exclamation, OK, 1,
     ""},
    {7, "", "", "", "Unable to read keyed record.  Error: " + E + ".  Insert Aborted", Icon::Exclamation, OK, 1, ""},
    {8, "Period", "13", "Range Error", "The value of Period must be lower than 13.", Icon::Exclamation, OK, 1, ""},
    {9, "Period", "0", "Range Error", "The value of Period must be higher than 0.", Icon::Exclamation, OK, 1, ""},
    {10, "Period", "1 and 12", "Range Error", "The value of Period must be between 1 and 12.", Icon::Exclamation, OK, 1,
     ""},
    {11, "Account", "GLMASTER", "Field Contents Error", "The value for Account must be found in the GLMASTER file.",
     Icon::Exclamation, OK, 1, ""},
    {12, "GLTRANS", "", "Referential Integrity Update Error",
     "This record is referenced from the file GLTRANS.  Linking field(s) have been restricted from change and have "
     "been "
     "reset to original values.",
     Icon::Exclamation, OK, 1, ""},
    {13, "GLTRANS", "", "Referential Integrity Delete Error",
     "This record is referenced from the file GLTRANS.  This record cannot be deleted while these references exist.",
     Icon::Exclamation, OK, 1, ""},
    {14, "", "", "Record Insert Error", "An error was experienced during the update of record.  Error: " + E + ".",
     Icon::Exclamation, OK, 1, ""},
    {15, "a locked record", "", "Update Operation Error",
     "An error (" + E +
         ") was experienced when attempting to update a record from the file.  Probable Cause: a locked record.",
     Icon::Exclamation, OK, 1, ""},
    {16, "", "", "Record Update Error",
     "An error was experienced changing this record.  Do you want to try to save again?", Icon::Exclamation, YNC, 3,
     ""},
    {17, "GLBAL", "", "Delete Operation Error",
     "An error (" + E + ") was experienced when attempting to delete a record from the file GLBAL.", Icon::Exclamation,
     OK, 1, ""},
    {18, "", "", "Record Update Error",
     "An error was experienced deleting this record.  Do you want to try to save again?", Icon::Exclamation, YNC, 3,
     ""},
    {19, "", "", "Invalid Request",
     "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to "
     "return "
     "to the calling procedure",
     Icon::Exclamation, OK, 1, ""},
    {20, "", "", "Invalid Request",
     "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to "
     "return "
     "to the calling procedure",
     Icon::Exclamation, OK, 1, ""},
    {21, "", "", "Invalid Request",
     "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to "
     "return to the calling procedure",
     Icon::Exclamation, OK, 1, ""},
    {22, "GLBAL", "", "File Creation Not Allowed",
     "The File GLBALwas not found, and creation of the file is not allowed.  Press OK to end this application.",
     Icon::Exclamation, OK, 1, "File Creation Error!"},
    {23, "", "", "Update Cancelled", "Are you sure you want to cancel?", Icon::Question, YN, 2, ""},
    {24, "KEYACCOUNT", "", "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:KEYACCOUNT",
     Icon::Exclamation, OK, 1, ""},
    {25, "", "", "Auto Increment Error", "Attempts to automatically number this record have failed.  Error: " + E + ".",
     Icon::Exclamation, RC, 2, ""},
    {26, "Notes", "", "File Load Error", "Notes File Load Error.  Error: " + E + ".", Icon::Exclamation, OK, 1, ""},
    {27, "Notes", "", "Cancel Request", "Are you certain you want to stop loading Notes?", Icon::Question, OC, 2, ""},
    {28, "Notes", "", "File Load Error", "Notes File Load Error.  The file you've requested contains no text.",
     Icon::Exclamation, OK, 1, ""},
    {29, "Down", "", "End of File Error",
     "The end of the viewed file was encountered.  Do you want to start again from the beginning?", Icon::Question, YN,
     1, ""},
    {29, "Up", "", "Beginning of File Error",
     "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?",
     Icon::Question, YN, 1, ""},
    {30, "GLFISCAL", "", "File Access Error", "File (GLFISCAL) could not be opened.  Error: " + E + ".",
     Icon::Exclamation, OK, 1, ""},
    {31, "Put", "GLBAL", "Process PUT Error",
     "An error was experienced when making changes to the GLBAL file.  Error: " + E, Icon::Exclamation, OK, 1, ""},
    {31, "Delete", "GLBAL", "Process DELETE Error",
     "An error was experienced when deleting a record from the GLBAL file.  Error: " + E, Icon::Exclamation, OK, 1, ""},
    {32, "", "", "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", Icon::Question,
     OC, 2, ""},
    {33, "", "", "Update Cancelled", "Do you want to save the changes to this record?", Icon::Question, YNC, 2, ""},
    {34, "Commit", "GLTrans", "Transaction Framing Error",
     "Error: (" + E + ") attempting to frame the commit transaction on GLTrans.  Commit transaction cancelled.",
     Icon::Exclamation, OK, 1, ""},
    {35, "GLLimits  ", "", "Record Retrieval Error",
     "Error: (" + E + ") attempting to access a record from the GLLimits file.  Returning to previous window.",
     Icon::Exclamation, OK, 1, ""},
    {36, "", "", "View Open Error",
     "Error: (" + E + ") attempting to open the current VIEW. Filter and Range Limits ignored.", Icon::Exclamation, OK,
     1, ""},
    {37, "", "", "Record Added", "This record has been added to the file. Do you want to add another record?",
     Icon::Question, YN, 1, ""},
    {38, "", "", "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' "
     "to "
     "recall your changes.",
     Icon::Exclamation, OK, 1, ""},
};

// Leaves the thread in the state a failed file operation would. Only code and text are filled; the
// driver fields stay at their defaults, so the warnings take the error from these two. With the
// default code the box reads "Record Not Found (35)".
void failedRead(int code = FileErrorCode::RecordNotFound) {
    FileError e;
    e.code = code;
    e.text = std::string(fileErrorText(code)) + "   ";  // trailing blanks do not show
    setLastFileError(e);
}

// Catches the end of the program in a list, so a test can go on after a fatal warning and check
// which text was passed and how often.
class StandardWarnings : public ::testing::Test {
protected:
    void SetUp() override {
        ended.clear();
        // The handler only records and returns, so a fatal warning still comes back to its caller
        // with an answer to check.
        setProgramEndHandler([this](const std::string& text) { ended.push_back(text); });
    }
    // The handler holds a pointer to this fixture, which is destroyed after each test; left in
    // place, a later fatal warning would write into a dead object.
    void TearDown() override { setProgramEndHandler(nullptr); }
    std::vector<std::string> ended;
};

TEST_F(StandardWarnings, EveryNumberShowsItsTextTitleIconAndButtons) {
    for (const Case& c : kCases) {
        // All rows share the same expectations below, so a failure names its row here; text1 tells
        // the two rows of 29 and of 31 apart.
        SCOPED_TRACE("warning " + std::to_string(c.number) + " " + c.text1);
        // One fixture serves the whole loop. Without this, the "Invalid File!" of row 1 would
        // still be in the list when row 2 expects it empty.
        ended.clear();
        int answer = -1;
        // The started code runs until the box waits for an answer, and the test then looks at the
        // box from outside. The error is set inside it, because the last file error belongs to a
        // thread and must be on the one that shows the warning.
        auto ui = TestDriver::start([&] {
            failedRead();
            answer = StandardWarning(c.number, c.text1, c.text2);
        });
        // An assertion, since without a box there is no message to compare. It leaves the whole
        // test, so the rows after a failing one do not run.
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, c.title);
        EXPECT_EQ(ui.message().text, c.text);
        EXPECT_EQ(ui.message().icon, c.icon);
        EXPECT_EQ(ui.message().buttons, c.buttons);
        EXPECT_EQ(ui.message().defaultButton, c.defaultButton);
        // Presses the first button by position, not the default one: row 16 is answered Yes
        // although its default is the third button, Cancel.
        ui.answer(1);
        // The answer is written only when StandardWarning returns, so the run must have finished
        // before it is read.
        ASSERT_TRUE(ui.finished());
        // Derives the expected answer from the first label: OK and OC give Ok, YN and YNC give
        // Yes, RC gives Retry.
        EXPECT_EQ(answer, static_cast<int>(c.buttons[0] == "&OK"    ? Button::Ok
                                           : c.buttons[0] == "&Yes" ? Button::Yes
                                                                    : Button::Retry));
        // Only the fatal numbers end the program (2 only when answered No).
        if (*c.programEnds && c.number != 2) EXPECT_EQ(ended, std::vector<std::string>{c.programEnds});
        else EXPECT_TRUE(ended.empty());
    }
}

// Covers the branch of warning 2 that the sweep leaves out. No file error is set up, as the text
// of this warning does not name one.
TEST_F(StandardWarnings, AnInvalidKeyAnsweredNoEndsTheProgramThroughTheHostsHandler) {
    int answer = 0;
    auto ui = TestDriver::start([&] { answer = StandardWarningText(2, "GLMASTER"); });
    ui.answer("&No");
    ASSERT_TRUE(ui.finished());  // the module returned to its caller: the host decides
    EXPECT_EQ(answer, static_cast<int>(Button::No));
    // Comparing the whole list also proves that the handler was called exactly once.
    EXPECT_EQ(ended, std::vector<std::string>{"Invalid Key!"});
}

// For a driver error the parentheses hold the database's own code, "5", in place of the
// FileErrorCode number, and the trailing blanks of driverText do not show: the text reads
// "database is locked (5)".
TEST_F(StandardWarnings, ADriverErrorShowsTheDatabasesMessageAndCode) {
    auto ui = TestDriver::start([] {
        FileError e;
        e.code = FileErrorCode::DriverError;
        e.text = "database is locked";
        e.driverText = "database is locked  ";
        e.driverCode = "5";
        setLastFileError(e);
        StandardWarningText(35, "GLLimits");
    });
    EXPECT_EQ(
        ui.message().text,
        "Error: (database is locked (5)) attempting to access a record from the GLLimits file.  Returning to previous "
        "window.");
}

// Warning 15 has two wordings. Row 15 of kCases, with error 35, gets the general one with a
// probable cause; with no error, or with ChangedByAnotherStation, the text names the other station
// instead and shows no code.
TEST_F(StandardWarnings, AnUpdateAfterAReadWithoutErrorWasChangedByAnotherStation) {
    // The cast makes both elements int, as a braced list in a range for needs a single type.
    for (int code : {0, static_cast<int>(FileErrorCode::ChangedByAnotherStation)}) {
        auto ui = TestDriver::start([code] {
            // The last error outlasts the call that set it, so one left by earlier code on this
            // thread could otherwise reach the pass with code 0.
            clearLastFileError();
            // Code 0 sets nothing and leaves the cleared state, which is the read without error.
            if (code) failedRead(code);
            StandardWarningPlain(15);
        });
        EXPECT_EQ(ui.message().text, "This record was changed by another station.");
    }
}

// 0 and 39 lie directly outside the table's 1 to 38. Such a number opens no box, so the run
// finishes without being answered. A warning added as 39 must move this bound.
TEST_F(StandardWarnings, NumbersOutsideTheTableShowNothing) {
    for (int number : {0, 39, -1}) {
        // Starts at a value other than the expected 0, so the check below fails if the call never
        // assigns its result.
        int answer = -1;
        auto ui = TestDriver::start([&] { answer = StandardWarningPlain(number); });
        ASSERT_TRUE(ui.finished());
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(answer, 0);
    }
}

}  // namespace
