/*
 * Turns a warning number, up to two texts and the last file error into a message box and returns
 * the button pressed. standardWarningMessage only builds the wording, icon and buttons and shows
 * nothing; StandardWarning feeds it the file error, shows the box and then decides whether the
 * program has to end. For an ending warning the final text goes to one handler shared by the whole
 * process and guarded by a mutex. The host has to install it through setProgramEndHandler before
 * such a warning comes up, because without one StandardWarning simply returns the answer.
 */
#include "frame/standard_warning.h"

#include <mutex>

#include "runtime/records/file_error.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {
// Starts with the period because it is joined straight onto the file name that closes the sentence
// in warnings 1, 3, 4 and 5.
constexpr std::string_view kEndApplication = ".  Press OK to end this application.";

// Held by setProgramEndHandler while it replaces the handler and by StandardWarning while it
// copies it.
std::mutex handlerMutex;
// The static sits inside the function, so it is constructed on first use, even when a host
// installs its handler during static initialization. The reference comes back unguarded: a caller
// holds handlerMutex for as long as it uses it.
ProgramEndHandler& programEndHandler() {
    static ProgramEndHandler handler;
    return handler;
}

// E: the error's text and code, each without trailing blanks.
std::string errorPart(const FileError& e) {
    // A driver error is told in the driver's own words, since the general code would only say that
    // the driver failed. Driver text "disk full  " with driver code "13 " becomes "disk full
    // (13)".
    if (e.code == FileErrorCode::DriverError) return clip(e.driverText) + " (" + clip(e.driverCode) + ")";
    return clip(e.text) + " (" + std::to_string(e.code) + ")";
}

// The empty last member is programEnds, so a box built here or by question() lets the program go
// on unless the case sets that text afterwards.
WarningMessage ok(std::string title, std::string text) {
    return {std::move(title), std::move(text), Icon::Exclamation, Button::Ok, Button::Ok, {}};
}
WarningMessage question(std::string title, std::string text, unsigned buttons, unsigned defaultButton) {
    return {std::move(title), std::move(text), Icon::Question, buttons, defaultButton, {}};
}
// The final text must not be empty: StandardWarning recognizes an ending warning by programEnds
// holding something.
WarningMessage ending(std::string title, std::string text, std::string finalText) {
    WarningMessage m = ok(std::move(title), std::move(text));
    m.programEnds = std::move(finalText);
    return m;
}
}  // namespace

// Assigns the whole of out for a known number; for an unknown one it returns false and leaves out
// as it was. The error code is looked at by warning 15 alone, the others use the ready-made error
// text.
bool standardWarningMessage(int number, std::string_view text1, std::string_view text2, std::string_view error,
                            int errorCode, WarningMessage& out) {
    // Trailing blanks go first, so that padded fields read well inside a sentence and the
    // comparisons with "Down" and "Put" below still match.
    const std::string t1 = clip(text1), t2 = clip(text2), e = clip(error);
    const unsigned ync = Button::Yes | Button::No | Button::Cancel;
    switch (number) {
        case 1:
            out = ending("Invalid File", "Error: (" + e + ") accessing " + t1 + std::string(kEndApplication),
                         "Invalid File!");
            break;
        case 2:
            // Built as a question and not with ending(), because Yes lets the program continue.
            // The final text is set whatever the answer will be; StandardWarning ignores it after
            // a Yes.
            out = question("Invalid Key", t1 + " key file is invalid.  Do you want to rebuild the key?",
                           Button::Yes | Button::No, Button::Yes);
            out.programEnds = "Invalid Key!";  // when answered No
            break;
        case 3:
            out =
                ending("Key Rebuild Error", "Error: (" + e + ") repairing key for " + t1 + std::string(kEndApplication),
                       "Error Rebuilding Key!");
            break;
        case 4:
            out = ending("File Creation Error", "Error: (" + e + ") creating " + t1 + std::string(kEndApplication),
                         "File Creation Error!");
            break;
        case 5:
            out = ending("File Creation Error",
                         "Error: (" + e + ") opening created file:" + t1 + std::string(kEndApplication),
                         "File Creation Error!");
            break;
        case 6: out = ok("Procedure not defined", "The Procedure " + t1 + " has not been defined."); break;
        case 7: out = ok("", "Unable to read keyed record.  Error: " + e + ".  Insert Aborted"); break;
        case 8: out = ok("Range Error", "The value of " + t1 + " must be lower than " + t2 + "."); break;
        case 9: out = ok("Range Error", "The value of " + t1 + " must be higher than " + t2 + "."); break;
        // The second text carries both bounds: "Month" with "1 and 12" reads "The value of Month
        // must be between 1 and 12."
        case 10: out = ok("Range Error", "The value of " + t1 + " must be between " + t2 + "."); break;
        case 11:
            out = ok("Field Contents Error", "The value for " + t1 + " must be found in the " + t2 + " file.");
            break;
        case 12:
            out =
                ok("Referential Integrity Update Error",
                   "This record is referenced from the file " + t1 +
                       ".  Linking field(s) have been restricted from change and have been reset to original values.");
            break;
        case 13:
            out = ok("Referential Integrity Delete Error",
                     "This record is referenced from the file " + t1 +
                         ".  This record cannot be deleted while these references exist.");
            break;
        case 14:
            out = ok("Record Insert Error", "An error was experienced during the update of record.  Error: " + e + ".");
            break;
        case 15:
            // Code 0 means that no file error explains the refused update, so it is told like a
            // change by another station, and the first text is dropped. With any other code the
            // first text is printed as the probable cause.
            out = ok("Update Operation Error",
                     errorCode == 0 || errorCode == FileErrorCode::ChangedByAnotherStation
                         ? "This record was changed by another station."
                         : "An error (" + e +
                               ") was experienced when attempting to update a record from the file.  Probable Cause: " +
                               t1 + ".");
            break;
        case 16:
            out = question("Record Update Error",
                           "An error was experienced changing this record.  Do you want to try to save again?", ync,
                           Button::Cancel);
            // question() has set the question mark; this box reports an error as well as asking,
            // so the icon is replaced. Cancel is the default, so a retry takes a deliberate
            // choice.
            out.icon = Icon::Exclamation;
            break;
        case 17:
            out =
                ok("Delete Operation Error",
                   "An error (" + e + ") was experienced when attempting to delete a record from the file " + t1 + ".");
            break;
        case 18:
            out = question("Record Update Error",
                           "An error was experienced deleting this record.  Do you want to try to save again?", ync,
                           Button::Cancel);
            out.icon = Icon::Exclamation;
            break;
        case 19:
        case 20:
        case 21: {
            // The phrase runs on into the sentence below: 20 gives "This procedure was called to
            // change a record, however changes are not allowed for this procedure."
            const char* what = number == 19   ? "insert a record, however inserts"
                               : number == 20 ? "change a record, however changes"
                                              : "delete a record, however deletions";
            out = ok("Invalid Request",
                     std::string("This procedure was called to ") + what +
                         " are not allowed for this procedure.  Press OK to return to the calling procedure");
            break;
        }
        case 22:
            out =
                ending("File Creation Not Allowed",
                       "The File " + t1 +
                           "was not found, and creation of the file is not allowed.  Press OK to end this application.",
                       "File Creation Error!");
            break;
        case 23:
            out =
                question("Update Cancelled", "Are you sure you want to cancel?", Button::Yes | Button::No, Button::No);
            break;
        case 24:
            out = ok("Duplicate Key Error", "Adding this record creates a duplicate entry for the key:" + t1);
            break;
        case 25:
            out = ok("Auto Increment Error",
                     "Attempts to automatically number this record have failed.  Error: " + e + ".");
            // ok() has set a lone OK button. Here the caller needs a decision, so both the buttons
            // and the default are replaced, with giving up as the default.
            out.buttons = Button::Retry | Button::Cancel;
            out.defaultButton = Button::Cancel;
            break;
        case 26: out = ok("File Load Error", t1 + " File Load Error.  Error: " + e + "."); break;
        case 27:
            out = question("Cancel Request", "Are you certain you want to stop loading " + t1 + "?",
                           Button::Ok | Button::Cancel, Button::Cancel);
            break;
        case 28:
            out = ok("File Load Error", t1 + " File Load Error.  The file you've requested contains no text.");
            break;
        case 29:
            // The first text is a direction and is not shown. Exactly "Down" picks the end-of-file
            // question; anything else, a blank included, picks the beginning-of-file one.
            out =
                t1 == "Down"
                    ? question(
                          "End of File Error",
                          "The end of the viewed file was encountered.  Do you want to start again from the beginning?",
                          Button::Yes | Button::No, Button::Yes)
                    : question("Beginning of File Error",
                               "The beginning of the viewed file was encountered.  Do you want to start again from the "
                               "end of the file?",
                               Button::Yes | Button::No, Button::Yes);
            break;
        case 30: out = ok("File Access Error", "File (" + t1 + ") could not be opened.  Error: " + e + "."); break;
        case 31:
            // The first text chooses the wording and the second names the file. Anything but "Put"
            // is told as a failed delete.
            out = t1 == "Put" ? ok("Process PUT Error",
                                   "An error was experienced when making changes to the " + t2 + " file.  Error: " + e)
                              : ok("Process DELETE Error", "An error was experienced when deleting a record from the " +
                                                               t2 + " file.  Error: " + e);
            break;
        case 32:
            out = question(
                "Confirm Delete",
                "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
                Button::Ok | Button::Cancel, Button::Cancel);
            break;
        case 33:
            out = question("Update Cancelled", "Do you want to save the changes to this record?", ync, Button::No);
            break;
        case 34:
            // The transaction's name is used twice, in lower case inside the sentence and as given
            // at the start of the next: "Insert" on "Invoices" reads "attempting to frame the
            // insert transaction on Invoices.  Insert transaction cancelled."
            out = ok("Transaction Framing Error", "Error: (" + e + ") attempting to frame the " + lower(t1) +
                                                      " transaction on " + t2 + ".  " + t1 + " transaction cancelled.");
            break;
        case 35:
            out = ok("Record Retrieval Error", "Error: (" + e + ") attempting to access a record from the " + t1 +
                                                   " file.  Returning to previous window.");
            break;
        case 36:
            out = ok("View Open Error",
                     "Error: (" + e + ") attempting to open the current VIEW. Filter and Range Limits ignored.");
            break;
        case 37:
            out = question("Record Added", "This record has been added to the file. Do you want to add another record?",
                           Button::Yes | Button::No, Button::Yes);
            break;
        case 38:
            out = ok("Record Was Not Updated",
                     "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
                     "Button or "
                     "Ctrl+' to recall your changes.");
            break;
        default: return false;
    }
    return true;
}

// Replaces the handler for all threads; an empty function takes it out again.
void setProgramEndHandler(ProgramEndHandler handler) {
    std::lock_guard lock(handlerMutex);
    programEndHandler() = std::move(handler);
}

int StandardWarning(int number, std::string_view text1, std::string_view text2) {
    // A reference to the error record, so the message is composed from it before the box opens.
    // File work done while the box is up cannot alter what the user reads.
    const FileError& last = lastFileError();
    WarningMessage m;
    if (!standardWarningMessage(number, text1, text2, errorPart(last), last.code, m)) return 0;
    int answer = static_cast<int>(message(m.text, m.title, m.icon, m.buttons, m.defaultButton));
    // Warning 2 is the one whose ending depends on the answer: its final text is set either way,
    // Yes makes this false and No makes it true. For the others a final text alone decides.
    bool ends = !m.programEnds.empty() && (number != 2 || answer != static_cast<int>(Button::Yes));
    if (ends) {
        // The handler is copied under the lock and called after the lock is released. Called while
        // locked, a handler that itself installs another would block on the mutex, and one that
        // does not return would keep it held.
        ProgramEndHandler handler;
        {
            std::lock_guard lock(handlerMutex);
            handler = programEndHandler();
        }
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (handler) handler(m.programEnds);
    }
    return answer;
}

// The second text stays blank, so this form suits warnings that use one text at most, such as 6,
// 27 or 28.
int StandardWarningText(int number, std::string_view text) { return StandardWarning(number, text, {}); }
int StandardWarningPlain(int number) { return StandardWarning(number, {}, {}); }

}  // namespace qrv
