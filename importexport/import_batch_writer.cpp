/*
 * Turns the entries and lines of an import reading into GLTRANSGROUP and GLTRANSB records of one
 * batch. plan() first gathers each entry's lines and totals in memory and refuses what does not
 * fit; only then does a unit of work start, in which writeEntries passes the plan to one
 * BatchEntryWriter. An entry goes in before its lines, since they carry its group number. The
 * first failed insert stops the writing and is returned to the unit of work.
 */
#include "importexport/import_batch_writer.h"

#include <limits>
#include <vector>

#include "batches/line_subsidiary.h"
#include "data/gltrans.h"
#include "importexport/import_line_side.h"
#include "ledger/batch_entries.h"
#include "ledger/kinds.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr int kMostLinesPerEntry = 99999;  // GLTB:LINENO holds five digits
constexpr int kTotalIntegerDigits = 13;  // GLTG:DEBITS and CREDITS
constexpr const char* kImportTitle = "Import GL Transactions";

// The job is tested first, so a line naming both a job and equipment is written as a job line and
// its equipment id is not copied.
void fillLine(GLTRANSBRecord& r, const ImportLine& line, uint16_t group, int number) {
    r.GROUPID = group;
    r.AccountNumber = line.glAccount;
    r.FISCALPERIOD = line.fiscalPeriod;
    r.FiscalPeriodLabel = line.fiscalPeriodLabel;
    r.JournalID = line.journalId;
    r.LINENO = number;
    r.TRANSDATE = line.date;
    r.CheckNo = line.checkNumber;
    r.ClearedStatus = "N";
    r.Description = line.description;
    if (!line.jobId.empty()) {
        r.DETAILTYPE = "Job";
        r.JobID = line.jobId;
        r.CodeTypeGroup = line.costCode;
        r.SUBSIDIARYUNIT = line.unit;
    } else if (!line.equipmentId.empty()) {
        r.DETAILTYPE = "Equipment";
        r.EquipmentID = line.equipmentId;
        r.CostCategory = line.category;
        r.SUBSIDIARYUNIT = line.unit;
    } else {
        r.DETAILTYPE = "G/L Account";
    }
    // This call is given nothing but the record, so the detail type and the ids must be set by
    // now.
    rebuildSubsidiaryFields(r);
    const ImportSide side = sideOf(line);
    r.CREDITDEBIT = side.letter();
    r.AMOUNT = side.amount;
    r.SUBSIDIARYQUANTITY = side.quantity;
}

// Whether an entry of these lines and totals fits its fields; the failure names it.
Result entryFits(const ImportEntry& entry, size_t lines, const Decimal& debits, const Decimal& credits) {
    const std::string which =
        "The entry of fiscal period " + std::to_string(entry.fiscalPeriod) + ", journal " + entry.journalId;
    // 99,999 lines pass, 100,000 fail.
    if (lines > static_cast<size_t>(kMostLinesPerEntry))
        return Result::failed(which + " would hold " + std::to_string(lines) +
                              " lines; an entry holds at most 99,999.|Nothing was imported.");
    // A total of 9,999,999,999,999.99 has 13 digits before the point and passes;
    // 10,000,000,000,000.00 has 14 and fails.
    if (debits.integerDigits() > kTotalIntegerDigits || credits.integerDigits() > kTotalIntegerDigits)
        return Result::failed(which + " would total more than an entry can hold.|Nothing was imported.");
    return {};
}

// Adds entries and their lines to the batch, inside the caller's unit of work. The lines are
// numbered here after the first: the unit holds the database for writing from that first insert
// on, so no other station can number a line meanwhile, and the record layer need not look for the
// highest number again for every line.
class BatchEntryWriter {
public:
    explicit BatchEntryWriter(uint16_t batch) : batch_(batch) {}

    Result addEntry(const ImportEntry& e, const Decimal& debits, const Decimal& credits, uint16_t& groupId) {
        // One buffer serves all entries in turn, so it is emptied first; a field not set below
        // would otherwise keep the previous entry's value.
        group_.file().clearBuffer();
        if (Result id = group_.file().primed("Autoincrementing GLTransGroup"); id.failed()) return id;
        group_.rec.BATCHID = batchIdText(batch_);
        group_.rec.FISCALPERIOD = static_cast<uint16_t>(e.fiscalPeriod);
        group_.rec.FPLABEL = e.label;
        group_.rec.DATE = e.date;
        group_.rec.JournalID = e.journalId;
        group_.rec.AUTOASSIGNJOURNAL = 1;
        group_.rec.DEBITS = debits;
        group_.rec.CREDITS = credits;
        if (Result added = group_.file().inserted("Inserting GLTransGroup"); added.failed()) return added;
        // Read after the insert, so that the lines get the number the entry was stored under.
        groupId = group_.rec.GROUPID;
        return {};
    }

    Result addLine(const ImportLine& l, uint16_t groupId, int number) {
        line_.file().clearBuffer();
        fillLine(line_.rec, l, groupId, number);
        line_.rec.RECORDID = nextRecordId_;  // 0: the record layer numbers it
        if (Result added = insertedNumbered(line_.file(), "Autoincrementing GLTransB", "Inerting GLTransB");
            added.failed())
            return added;
        const uint32_t id = line_.rec.RECORDID;
        // If the first line was stored as 500, the next is offered 501. Past the largest uint32_t
        // this goes back to 0, which hands the numbering to the record layer again.
        nextRecordId_ = id < std::numeric_limits<uint32_t>::max() ? id + 1 : 0;
        return {};
    }

private:
    uint16_t batch_;
    LocalRecord<GLTRANSGROUPRecord> group_;
    LocalRecord<GLTRANSBRecord> line_;
    uint32_t nextRecordId_ = 0;
};

// Points into the ImportReading and owns none of it, so the reading must stay alive and unchanged
// until the entries are written.
struct PlannedEntry {
    const ImportEntry* entry;
    std::vector<const ImportLine*> lines;
    Decimal debits, credits;
};

// The entries with their lines and totals; a failure when one does not fit.
Result plan(const ImportReading& reading, std::vector<PlannedEntry>& planned) {
    // One plan per entry in the same order, so planned[i] belongs to reading.entries[i] and a
    // line's entry index works on both.
    for (const ImportEntry& e : reading.entries) planned.push_back({&e, {}, {}, {}});
    for (const ImportLine& line : reading.lines) {
        // A line whose index names no entry is left out of the lines and of the totals.
        if (line.entry >= planned.size()) continue;
        PlannedEntry& p = planned[line.entry];
        p.lines.push_back(&line);
        const ImportSide side = sideOf(line);
        (side.credit ? p.credits : p.debits) += side.amount;
    }
    // The totals are complete only after the loop above, and all entries are checked before one is
    // written.
    for (const PlannedEntry& p : planned)
        if (Result fits = entryFits(*p.entry, p.lines.size(), p.debits, p.credits); fits.failed()) return fits;
    return {};
}

Result writeEntries(uint16_t batch, const std::vector<PlannedEntry>& planned) {
    BatchEntryWriter writer(batch);
    for (const PlannedEntry& p : planned) {
        // An entry that no line belongs to leaves no record in the batch.
        if (p.lines.empty()) continue;
        uint16_t groupId = 0;
        if (Result added = writer.addEntry(*p.entry, p.debits, p.credits, groupId); added.failed()) return added;
        // Starts again for each entry; the increment before use gives its first line number 1.
        int number = 0;
        for (const ImportLine* l : p.lines)
            if (Result added = writer.addLine(*l, groupId, ++number); added.failed()) return added;
    }
    return {};
}

}  // namespace

Result writeImportBatch(uint16_t batch, const ImportReading& reading) {
    std::vector<PlannedEntry> planned;
    // A plan that does not fit is reported here, before a unit of work exists.
    if (Result fits = plan(reading, planned); fits.failed()) return fits.report(kImportTitle);
    return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Insert").run([&] {
        return writeEntries(batch, planned);
    });
}

}  // namespace qrv
