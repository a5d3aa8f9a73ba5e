/*
 * Moves a projection's expense rows to their line items within one unit of work, saving those
 * whose item differs and returning the first failure.
 */
#include "projections/expense_line_items.h"

#include "projections/projection_ledger_reading.h"
#include "projections/projection_rows.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

Result RemapExpenseLineItems(uint32_t projection, const StatementFormat& format) {
    return UnitOfWork({&GLPEXPRecord::descriptor()}, "Save").run([&]() -> Result {
        LocalRecord<GLPEXPRecord> line;
        for (const GLPEXPRecord& read : projectionRowsOf<GLPEXPRecord>(projection)) {
            // The row read serves for its key; the full record is fetched afresh into the buffer
            // that updated then writes.
            line.rec.RECORDID = read.RECORDID;
            if (Result found = line.file().fetched("KEYRECORDID", "Saving GLPExp"); found.failed()) return found;
            const int16_t item = static_cast<int16_t>(lineItemHolding(format, line.rec.Account.str()).value_or(0));
            if (line.rec.GroupID == item) continue;
            line.rec.GroupID = item;
            if (Result saved = line.file().updated("Saving GLPExp"); saved.failed()) return saved;
        }
        return {};
    });
}

}  // namespace qrv
