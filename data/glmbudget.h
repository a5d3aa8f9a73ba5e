#pragma once
// The account budget file, opened by the budget reports for its record count.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLMBUDGET (prefix GLMB): Only its record count is used.
#define QRV_GLMBUDGET_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, -1, uint32_t) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID")
struct GLMBUDGETRecord {
    QRV_RECORD_MEMBERS(QRV_GLMBUDGET_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLMBUDGETRecord GLMB;

}  // namespace qrv
