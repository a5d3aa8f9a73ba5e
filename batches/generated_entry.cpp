/*
 * Writes an entry and its lines from a GeneratedEntry and reports the numbers they were given. The
 * entry goes in first, because its lines carry its number. The totals are stored with it or, when
 * steps.writeTotals has a text, by an update after the last line. The first write that fails ends
 * the work and is returned.
 */
#include "batches/generated_entry.h"

#include "data/gltrans.h"
#include "ledger/batch_entries.h"
#include "ledger/entry_totals.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

Result addGeneratedEntry(const GeneratedEntry& entry, const GeneratedEntrySteps& steps, AddedEntry& added) {
    std::vector<JournalLine> sides;
    for (const GeneratedLine& l : entry.lines) {
        JournalLine j;
        j.side = l.side;
        j.amount = l.amount;
        sides.push_back(j);
    }
    const EntryTotals totals = entryTotals(sides);
    LocalRecord<GLTRANSGROUPRecord> group;
    group.rec.BATCHID = batchIdText(entry.batch);
    group.rec.FISCALPERIOD = entry.period;
    group.rec.FPLABEL = entry.periodLabel;
    group.rec.DATE = entry.date;
    group.rec.JournalID = entry.journalId;
    group.rec.AUTOASSIGNJOURNAL = 1;
    group.rec.AutoDepreciation = entry.autoDepreciation ? 1 : 0;
    if (steps.writeTotals.empty()) {
        group.rec.DEBITS = totals.debits;
        group.rec.CREDITS = totals.credits;
    }
    if (Result written = insertedNumbered(group.file(), steps.numberEntry, steps.addEntry); written.failed())
        return written;
    // Filled in as the writes go: after a failed line it already holds the entry's number and the
    // ids of the earlier lines, so it counts only when the result is a success.
    added.groupId = group.rec.GROUPID;
    added.lineIds.clear();
    LocalRecord<GLTRANSBRecord> line;
    int lineNumber = 0;
    for (const GeneratedLine& l : entry.lines) {
        // One record serves all the lines; without clearing it, the equipment fields of one line
        // would carry over to the next.
        line.file().clearBuffer();
        line.rec.GROUPID = group.rec.GROUPID;
        line.rec.AccountNumber = l.account;
        line.rec.FISCALPERIOD = entry.period;
        line.rec.FiscalPeriodLabel = entry.periodLabel;
        line.rec.JournalID = entry.journalId;
        line.rec.LINENO = ++lineNumber;
        line.rec.TRANSDATE = l.date != 0 ? l.date : entry.date;
        line.rec.CheckNo = l.checkNo;
        line.rec.ClearedStatus = "N";
        line.rec.DETAILTYPE = "G/L Account";
        line.rec.Description = l.description;
        line.rec.CREDITDEBIT = std::string(letterOf(l.side));
        line.rec.AMOUNT = l.amount;
        line.rec.GLRecDetID = l.statementLineId;
        line.rec.UserID = entry.userId;
        if (!l.equipmentId.empty()) {
            line.rec.DETAILTYPE = "Equipment";
            line.rec.SubsidiaryID = "E";
            // The equipment id is padded to ten characters so that the category starts at a fixed
            // place: "EX12" is followed by six blanks and then the category.
            line.rec.SUBSIDIARYCODE = padTo(l.equipmentId, 10) + l.costCategory;
            line.rec.EquipmentID = l.equipmentId;
            line.rec.CostCategory = l.costCategory;
        }
        if (Result written = insertedNumbered(line.file(), steps.numberLine, steps.addLine); written.failed())
            return written;
        added.lineIds.push_back(line.rec.RECORDID);
    }
    if (steps.writeTotals.empty()) return {};
    // `group` still holds the inserted entry, since the lines were written through a record of
    // their own.
    group.rec.DEBITS = totals.debits;
    group.rec.CREDITS = totals.credits;
    return group.file().updated(steps.writeTotals);
}

}  // namespace qrv
