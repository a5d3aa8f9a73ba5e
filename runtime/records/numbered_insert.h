#pragma once
// Adding a record whose step names its numbering apart from its insert (" Autoincrementing GLBal",
// " Inserting GLBal"):
//
//     if (qrv::Result r = qrv::insertedNumbered(b.file(), "Autoincrementing GLBal", "Inserting GLBal"); r.failed())
//         return r;
//
// The record is numbered in the write that adds it (FileManager::insert), so no other station can
// take its number in between, inside a unit of work or outside one; before it, the numbering is tried
// on the buffer alone (a read), so that a number none is left for fails as the numbering step.

#include <string_view>

#include "runtime/records/file_manager.h"
#include "runtime/records/record.h"
#include "runtime/records/sqlite_fields.h"
#include "runtime/values/result.h"

namespace qrv {

inline bool automaticNumberUnset(const FileManager& f) {
    const RecordDesc& desc = f.descriptor();
    for (const KeyDesc& key : desc.keys()) {
        if (!key.autoNumber() || key.parts.empty()) continue;
        const FieldDesc* last = desc.field(key.parts.back().field);
        if (last && valueToDecimal(last->get(f.buffer())).isZero()) return true;
    }
    return false;
}

// The numbering tried on the buffer alone, which it leaves as it was.
inline Result numberingTried(FileManager& f, std::string_view numberingStep) {
    if (!automaticNumberUnset(f)) return {};
    const RowImage unnumbered = f.saveBuffer();
    Result numbered = f.primed(numberingStep);
    f.restoreBuffer(unnumbered);
    return numbered;
}

inline Result insertedNumbered(FileManager& f, std::string_view numberingStep, std::string_view insertStep) {
    if (Result numbered = numberingTried(f, numberingStep); numbered.failed()) return numbered;
    return f.inserted(insertStep);
}

// For a step that tells a numbering that failed and still tries the insert.
inline Result insertedAfterTellingNumbering(FileManager& f, std::string_view numberingStep,
                                            std::string_view insertStep) {
    (void)numberingTried(f, numberingStep).report();
    return f.inserted(insertStep);
}

}  // namespace qrv
