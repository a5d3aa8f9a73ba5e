#pragma once
// A projection as a whole: its header, month rows, sales items, expense lines, discretionary items
// and notes, read together or removed together (one unit of work).

#include <cstdint>
#include <optional>
#include <vector>

#include "data/glprojection.h"
#include "runtime/records/local_record.h"
#include "runtime/values/result.h"
#include "suite/records/limits.h"
#include "suite/records/notes.h"

namespace qrv {

inline constexpr const char* kProjectionNotesEntity = "GLLimits";

struct ProjectionRows {
    std::optional<GLLIMITSRecord> header;  // none: the projection was not on file
    std::vector<GLPMONTHRecord> months;
    std::vector<GLPSALESRecord> sales;
    std::vector<GLPEXPRecord> expenses;
    std::vector<GLPDISCRecord> discretionary;
    std::vector<NOTESRecord> notes;
};

// One kind of the projection's rows (months, sales, expenses, discretionary items), in key order.
template <class R>
std::vector<R> projectionRowsOf(uint32_t projection) {
    std::vector<R> rows;
    LocalRecord<R> row;
    row.rec.LIMITID = projection;
    row.file().setAt("KEYLIMITID");
    while (row.file().tryNext() == 0 && row.rec.LIMITID == projection) rows.push_back(row.rec);
    return rows;
}

ProjectionRows readProjectionRows(uint32_t projection);

// The header (found by its identifier) and every row of the projection, as one unit of work; a
// failure is the caller's to show.
Result deleteProjection(uint32_t projection);

}  // namespace qrv
