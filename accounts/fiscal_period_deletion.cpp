/*
 * Decides whether a fiscal period may be deleted and removes unused periods from the highest
 * downwards, along with their notes and balance rows. A period counts as used when a transaction
 * line refers to it. deleteHighestUnusedPeriod takes away at most one period per call and reports
 * which, so repeated calls work down to the first used one.
 */
#include "accounts/fiscal_period_deletion.h"

#include <algorithm>

#include "ledger/balance_rows.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/notes.h"
#include "suite/services/entity_notes.h"

namespace qrv {

namespace {

// GLT:FiscalPeriod holds three digits: no line refers to a higher period.
constexpr int kHighestPeriodOfALine = 999;

}  // namespace

std::vector<const RecordDesc*> periodDeletionFiles() {
    return {&GLFISCALRecord::descriptor(), &NOTESRecord::descriptor(), &GLBALRecord::descriptor()};
}

int highestFiscalPeriod() {
    LocalRecord<GLFISCALRecord> f;
    f.file().set("KEYFISCALPERIODDOWN");
    return f.file().tryNext() == 0 ? f.rec.FiscalPeriod : 0;
}

bool periodHasPostedLines(int period) {
    if (period > kHighestPeriodOfALine) return false;
    LocalRecord<GLTRANSRecord> t;
    t.rec.FiscalPeriod = period;
    return t.file().tryFetch("KEYFISCALPERIOD") == 0;
}

std::optional<std::string_view> periodDeletionRefusal(int period) {
    if (period != highestFiscalPeriod()) return kOnlyHighestPeriodMessage;
    if (periodHasPostedLines(period)) return kPeriodHasPostingsMessage;
    return std::nullopt;
}

std::optional<int> highestPostedPeriodBelow(int period) {
    LocalRecord<GLTRANSRecord> t;
    // Starts just below the period and reads backwards. With lines in periods 3 and 7 and period
    // 10 given, it starts at 9 and finds 7; unusedPeriodsBelow then returns 10 - 1 - 7 = 2, for
    // periods 8 and 9.
    t.rec.FiscalPeriod = std::min(period - 1, kHighestPeriodOfALine);
    t.file().setAt("KEYFISCALPERIOD");
    if (t.file().tryPrevious() != 0) return std::nullopt;
    return static_cast<int>(t.rec.FiscalPeriod.value().toLong());
}

int unusedPeriodsBelow(int period) {
    const std::optional<int> posted = highestPostedPeriodBelow(period);
    // With no posted line below, there is nothing to count from, so the limit itself is returned.
    if (!posted) return kUnusedPeriodsCountLimit;
    return std::min(period - 1 - *posted, kUnusedPeriodsCountLimit);
}

std::string deleteAllUnusedQuestion(int count) {
    return "It has been determined that there are " + std::to_string(count) +
           "|future fiscal periods that have not yet been|used.  Do you wish to delete all these periods|"
           "or just the highlighted period?";
}

Result deletePeriodCompanions(int period) {
    if (Result notes = deleteEntityNotes(kFiscalNotesEntity, std::to_string(period)); notes.failed()) return notes;
    return deleteBalanceRowsOfPeriod(period);
}

Result deleteHighestUnusedPeriod(std::optional<DeletedPeriod>& deleted) {
    deleted.reset();
    LocalRecord<GLFISCALRecord> f;
    f.file().set("KEYFISCALPERIODDOWN");
    // No period left, or a highest one in use, is a success with deleted empty.
    if (f.file().tryNext() != 0 || periodHasPostedLines(f.rec.FiscalPeriod)) return {};
    // Copied because the number and description are needed after the record has gone.
    const DeletedPeriod period{f.rec.FiscalPeriod, clip(f.rec.Description.str())};
    if (Result removed = f.file().deleted("Deleting GLFiscal"); removed.failed()) return removed;
    if (Result companions = deletePeriodCompanions(period.number); companions.failed()) return companions;
    // Set last, so a failure above returns with deleted still empty.
    deleted = period;
    return {};
}

}  // namespace qrv
