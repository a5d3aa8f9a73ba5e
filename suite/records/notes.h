#pragma once
// Free notes and attached files of any record.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// NOTES (prefix NOTE): A free note attached to a record by entity code and record identifier.
#define QRV_NOTES_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(FILENAME, 2, -1, Str<10>) \
    FIELD(ENTITYID, 3, -1, Str<20>) \
    FIELD(Date, 4, -1, qrv::Date) \
    FIELD(HEADING, 5, -1, Str<40>) \
    FIELD(UserID, 6, 94, Str<3>) \
    FIELD(NOTE, 7, -1, Str<1000>) \
    FIELD(EquipmentID, 8, -1, Str<10>) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID") \
    KEY("KEYENTITYID", Key::None, "FILENAME", "ENTITYID") \
    KEY("KEYEQUIPMENTID", Key::None, "EquipmentID")
struct NOTESRecord {
    QRV_RECORD_MEMBERS(QRV_NOTES_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local NOTESRecord NOTE;

// IMAGES (prefix IMG): A file attached to a loan or an asset.
#define QRV_IMAGES_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, -1, uint32_t) \
    FIELD(TYPE, 2, -1, Str<15>) \
    FIELD(NUMERICID, 3, -1, uint32_t) \
    FIELD(STRINGID, 4, -1, Str<20>) \
    FIELD(CAPTION, 5, -1, Str<50>) \
    FIELD(IMAGETYPE, 6, -1, Str<10>) \
    FIELD(FILEPATH, 7, -1, Str<250>) \
    FIELD(FILEDATE, 8, -1, qrv::Date) \
    FIELD(FILETIME, 9, -1, qrv::Time) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID") \
    KEY("KEYTYPENUMERICID", Key::None, "TYPE", "NUMERICID") \
    KEY("KEYTYPESTRINGID", Key::None, "TYPE", "STRINGID")
struct IMAGESRecord {
    QRV_RECORD_MEMBERS(QRV_IMAGES_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local IMAGESRecord IMG;

}  // namespace qrv
