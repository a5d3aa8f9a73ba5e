#include "importexport/import_batch_writer.h"

#include <vector>

#include "batches/line_subsidiary.h"
#include "data/gltrans.h"
#include "importexport/import_line_side.h"
#include "ledger/batch_entries.h"
#include "ledger/kinds.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/unit_of_work.h"
#include "runtime/text.h"

namespace qrv {

namespace {

constexpr int kMostLinesPerEntry = 99999;  // GLTB:LINENO holds five digits
constexpr int kTotalIntegerDigits = 13;  // GLTG:DEBITS and CREDITS
constexpr const char* kImportTitle = "Import GL Transactions";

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
    rebuildSubsidiaryFields(r);
    const ImportSide side = sideOf(line);
    r.CREDITDEBIT = side.letter();
    r.AMOUNT = side.amount;
    r.SUBSIDIARYQUANTITY = side.quantity;
}

struct PlannedEntry {
    const ImportEntry* entry;
    std::vector<const ImportLine*> lines;
    Decimal debits, credits;
};

// The entries with their lines and totals; a failure when one does not fit.
Result plan(const ImportReading& reading, std::vector<PlannedEntry>& planned) {
    for (const ImportEntry& e : reading.entries) planned.push_back({&e, {}, {}, {}});
    for (const ImportLine& line : reading.lines) {
        if (line.entry >= planned.size()) continue;
        if (std::optional<std::string> refusal = sideRefusal(line))
            return Result::failed("Line " + std::to_string(line.fileLine) + ": " + *refusal +
                                  ".|Nothing was imported.");
        PlannedEntry& p = planned[line.entry];
        p.lines.push_back(&line);
        const ImportSide side = sideOf(line);
        (side.credit ? p.credits : p.debits) += side.amount;
    }
    for (const PlannedEntry& p : planned) {
        const std::string which =
            "The entry of fiscal period " + std::to_string(p.entry->fiscalPeriod) + ", journal " + p.entry->journalId;
        if (p.lines.size() > static_cast<size_t>(kMostLinesPerEntry))
            return Result::failed(which + " would hold " + std::to_string(p.lines.size()) +
                                  " lines; an entry holds at most 99,999.|Nothing was imported.");
        if (p.debits.integerDigits() > kTotalIntegerDigits || p.credits.integerDigits() > kTotalIntegerDigits)
            return Result::failed(which + " would total more than an entry can hold.|Nothing was imported.");
    }
    return {};
}

Result writeEntries(uint16_t batch, const std::vector<PlannedEntry>& planned) {
    LocalRecord<GLTRANSGROUPRecord> group;
    LocalRecord<GLTRANSBRecord> line;
    for (const PlannedEntry& p : planned) {
        if (p.lines.empty()) continue;
        group.file().clearBuffer();
        if (Result id = Result::ofWrite(group.file().tryPrimeAutoInc(), "Autoincrementing GLTransGroup"); id.failed())
            return id;
        group.rec.BATCHID = batchIdText(batch);
        group.rec.FISCALPERIOD = static_cast<uint16_t>(p.entry->fiscalPeriod);
        group.rec.FPLABEL = p.entry->label;
        group.rec.DATE = p.entry->date;
        group.rec.JournalID = p.entry->journalId;
        group.rec.AUTOASSIGNJOURNAL = 1;
        group.rec.DEBITS = p.debits;
        group.rec.CREDITS = p.credits;
        if (Result added = Result::ofWrite(group.file().tryInsert(), "Inserting GLTransGroup"); added.failed())
            return added;
        int number = 0;
        for (const ImportLine* l : p.lines) {
            line.file().clearBuffer();
            fillLine(line.rec, *l, group.rec.GROUPID, ++number);
            if (Result added = Result::ofWrite(line.file().tryInsert(), "Inerting GLTransB"); added.failed())
                return added;
        }
    }
    return {};
}

}  // namespace

Result writeImportBatch(uint16_t batch, const ImportReading& reading) {
    std::vector<PlannedEntry> planned;
    if (Result fits = plan(reading, planned); fits.failed()) return fits.report(kImportTitle);
    return UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Insert").run([&] {
        return writeEntries(batch, planned);
    });
}

}  // namespace qrv
