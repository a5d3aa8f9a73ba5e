/*
 * Turns a posted journal round into an entry. The posted lines and the posted entry are read
 * first; then, inside one unit of work, the header is filled on a copy of the entry, each line is
 * stored with its side turned, and the totals are worked out from the stored lines. The caller's
 * entry is replaced only after the unit succeeds. The overload taking an entry id wraps the same
 * work in a unit of its own that also fetches and saves the entry.
 */
#include "batches/reversing_entry.h"

#include <optional>
#include <vector>

#include "batches/entry_lines.h"
#include "data/gltrans.h"
#include "ledger/entry_header.h"
#include "ledger/journal_line.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// Walks the file in record order and returns the first match, so a journal without a posted entry
// costs a read of the whole file.
std::optional<GLTGRPPRecord> postedEntryOfJournal(uint32_t journalNo) {
    LocalRecord<GLTGRPPRecord> p;
    p.file().setRecordOrder();
    while (p.file().tryNext() == 0)
        if (p.rec.JournalNo.value() == Decimal(static_cast<int64_t>(journalNo))) return p.rec;
    return std::nullopt;
}

// Positions by the journal key and stops when the number changes; an unknown journal gives an
// empty list.
std::vector<GLTRANSRecord> postedLinesOfJournal(uint32_t journalNo) {
    std::vector<GLTRANSRecord> lines;
    LocalRecord<GLTRANSRecord> l;
    l.rec.JournalNo = static_cast<int64_t>(journalNo);
    l.file().setAt("KEYJOURNALNO");
    while (l.file().tryNext() == 0 && l.rec.JournalNo.value() == Decimal(static_cast<int64_t>(journalNo)))
        lines.push_back(l.rec);
    return lines;
}

// The journal's receipt stays with the journal: a reversal that took it would release the
// original's receipt when it is deleted.
void takeHeaderFromPostedEntry(GLTRANSGROUPRecord& entry, const GLTGRPPRecord& posted) {
    EntryHeader header = entryHeaderOf(entry);
    takeReversedHeader(entryHeaderOf(posted), header);
    (void)putEntryHeader(header, entry);  // the entry's own number is kept
    // Built after the header is written back, because it reads the journal code from the entry:
    // code G/J and journal 1234 give "Reversal of Journal G/J 1234".
    entry.Description = "Reversal of Journal " + entry.JournalID.str() + " " + posted.JournalNo.value().toString();
}

// The fallback when the journal has no posted entry. A line supplies only the period, label, date
// and journal code, so the entry's check details stay as they were. The date is the line's posting
// date, not its transaction date.
void takeHeaderFromPostedLine(GLTRANSGROUPRecord& entry, const GLTRANSRecord& line) {
    entry.FISCALPERIOD = static_cast<uint16_t>(line.FiscalPeriod.value().toLong());
    entry.FPLABEL = line.FiscalPeriodLabel;
    entry.DATE = line.PostingDate;
    entry.JournalID = line.JournalID;
    entry.Description = "Reversal of Journal " + entry.JournalID.str() + " " + line.JournalNo.value().toString();
}

}  // namespace

// Starts from an empty line and copies field by field, so whatever is not named here, such as the
// posted record's own id and journal number, keeps its default. A new field that a reversal must
// carry has to be added here.
JournalLine reversalOf(const GLTRANSRecord& posted, uint16_t entryId, int lineNo, bool instantCheck) {
    const JournalLine was = journalLineOf(posted);
    JournalLine line;
    line.groupId = entryId;
    line.lineNo = lineNo;
    line.accountNumber = was.accountNumber;
    line.fiscalPeriod = was.fiscalPeriod;
    line.fiscalPeriodLabel = was.fiscalPeriodLabel;
    line.journalId = was.journalId;
    line.transDate = was.transDate;
    line.checkNo = was.checkNo;
    line.clearedStatus = "N";
    line.subsidiaryId = was.subsidiaryId;
    line.subsidiaryCode = was.subsidiaryCode;
    line.jobId = was.jobId;
    line.codeTypeGroup = was.codeTypeGroup;
    line.costCode = was.costCode;
    line.costType = was.costType;
    line.costGroup = was.costGroup;
    line.equipmentId = was.equipmentId;
    line.costCategory = was.costCategory;
    line.subsidiaryQuantity = was.subsidiaryQuantity;
    line.subsidiaryUnit = was.subsidiaryUnit;
    line.amount = was.amount;
    line.userId = USERID.get();
    const std::string subsidiary = was.subsidiaryId.str();
    // Any subsidiary other than J or E, a blank one included, is labelled as a general ledger
    // line.
    line.detailType = subsidiary == "J" ? "Job" : subsidiary == "E" ? "Equipment" : "G/L Account";
    // The reference is the posted line's record id, which leads back to the exact line: "Reversal:
    // Journal 1234, Ref 5678".
    line.description = instantCheck ? std::string("Instant Check Reversal")
                                    : "Reversal: Journal " + was.journalNo.value().toString() + ", Ref " +
                                          std::to_string(was.recordId);
    // The amount keeps its sign and only the side changes: a debit of 100.00 becomes a credit of
    // 100.00.
    line.side = was.side == DebitCredit::Credit ? DebitCredit::Debit : DebitCredit::Credit;
    return line;
}

Result addReversalOfJournal(uint32_t journalNo, GLTRANSGROUPRecord& entry, int& linesAdded) {
    linesAdded = 0;
    const std::vector<GLTRANSRecord> posted = postedLinesOfJournal(journalNo);
    const std::optional<GLTGRPPRecord> postedEntry = postedEntryOfJournal(journalNo);
    // Either source is enough. A posted entry without lines still gives a header and adds 0 lines;
    // with no posted entry there is at least one line, which the fallback below relies on.
    if (posted.empty() && !postedEntry)
        return Result::failed("Journal " + std::to_string(journalNo) + " has no posted lines to reverse.");
    // The work is done on this copy, so a failure halfway leaves the caller's entry untouched.
    GLTRANSGROUPRecord reversal = entry;
    int added = 0;
    const Result made =
        UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Reverse").attempt([&] {
            reversal.JOURNALNO = 0;
            reversal.StatusByte = 0;
            reversal.AUTOASSIGNJOURNAL = 1;
            if (postedEntry) takeHeaderFromPostedEntry(reversal, *postedEntry);
            else takeHeaderFromPostedLine(reversal, posted.front());

            LocalRecord<GLTRANSBRecord> line;
            for (const GLTRANSRecord& p : posted) {
                // Cleared for each line, so nothing from the line just inserted, its record number
                // included, carries into the next.
                line.file().clearBuffer();
                const JournalLine turned = reversalOf(p, reversal.GROUPID, added + 1, reversal.INSTANTCHECK == 1);
                if (putJournalLine(turned, line.rec).failed())
                    return Result::failed("Posted line " + std::to_string(p.RecordID) +
                                          " does not fit a journal entry's line.");
                // This inner name hides the line counter only within the if statement; the
                // increment below it is the counter's.
                if (Result added = insertedNumbered(line.file(), "Autoincrementing GLTransB", "Inserting GLTransB");
                    added.failed())
                    return added;
                ++added;
            }
            // Read back from storage after the inserts, so lines the entry already had count in
            // the totals too.
            const EntryTotals totals = entryTotals(groupLines(reversal.GROUPID));
            reversal.DEBITS = totals.debits;
            reversal.CREDITS = totals.credits;
            return Result{};
        });
    if (made.failed()) return made;
    entry = reversal;
    linesAdded = added;
    return made;
}

// The lines and the changed entry belong to one outer unit here, with the form's overload running
// its own unit inside it. Read the line count only after a successful result: a failed fetch
// returns before it is set.
Result addReversalOfJournal(uint32_t journalNo, uint16_t entryId, int& linesAdded) {
    return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Reverse").attempt([&] {
        LocalRecord<GLTRANSGROUPRecord> entry;
        entry.rec.GROUPID = entryId;
        if (Result found = entry.file().fetched("KEYGROUPID", "Getting GLTransGroup"); found.failed()) return found;
        if (Result made = addReversalOfJournal(journalNo, entry.rec, linesAdded); made.failed()) return made;
        return entry.file().updated("Saving GLTransGroup");
    });
}

}  // namespace qrv
