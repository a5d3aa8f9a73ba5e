#pragma once
// Batches of unposted journal entries.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLBATCH (prefix GLB): One 76-byte row per unposted batch.
#define QRV_GLBATCH_RECORD(FIELD, KEY) \
    FIELD(BATCHID, 1, 0, uint16_t) \
    FIELD(UserID, 3, 4, Str<10>) \
    FIELD(Description, 4, 14, Str<25>) \
    FIELD(SECURE, 5, 39, uint8_t) /* 0 allow other users, 1 disallow, 2 hide */ \
    FIELD(InUseBy, 6, 40, Str<20>) \
    FIELD(REPEATING, 8, 61, uint8_t) \
    FIELD(FREQUENCY, 9, 62, Dec<3, 0>) \
    FIELD(DATELASTPOSTING, 10, 64, qrv::Date) \
    FIELD(FREQUENCYTYPE, 11, 68, uint8_t) \
    FIELD(FREQUENCY2, 12, 69, uint16_t) \
    FIELD(SortID, 13, 71, uint32_t) \
    FIELD(REINSERT, 14, 75, uint8_t) \
    KEY("KEYBATCHID", Key::Unique | Key::AutoNumber, "BATCHID") \
    KEY("KeySortID", Key::Unique | Key::AutoNumber, "SortID")
struct GLBATCHRecord {
    QRV_RECORD_MEMBERS(QRV_GLBATCH_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLBATCHRecord GLB;

}  // namespace qrv
