/*
 * Moves the entries of a repeating batch on by one interval, rewriting dates and fiscal periods in
 * place. movesForward decides whether there is anything to do, nextDate computes each new date,
 * and periodFor picks the period from a calendar read once per call. Each entry is saved before
 * its lines, because the lines copy the period and label it ends up with.
 */
#include "ledger/repeating_batch.h"

#include "data/gltrans.h"
#include "ledger/batch_entries.h"
#include "ledger/fiscal_calendar.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"

namespace qrv {

namespace {

constexpr uint8_t kIntervalInDays = 0;
constexpr uint8_t kIntervalInMonths = 1;

// The period an entry dated `day` belongs in: its own while that encloses the day, else the first
// that does; its own when none does.
const FiscalPeriod* periodFor(const FiscalCalendar& calendar, int own, Date day) {
    // The entry's own period is tried first, so where periods overlap the entry stays where it is.
    // The result is null only when the calendar has neither the entry's period nor one that
    // encloses the day.
    const FiscalPeriod* current = calendar.find(own);
    if (current && current->encloses(day)) return current;
    const FiscalPeriod* enclosing = calendar.enclosing(day);
    return enclosing ? enclosing : current;
}

}  // namespace

bool keepsEntries(const GLBATCHRecord& batch) { return batch.REPEATING == 1; }

bool movesForward(const GLBATCHRecord& batch) {
    if (!keepsEntries(batch)) return false;
    if (batch.FREQUENCYTYPE == kIntervalInDays) return !batch.FREQUENCY.value().isZero();
    if (batch.FREQUENCYTYPE == kIntervalInMonths) return batch.FREQUENCY2 != 0;
    return false;
}

Date nextDate(const GLBATCHRecord& batch, Date date) {
    // Zero means no date; adding 14 days to it would turn it into day 14, a real date.
    if (date == 0) return date;
    if (batch.FREQUENCYTYPE == kIntervalInMonths) return addMonths(date, batch.FREQUENCY2);
    // Any type other than months is counted in days here, so callers test movesForward first.
    return Date(date + static_cast<int32_t>(batch.FREQUENCY.value().toLong()));
}

Result moveEntriesForward(const GLBATCHRecord& batch) {
    if (!movesForward(batch)) return {};
    const FiscalCalendar calendar = FiscalCalendar::read();
    LocalRecord<GLTRANSGROUPRecord> group;
    LocalRecord<GLTRANSBRecord> line;
    for (const GLTRANSGROUPRecord& entry : entriesOfBatch(batch.BATCHID)) {
        group.rec.GROUPID = entry.GROUPID;
        // The walk supplies only the identifier; the full record is fetched before it is changed
        // and written back.
        if (Result found = group.file().fetched("KEYGROUPID", "Getting GLTransGroup"); found.failed()) return found;
        group.rec.DATE = nextDate(batch, group.rec.DATE);
        if (const FiscalPeriod* p = periodFor(calendar, group.rec.FISCALPERIOD, group.rec.DATE)) {
            group.rec.FISCALPERIOD = static_cast<uint16_t>(p->number);
            group.rec.FPLABEL = p->label;
        }
        if (Result saved = group.file().updated("Saving GLTransGroup"); saved.failed()) return saved;
        line.rec.GROUPID = entry.GROUPID;
        line.file().setAt("KEYGROUPID");
        // The key order keeps an entry's lines together, so the first line of another group ends
        // the loop.
        while (line.file().tryNext() == 0 && line.rec.GROUPID == entry.GROUPID) {
            line.rec.TRANSDATE = nextDate(batch, line.rec.TRANSDATE);
            // The period comes from the entry even when the line's own date falls in another one,
            // so an entry never spans two periods.
            line.rec.FISCALPERIOD = group.rec.FISCALPERIOD;
            line.rec.FiscalPeriodLabel = group.rec.FPLABEL;
            if (Result saved = line.file().updated("Saving GLTransB"); saved.failed()) return saved;
        }
    }
    return {};
}

}  // namespace qrv
