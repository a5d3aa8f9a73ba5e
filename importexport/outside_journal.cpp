/*
 * Turns the outside package's journal file into import lines and entries held in an ImportReading.
 * readOutsideJournal() settles the file first, then readOutsideJournalFile() reads it through
 * readImportLines() with a filter, sets journal and amount, and leaves grouping and account names
 * to groupAndConvert(). Questions about unknown accounts go through a callback, so the reading
 * itself does not depend on a window; askWindow() is the callback that opens one. That callback
 * and its window talk through session globals, so the cancel flag has to be cleared before a run
 * starts.
 */
#include "importexport/outside_journal.h"

#include <filesystem>
#include <map>

#include "data/systems.h"
#include "importexport/account_conversion.h"
#include "importexport/import_file_reading.h"
#include "importexport/importexport_procedures.h"
#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/files/user_file_name.h"
#include "suite/services/session_globals.h"
#include "runtime/windows/window_request.h"

namespace qrv {

namespace {

// The package's heading line and its total lines, known by their name, memo and account columns
// before anything else of them is read.
LinePassOver headingOrTotal(const std::vector<LayoutCell>& cells) {
    // The cells are held by reference, so the vector must outlive the returned function. A line
    // with fewer texts than cells leaves the rest blank, and a blank or short line can therefore
    // pass for a total line.
    return [&cells](const std::vector<std::string>& texts) {
        std::string name, memo, account;
        for (size_t i = 0; i < cells.size() && i < texts.size(); ++i) {
            const LayoutCode* code = outsideLayoutCode(cells[i].code);
            if (!code) continue;
            if (code->field == LineField::Name) name = clip(texts[i]);
            else if (code->field == LineField::Memo) memo = clip(texts[i]);
            else if (code->field == LineField::OutsideAccount) account = clip(texts[i]);
        }
        // The match is exact, case included, and needs all three words, so a transaction whose
        // name happens to be "Name" is still read.
        const bool heading = name == "Name" && memo == "Memo" && account == "Account";
        return heading || (name.empty() && memo.empty() && account.empty());
    };
}

// The file to read: the row's file when the user keeps it, else one chosen for this run.
std::optional<std::string> chooseFile(const std::string& remembered) {
    // With the error code, exists() reports a failure as false instead of throwing, and the user
    // is then simply asked for a file.
    std::error_code ec;
    if (!remembered.empty() && std::filesystem::exists(remembered, ec)) {
        const int answer = message("This process will import transactions stored in the following file:||" +
                                       remembered + "||Do you wish to continue using this file or select another?",
                                   "Change File?", Icon::None, "&Continue|&New File|Cancel");
        // Answers count the buttons from 1: Continue keeps the file, New File falls through to the
        // dialog, and Cancel ends the run.
        if (answer == 1) return remembered;
        if (answer != 2) return std::nullopt;
    }
    return askOutsideJournalFile(remembered);
}

// Puts one name to the user through globals. ReturnAccount is blanked first so that a skipped
// question cannot hand back the previous answer; the cancel flag is looked at before the answer.
std::optional<std::string> askWindow(const std::string& name) {
    TransferAccount.set(Str<100>(name));
    ReturnAccount.set(Str<12>());
    globalRequest() = NoRequest;
    GetCorrectGLAccount();
    if (CancelQBImport.get() == 1) return std::nullopt;
    return clip(ReturnAccount.get().str());
}

// What a line without a transaction number inherits. It is renewed after every line, so a run of
// such lines all take the values of the last numbered one.
struct LastTransaction {
    uint32_t number = 0;
    std::string type;
    Date date;
};

// One entry per transaction number; each line takes its entry's period, label and journal.
bool groupAndConvert(ImportReading& reading, const AccountQuestion& askAccount) {
    const FiscalCalendar calendar = FiscalCalendar::read();
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    const std::string missingAccounts = setup ? clip(setup->MissingAccounts.str()) : std::string();
    // Maps a transaction number to its index in reading.entries. Numbers 12, blank, 13, 12 give
    // entries 0, 0, 1, 0: the last line rejoins the first entry although another stands between.
    std::map<uint32_t, size_t> entryOf;
    LastTransaction last;
    if (!reading.lines.empty()) last.number = reading.lines.front().transactionNumber;
    for (ImportLine& line : reading.lines) {
        if (line.transactionNumber == 0) {
            line.transactionNumber = last.number;
            line.category = last.type;
            line.date = last.date;
        }
        auto found = entryOf.find(line.transactionNumber);
        if (found == entryOf.end()) {
            // The current period and label are only the starting values; the calendar's period
            // replaces them when it encloses the date.
            ImportEntry entry{CURRENTFISCALPERIOD.load(), std::string(kGeneralJournal),
                              clip(CURRENTFPLABEL.get().str()), line.transactionNumber, line.date};
            if (const FiscalPeriod* p = calendar.enclosing(line.date)) {
                entry.fiscalPeriod = p->number;
                entry.label = p->label;
            }
            found = entryOf.emplace(line.transactionNumber, reading.entries.size()).first;
            reading.entries.push_back(entry);
        }
        // The reference is taken after the push_back above, which may move the vector's elements.
        const ImportEntry& entry = reading.entries[found->second];
        line.entry = found->second;
        line.fiscalPeriod = entry.fiscalPeriod;
        line.fiscalPeriodLabel = entry.label;
        line.journalId = entry.journalId;
        last = {line.transactionNumber, line.category, line.date};
        line.glAccount = convertedAccount(line.outsideAccount);
        if (line.glAccount.empty()) {
            // No answer stops the whole conversion at once, with later lines still unconverted;
            // the caller must then discard the reading. A blank answer is a skip and takes the
            // setup record's account, which is itself blank when there is no setup record.
            std::optional<std::string> answer = askAccount(line.outsideAccount);
            if (!answer) return false;
            line.glAccount = answer->empty() ? missingAccounts : sub(*answer, 1, kAccountWidth);
        }
        line.description = sub(clip(line.name) + " " + line.memo, 1, kDescriptionWidth);
    }
    return true;
}

}  // namespace

std::optional<std::string> askOutsideJournalFile(const std::string& remembered) {
    const std::optional<std::string> chosen =
        askFile({"Select a QuickBooks Export Text File", "CSV (Comma-Separated Values) Files|*.csv|All Files|*.* ",
                 remembered, false, true});
    if (!chosen) return chosen;
    // A chosen file can still be refused for reading; the user is told why, and the caller sees
    // the same empty result as a cancelled dialog.
    if (const std::optional<std::string> why = refuseUserFile(*chosen, FileUse::Read)) {
        message(userFileRefusal(userFileShown(*chosen), *why, FileUse::Read), "Import GL Transactions",
                Icon::Exclamation);
        return std::nullopt;
    }
    return chosen;
}

OutsideJournalFile readOutsideJournalFile(const std::string& file, const ImportSource& source, ImportReading& reading,
                                          const AccountQuestion& askAccount) {
    OutsideJournalFile run;
    // Works on a copy so the caller's source stays as it was. The heading setting is turned off
    // because the filter knows the heading by its content, wherever it stands, and a first line of
    // data is not lost.
    ImportSource outside = source;
    outside.outside = true;
    outside.headerLine = false;
    run.read = readImportLines(file, outside, reading, headingOrTotal(outside.cells));
    // Leaves before the conversion, so an unreadable file never leads to account questions.
    if (run.read.failed()) return run;
    for (ImportLine& line : reading.lines) {
        line.journalId = kGeneralJournal;
        line.amount = line.debitAmount.isZero() ? line.creditAmount : line.debitAmount;
    }
    if (!groupAndConvert(reading, askAccount)) {
        // Refusals go together with the lines, so nothing of a cancelled run is left to show.
        reading = ImportReading{};
        run.cancelled = true;
    }
    return run;
}

OutsideJournalRun readOutsideJournal(ImportReading& reading) {
    reading = ImportReading{};
    // Cleared once per run: askWindow() tests this flag after each question, and a 1 left from an
    // earlier cancel would end this run at its first unknown account.
    CancelQBImport.set(uint8_t{0});
    const std::optional<JCLIMITSRecord> row = outsideSource();
    if (!row) return OutsideJournalRun::Stopped;
    const TypedFile remembered = typedUserFile(clip(row->NameTo.str()), FileUse::Read);
    if (remembered.refused()) message(remembered.refusal, "Import GL Transactions", Icon::Exclamation);
    const std::optional<std::string> file = chooseFile(remembered.path);
    if (!file) return OutsideJournalRun::Stopped;
    // A file that cannot be read gives no lines, and no more is said.
    const OutsideJournalFile run = readOutsideJournalFile(*file, importSourceOf(*row), reading, askWindow);
    return run.cancelled ? OutsideJournalRun::Stopped : OutsideJournalRun::Read;
}

}  // namespace qrv
