/*
 * Describes the note and attachment tables to the record runtime, with each description built on
 * first use and shared afterwards. Both tables point at their owner by a type code plus an
 * identifier, and their owner keys are not unique, so one owner can have many notes or files.
 */
#include "suite/data/notes.h"

namespace qrv {

// UserID holds only 3 characters, against 10 in the limit tables, so longer user codes do not fit.
const qrv::RecordDesc& NOTESRecord::descriptor() {
    static const qrv::RecordDesc d("NOTES", "NOTE", qrv::Store::Company,
        {QRV_FIELD(NOTESRecord, RECORDID, 1, -1),
         QRV_FIELD(NOTESRecord, FILENAME, 2, -1),
         QRV_FIELD(NOTESRecord, ENTITYID, 3, -1),
         QRV_FIELD(NOTESRecord, Date, 4, -1),
         QRV_FIELD(NOTESRecord, HEADING, 5, -1),
         QRV_FIELD(NOTESRecord, UserID, 6, 94),
         QRV_FIELD(NOTESRecord, NOTE, 7, -1),
         QRV_FIELD(NOTESRecord, EquipmentID, 8, -1)},
        {{"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYENTITYID", {"FILENAME", "ENTITYID"}},
         {"KEYEQUIPMENTID", {"EquipmentID"}}});
    return d;
}

// An owner is identified by either a number or a string, hence two keys. TYPE comes first in both
// because the same identifier can occur under different types.
const qrv::RecordDesc& IMAGESRecord::descriptor() {
    static const qrv::RecordDesc d("IMAGES", "IMG", qrv::Store::Company,
        {QRV_FIELD(IMAGESRecord, RECORDID, 1, -1),
         QRV_FIELD(IMAGESRecord, TYPE, 2, -1),
         QRV_FIELD(IMAGESRecord, NUMERICID, 3, -1),
         QRV_FIELD(IMAGESRecord, STRINGID, 4, -1),
         QRV_FIELD(IMAGESRecord, CAPTION, 5, -1),
         QRV_FIELD(IMAGESRecord, IMAGETYPE, 6, -1),
         QRV_FIELD(IMAGESRecord, FILEPATH, 7, -1),
         QRV_FIELD(IMAGESRecord, FILEDATE, 8, -1),
         QRV_FIELD(IMAGESRecord, FILETIME, 9, -1)},
        {{"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYTYPENUMERICID", {"TYPE", "NUMERICID"}},
         {"KEYTYPESTRINGID", {"TYPE", "STRINGID"}}});
    return d;
}

}  // namespace qrv
