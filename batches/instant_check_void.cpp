/*
 * Adds to a batch the reversal of a posted instant check the user picks. The picking is finished
 * before the unit of work starts, so no unit is open while the user chooses. Inside the unit an
 * entry number is reserved, the posted lines are turned and inserted under it, and the entry goes
 * in last with the totals of those lines. A failure at one of these steps ends the unit with that
 * result.
 */
#include "batches/instant_check_void.h"

#include <optional>

#include "batches/batch_reference.h"
#include "batches/browse_reversing_entries.h"
#include "batches/entry_lines.h"
#include "batches/entry_values.h"
#include "batches/reversing_entry.h"
#include "data/gltrans.h"
#include "ledger/entry_header.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/call_globals.h"

namespace qrv {

namespace {

// The posted group the user picked in the posting picker's void mode; none when nothing was picked.
std::optional<GLTGRPPRecord> pickPostedCheck() {
    EntryValues& values = entryValues();
    // The picker reads the mode from this thread's shared values. It is put back to 0 right after
    // the call, or the next ordinary use of the picker would still be in void mode.
    values.VoidMode = 1;
    DECIMALVARIABLE.set(Dec<11, 2>(0));
    const uint32_t picked = BrowseReversingEntries(true);
    values.VoidMode = 0;
    DECIMALVARIABLE.set(Dec<11, 2>(0));
    if (picked == 0) return std::nullopt;
    LocalRecord<GLTGRPPRecord> posted;
    posted.rec.GroupID = picked;  // posted entries are numbered past 65535
    if (posted.file().tryFetch("KEYGROUPID") != 0) return std::nullopt;
    return posted.rec;
}

GLTRANSGROUPRecord voidGroupOf(const GLTGRPPRecord& check, uint16_t batchId) {
    EntryHeader header;
    takeReversedHeader(entryHeaderOf(check), header);
    // These fields are set after the reversed header is taken, so they replace what it brought
    // along. A check numbered 1042 gets the description "Void of Check 1042".
    header.batchId = batchIdText(batchId);
    header.instantCheck = check.InstantCheck;
    header.checkNumber = check.CheckNumber;
    header.autoAssignJournal = 1;
    header.description = "Void of Check " + clip(check.CheckNumber.str());
    GLTRANSGROUPRecord g;
    (void)putEntryHeader(header, g);  // a new entry: no number yet
    return g;
}

std::vector<GLTRANSRecord> postedLinesOf(uint32_t postedGroup) {
    // The lines are gathered first, so the caller can write the new ones without a read in
    // progress.
    std::vector<GLTRANSRecord> lines;
    LocalRecord<GLTRANSRecord> t;
    t.rec.GroupID = postedGroup;
    t.file().setAt("KEYGROUPID");
    while (t.file().tryNext() == 0 && t.rec.GroupID == postedGroup) lines.push_back(t.rec);
    return lines;
}

}  // namespace

bool voidInstantCheck(uint16_t batchId) {
    std::optional<GLTGRPPRecord> check = pickPostedCheck();
    if (!check) return false;
    return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Void")
        .run([&]() -> Result {
            LocalRecord<GLTRANSGROUPRecord> group;
            group.rec = voidGroupOf(*check, batchId);
            // The entry's number is held for its lines; the entry is added after them, with their totals.
            if (group.file().tryReserveAutoInc() != 0) return group.file().failure("Autoincrementing GLTransGroup");
            std::vector<JournalLine> added;
            int lineNumber = 0;
            LocalRecord<GLTRANSBRecord> line;
            for (const GLTRANSRecord& posted : postedLinesOf(check->GroupID)) {
                // The record is reused for each line, so what the previous one left is cleared
                // before the new values go in.
                line.file().clearBuffer();
                const JournalLine turned =
                    reversalOf(posted, group.rec.GROUPID, ++lineNumber, group.rec.INSTANTCHECK != 0);
                if (putJournalLine(turned, line.rec).failed())
                    return Result::failed("Posted line " + std::to_string(posted.RecordID) +
                                          " does not fit a journal entry's line.")
                        .withTitle("Instant Check Void");
                if (Result added = insertedNumbered(line.file(), "Autoincrementing GLTransB", "Inserting GLTransB");
                    added.failed())
                    return added;
                // `added` is the list again here; the Result of that name ends with its if
                // statement. The list takes the line as it was stored, so the totals agree with
                // the written lines.
                added.push_back(journalLineOf(line.rec));
            }
            const EntryTotals totals = entryTotals(added);
            group.rec.DEBITS = totals.debits;
            group.rec.CREDITS = totals.credits;
            return group.file().inserted("Inserting GLTransGroup");
        })
        .ok();
}

}  // namespace qrv
