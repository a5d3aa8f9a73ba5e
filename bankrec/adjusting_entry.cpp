#include "bankrec/adjusting_entry.h"

#include "bankrec/file_error_box.h"
#include "bankrec/ofx_values.h"
#include "bankrec/statement_lines.h"
#include "batches/generated_entry.h"
#include "data/glfiscal.h"
#include "data/glrec.h"
#include "data/gltrans.h"
#include "runtime/values/clock.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

const GeneratedEntrySteps kAdjustingSteps{"Autoincrementing GLTransGroup", "Inserting GLTransGroup",
                                          "Autoincrementing GLTransB", "Inserting GLTransB", "Updating GLTransGroup"};

// A period that is not on file gives an empty label and does not stop the entry.
std::string periodLabel(uint16_t period) {
    LocalRecord<GLFISCALRecord> p;
    p.rec.FiscalPeriod = period;
    return p.file().tryFetch("KEYFISCALPERIODDOWN") == 0 ? p.rec.FPLabel.str() : std::string();
}

Result linkStatementLine(uint32_t statementLineId, uint32_t batchLineId, uint32_t postedLineId) {
    LocalRecord<GLRECDETRecord> line;
    line.rec.RECORDID = statementLineId;
    // An entry without a statement line, or whose line is no longer on file, counts as success, so
    // it does not undo the whole unit.
    if (statementLineId == 0 || line.file().tryFetch("KEYRECORDID") != 0) return {};
    // A mark that maps to no known state is left alone, but the two links below are still written.
    if (std::optional<StatementLineState> s = statementLineState(line.rec.Marked))
        line.rec.Marked = static_cast<uint8_t>(afterEvent(*s, StatementLineEvent::BatchLineMade).to);
    line.rec.BatchLineID = batchLineId;
    line.rec.GLTransID = postedLineId;
    return line.file().updated("Saving GLRecDet");
}

}  // namespace

std::optional<uint16_t> createAdjustingEntry(const AdjustingEntryRequest& request, MissingList& missing) {
    GeneratedEntry entry{.batch = request.batch,
                         .period = request.period,
                         .periodLabel = periodLabel(request.period),
                         .date = today(),
                         .journalId = "G/J",
                         .lines = {}};
    std::vector<size_t> tagged;
    for (size_t i = 0; i < missing.size(); ++i) {
        const MissingEntry& e = missing[i];
        if (!e.tagged) continue;
        tagged.push_back(i);
        // An amount of -25.00 credits the reconciled account and debits the offset account with
        // 25.00; +25.00 does the reverse. Zero is treated as money in.
        const bool out = e.amount < Decimal();
        const std::string checkNo = clip(e.checkNo) == kNoCheckNumber ? std::string() : clip(e.checkNo);
        entry.lines.push_back({request.account, out ? DebitCredit::Credit : DebitCredit::Debit, e.amount.abs(), e.date,
                               checkNo, e.name, e.statementLineId});
        entry.lines.push_back({request.offsetAccount, out ? DebitCredit::Debit : DebitCredit::Credit, e.amount.abs(),
                               e.date, std::string(), e.name, 0});
    }
    if (tagged.empty()) return std::nullopt;
    AddedEntry added;
    const Result written =
        UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor(), &GLRECDETRecord::descriptor()},
                   "Insert")
            .attempt([&]() -> Result {
                if (Result r = addGeneratedEntry(entry, kAdjustingSteps, added); r.failed()) return r;
                for (size_t k = 0; k < tagged.size(); ++k) {
                    const MissingEntry& e = missing[tagged[k]];
                    // With two entries tagged there are four line ids, and k = 1 takes lineIds[2],
                    // its line on the reconciled account.
                    if (Result r = linkStatementLine(e.statementLineId, added.lineIds[2 * k], e.postedLineId);
                        r.failed())
                        return r;
                }
                return {};
            });
    if (tellFileError(written).failed()) return std::nullopt;
    for (size_t k = 0; k < tagged.size(); ++k) missing[tagged[k]].batchLineId = added.lineIds[2 * k];
    return added.groupId;
}

}  // namespace qrv
