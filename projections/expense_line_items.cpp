#include "projections/expense_line_items.h"

#include "projections/projection_ledger_reading.h"
#include "projections/projection_rows.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

Result RemapExpenseLineItems(uint32_t projection, const StatementFormat& format) {
    return UnitOfWork({&GLPEXPRecord::descriptor()}, "Save").run([&]() -> Result {
        LocalRecord<GLPEXPRecord> line;
        for (const GLPEXPRecord& read : projectionRowsOf<GLPEXPRecord>(projection)) {
            line.rec.RECORDID = read.RECORDID;
            if (line.file().tryFetch("KEYRECORDID") != 0) return Result::fileError("Saving GLPExp");
            const int16_t item = static_cast<int16_t>(lineItemHolding(format, line.rec.Account.str()).value_or(0));
            if (line.rec.GroupID == item) continue;
            line.rec.GroupID = item;
            if (line.file().tryUpdate() != 0) return Result::fileError("Saving GLPExp");
        }
        return {};
    });
}

}  // namespace qrv
