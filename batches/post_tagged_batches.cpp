/*
 * Takes the tagged batches through a chain of checks that can each stop the posting with a
 * message, and only then takes the posting lock, makes the backup if the user's record asks for
 * one, and calls the posting engine. The batch list is fixed once, after the desk has had its
 * chance to tag, and the same list goes to the checks and to the engine. The yes-or-no questions
 * about the entries are asked before the lock is taken, so it is not held while the user decides.
 * The answer about unbalanced entries travels on to the engine as a flag.
 */
#include "batches/post_tagged_batches.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batches/batch_access.h"
#include "batches/unfinished_entries.h"
#include "data/gltrans.h"
#include "frame/module_globals.h"
#include "ledger/batch_entries.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_lock.h"
#include "ledger/pre_posting_backup.h"
#include "runtime/records/database.h"
#include "runtime/files/ini_file.h"
#include "runtime/files/installation_folder.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/settings_manager.h"
#include "runtime/values/text.h"
#include "suite/records/installation_files.h"
#include "suite/services/session_globals.h"
#include "suite/services/tagged_batches.h"

namespace qrv {

namespace {

// Applies when there is no settings manager, or when the company's setting is blank or does not
// begin with a digit.
constexpr int kBackupsKeptByDefault = 10;
constexpr const char* kUnassignedCheck = "Unassigned";

// The user's record; one that cannot be read is said so and gives no rights.
USERFILERecord currentUser() {
    LocalRecord<USERFILERecord> user;
    user.rec.USERID = USERID.get();
    if (user.file().tryFetch("KEYUSERID") != 0) {
        message(user.file().errorText() + " Getting User Record");
        return USERFILERecord{};
    }
    // The record comes from a local buffer, so the rights tested later are those read at the start
    // of the posting.
    return user.rec;
}

// Entries out of balance stop a user without the right to post them and ask one with it.
// Answers whether to go on, and whether the posting is to accept them.
bool balanceAllowsPosting(const std::vector<uint16_t>& batches, const USERFILERecord& user, bool& acceptUnbalanced) {
    // Cleared first, so balanced batches go to the engine with the flag off.
    acceptUnbalanced = false;
    if (entriesOutOfBalance(batches).empty()) return true;
    if (!user.SaveUnbalanced) {
        message("You do not have sufficient access to post this |unbalanced group of transactions.",
                "Insufficient Access Level", Icon::Exclamation, Button::Ok, 0, true);
        return false;
    }
    // Buttons are answered by position from 1, and Yes is listed first here. The flag and the
    // return value are the same answer: No both stops the posting and leaves the flag off.
    acceptUnbalanced =
        message("You have selected to post an unbalanced group |of transactions.|Are you sure you wish to proceed?",
                "Confirm Unbalanced Posting", Icon::Question, "&Yes|&No") == 1;
    return acceptUnbalanced;
}

// An instant check without a number stops the posting; an unprinted one is asked about.
bool instantChecksAllowPosting(const std::vector<uint16_t>& batches) {
    // Both counts run over all the batches before anything is said, so the user gets one message
    // for the whole posting, not one for each check.
    int unnumbered = 0;
    int unprinted = 0;
    for (uint16_t batch : batches)
        for (const GLTRANSGROUPRecord& entry : entriesOfBatch(batch)) {
            if (entry.INSTANTCHECK != 1) continue;
            // The comparison adds 1 or 0. A check with neither a number nor a printout counts in
            // both totals.
            unnumbered += clip(entry.CheckNumber.str()) == kUnassignedCheck;
            unprinted += entry.CHECKPRINTED == 0;
        }
    // Missing numbers are dealt with before missing printouts because they cannot be waved
    // through: with 1 unnumbered and 3 unprinted checks, only the missing number is mentioned.
    if (unnumbered == 1) {
        message(
            "You have selected to post an Instant Check|entry for which a check number has not yet|been assigned. "
            "Please assign a check number|before attempting to post this batch.",
            "Instant Check Number Not Assigned", Icon::Information, Button::Ok, 0, true);
        return false;
    }
    if (unnumbered > 1) {
        message("You have selected to post " + std::to_string(unnumbered) + " Instant Check|" +
                    "entries for which check numbers have not yet" + "been assigned. Please assign check numbers.",
                "Instant Check Numbers Not Assigned", Icon::Information, Button::Ok, 0, true);
        return false;
    }
    // No is listed first here, unlike in the unbalanced question, so going on is answer 2.
    // Changing the button order means changing the number compared.
    if (unprinted == 1)
        return message(
                   "You have selected to post an Instant Check entry |for which the check has not yet been printed.|"
                   "Are you sure you wish to proceed?",
                   "Confirm Posting Un-Printed Check", Icon::Question, "&No|&Yes", 1, true) == 2;
    if (unprinted > 1)
        return message("You have selected to post " + std::to_string(unprinted) + " Instant Check entries|" +
                           "for which checks have not yet been printed.|Are you sure you wish to proceed?",
                       "Confirm Posting Un-Printed Checks", Icon::Question, "&No|&Yes", 1, true) == 2;
    return true;
}

// An entry someone has open in a form is not posted; told before any question about the entries.
// The posting itself checks again in its unit of work.
bool noEntryOpenInForms(const std::vector<uint16_t>& batches) {
    // The entries of all the batches are gathered first, so the open-form check sees them together
    // in a single call.
    std::vector<GLTRANSGROUPRecord> entries;
    for (uint16_t batch : batches)
        for (GLTRANSGROUPRecord& e : entriesOfBatch(batch)) entries.push_back(std::move(e));
    return noneOpenInForms(entries, "Close the form, then post again. Nothing was posted.");
}

// Called only once the lock is held, so a posting that was refused leaves no notice.
void noticeToOtherWorkstations(const std::string& companyId) {
    IniFile(std::filesystem::path(controlFolder()) / "NetNotify.ini").write(companyId, "Posting Alert", "0");
}

// The copies live in the installation's "backups" folder, one folder per company; the company's
// settings section may name how many are kept ("BackupsKept").
void backUpBeforePosting(const std::string& companyId) {
    int keep = kBackupsKeptByDefault;
    if (SettingsManager* settings = qrvgl::settingsManagerInForce()) {
        const std::string kept = settings->Fetch("Company " + companyId, "BackupsKept");
        // Only the first character is tested, and the number is read up to the first non-digit:
        // "25 copies" keeps 25, "0" is raised to 1, and "-3" falls back to the default of 10.
        if (!kept.empty() && std::isdigit(static_cast<unsigned char>(kept[0]))) keep = std::max(1, std::stoi(kept));
    }
    const std::filesystem::path home = std::filesystem::path(controlFolder()).parent_path();
    const std::filesystem::path backups = ownFolder(home, OwnFolder::Backups) / companyId;
    // The company id becomes part of the path, so the resulting folder is checked against the
    // installation's folder before anything is copied there. A folder leading outside is reported
    // and no backup is made.
    if (std::optional<std::string> outside = folderLeadingOutside(backups, home)) {
        Result::failed(*outside).report("Backup Before Posting");
        return;
    }
    std::filesystem::path made;
    // The outcome is reported here and not returned, so the caller goes on to post whatever the
    // backup's result.
    prePostBackup(backups, keep, made).report("Backup Before Posting");
}

// Only exactly 1 takes the singular: 1 gives "1 entry", 0 gives "0 entries".
std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What a posting did, so the user need not look the batches up to know it happened.
void sayWhatWasPosted(size_t batches, const PostingOutcome& outcome) {
    // Tested before the entry count, since without batches there are no entries either and the
    // user needs to be told to tag, not that the batches are empty.
    if (batches == 0) {
        message("No batch is tagged for posting.|Tag the batches to post, then press Post Tagged Batches.",
                "Nothing To Post", Icon::Information);
        return;
    }
    if (outcome.entries == 0) {
        message("The tagged " + std::string(batches == 1 ? "batch holds" : "batches hold") +
                    " no entries: nothing was posted.",
                "Nothing To Post", Icon::Information);
        return;
    }
    // Two batches with one entry of four lines read "Posted 2 batches: 1 entry, 4 lines."
    std::string text = "Posted " + counted(static_cast<int>(batches), "batch", "batches") + ": " +
                       counted(outcome.entries, "entry", "entries") + ", " + counted(outcome.lines, "line", "lines") +
                       ".";
    // A first journal of 0 leaves the journal sentence out. First and last both 12 give "Journal
    // number 12."; 12 and 15 give "Journal numbers 12 to 15."
    if (outcome.firstJournal != 0)
        text += outcome.firstJournal == outcome.lastJournal
                    ? "|Journal number " + std::to_string(outcome.firstJournal) + "."
                    : "|Journal numbers " + std::to_string(outcome.firstJournal) + " to " +
                          std::to_string(outcome.lastJournal) + ".";
    message(text, "Posting Complete", Icon::Information);
}

}  // namespace

bool PostTaggedBatches(const std::function<bool()>& tagWhenNoneIs) {
    const USERFILERecord user = currentUser();
    if (!user.MayPostGL) {
        message("This user is not allowed to post General Ledger Transactions.", "Access Denied", Icon::Exclamation,
                Button::Ok, 0, true);
        return false;
    }
    // The callback runs only when nothing is tagged. Without a callback the posting goes on with
    // an empty list, which passes the checks on entries.
    if (taggedBatches().empty() && tagWhenNoneIs && !tagWhenNoneIs()) return false;
    // Read after the callback, so a batch it has just tagged is included.
    const std::vector<uint16_t> batches = taggedBatches();
    // What a station that ended left half-typed goes first; should that fail, posting refuses it.
    (void)removeEntriesLeftUnfinished();
    if (!noEntryOpenInForms(batches)) return false;
    bool acceptUnbalanced = false;
    if (!balanceAllowsPosting(batches, user, acceptUnbalanced)) return false;
    if (!instantChecksAllowPosting(batches)) return false;

    const std::string companyId = clip(COMPANYID.get().str());
    PostingLock lock(clip(USERID.get().str()), companyId);
    if (!lock.held()) {
        message(lock.refusal(), lock.title(), Icon::Information);
        return false;
    }
    noticeToOtherWorkstations(companyId);
    // A failure to show the posting activity is told to the user but does not stop the posting.
    if (Result shown = lock.showPosting(); shown.failed()) message(shown.text());
    if (user.BackupBeforePosting) backUpBeforePosting(companyId);

    PostingOutcome outcome = postBatches({batches, clip(USERID.get().str()), acceptUnbalanced});
    if (!outcome.posted) outcome.failure.report();
    // Released whether or not the posting succeeded, and before the closing message, so the lock
    // is not held while that message waits for the user.
    if (Result released = lock.release(); released.failed()) message(released.text());
    if (outcome.posted) sayWhatWasPosted(batches.size(), outcome);
    return outcome.posted;
}

}  // namespace qrv
