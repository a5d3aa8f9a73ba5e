/*
 * Reads everything stored for one projection and deletes it as one unit of work. Both sides cover
 * the same set: the header, four kinds of rows and the notes, which are keyed by the projection's
 * number as text. Deletion takes the rows and notes first and the header last, and the first
 * failure ends it and is returned.
 */
#include "projections/projection_rows.h"

#include <string>

#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"
#include "suite/records/limits.h"
#include "suite/services/entity_notes.h"

namespace qrv {

namespace {

std::string notesKey(uint32_t projection) { return std::to_string(projection); }

template <class R>
Result removeRowsOf(uint32_t projection, std::string_view step) {
    LocalRecord<R> row;
    // Each row found is fetched again by its RECORDID into the local record, because the delete
    // works on the record that file holds.
    for (const R& read : projectionRowsOf<R>(projection)) {
        row.rec.RECORDID = read.RECORDID;
        if (Result found = row.file().fetched("KEYRECORDID", step); found.failed()) return found;
        if (Result removed = row.file().deleted(step); removed.failed()) return removed;
    }
    return {};
}

Result removeAll(uint32_t projection) {
    if (Result r = removeRowsOf<GLPMONTHRecord>(projection, "Deleting GLPMonth"); r.failed()) return r;
    if (Result r = removeRowsOf<GLPSALESRecord>(projection, "Deleting GLPSales"); r.failed()) return r;
    if (Result r = removeRowsOf<GLPEXPRecord>(projection, "Deleting GLPExp"); r.failed()) return r;
    if (Result r = removeRowsOf<GLPDISCRecord>(projection, "Deleting GLPDisc"); r.failed()) return r;
    return deleteEntityNotes(kProjectionNotesEntity, notesKey(projection));
}

// Every file that deleteProjection touches, notes and header included; a new kind of row belongs
// here as well as in removeAll.
std::vector<const RecordDesc*> rowFiles() {
    return {&GLPMONTHRecord::descriptor(), &GLPSALESRecord::descriptor(), &GLPEXPRecord::descriptor(),
            &GLPDISCRecord::descriptor(),  &NOTESRecord::descriptor(),    &GLLIMITSRecord::descriptor()};
}

std::optional<GLLIMITSRecord> storedHeader(uint32_t projection) {
    LocalRecord<GLLIMITSRecord> header;
    header.rec.LimitID = projection;
    // Number 0 gives no header without a lookup.
    if (projection == 0 || header.file().tryFetch("KEYLIMITID") != 0) return std::nullopt;
    return header.rec;
}

}  // namespace

ProjectionRows readProjectionRows(uint32_t projection) {
    return {storedHeader(projection),
            projectionRowsOf<GLPMONTHRecord>(projection),
            projectionRowsOf<GLPSALESRecord>(projection),
            projectionRowsOf<GLPEXPRecord>(projection),
            projectionRowsOf<GLPDISCRecord>(projection),
            entityNotes(kProjectionNotesEntity, notesKey(projection))};
}

Result deleteProjection(uint32_t projection) {
    return UnitOfWork(rowFiles(), "Delete").attempt([&]() -> Result {
        if (Result r = removeAll(projection); r.failed()) return r;
        LocalRecord<GLLIMITSRecord> header;
        header.rec.LimitID = projection;
        // A header that cannot be fetched counts as success, so leftover rows and notes can be
        // removed without one.
        if (header.file().tryFetch("KEYLIMITID") != 0) return Result{};
        return header.file().deleted("Deleting GLLimits");
    });
}

}  // namespace qrv
