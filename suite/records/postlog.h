#pragma once
// The audit log of printed and deleted instant checks.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// POSTLOG (prefix PLG): One audit row (314 bytes).
#define QRV_POSTLOG_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(LogType, 2, 4, Str<1>) \
    FIELD(LogText, 3, 5, Str<256>) \
    FIELD(UserID, 4, 261, Str<3>) \
    FIELD(Reserved, 5, 264, int32_t) \
    FIELD(SetupNumber, 6, 268, Dec<7, 2>) \
    FIELD(RegistrationText, 7, 272, Str<20>) \
    FIELD(SetupDate, 8, 292, qrv::Date) \
    FIELD(UserCount, 9, 296, uint8_t) \
    FIELD(LogDate, 10, 297, qrv::Date) \
    FIELD(LogTime, 11, 301, qrv::Time) \
    FIELD(Filler, 12, 305, Str<9>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID")
struct POSTLOGRecord {
    QRV_RECORD_MEMBERS(QRV_POSTLOG_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local POSTLOGRecord PLG;

}  // namespace qrv
