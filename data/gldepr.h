#pragma once
// Monthly depreciation lines of the fixed assets.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// GLDEPR (prefix GLDP): One depreciation line of one asset for one month, built by the equipment
// module.
#define QRV_GLDEPR_RECORD(FIELD, KEY) \
    FIELD(RecordID, 1, 0, uint32_t) \
    FIELD(EquipmentID, 2, 4, Str<10>) \
    FIELD(Date, 3, 14, qrv::Date) \
    FIELD(SLAMOUNT, 5, 21, Dec<15, 2>) \
    FIELD(SLVALUE, 6, 29, Dec<15, 2>) \
    FIELD(DDBAMOUNT, 7, 37, Dec<15, 2>) \
    FIELD(DDBVALUE, 8, 45, Dec<15, 2>) \
    FIELD(SYAMOUNT, 9, 53, Dec<15, 2>) \
    FIELD(SYVALUE, 10, 61, Dec<15, 2>) \
    FIELD(UD1AMOUNT, 11, 69, Dec<15, 2>) \
    FIELD(UD1VALUE, 12, 77, Dec<15, 2>) \
    FIELD(UD2Amount, 13, 85, Dec<15, 2>) \
    FIELD(UD2Value, 14, 93, Dec<15, 2>) \
    FIELD(ACTUALAMOUNT, 15, 101, Dec<15, 2>) \
    FIELD(POSTED, 16, 109, uint8_t) \
    FIELD(FPPOSTED, 17, 110, int16_t) \
    FIELD(FPPOSTEDLABEL, 18, 112, Str<5>) \
    FIELD(BatchLineID, 19, 117, uint32_t) \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RecordID") \
    KEY("KEYEQUIPMENTID", Key::None, "EquipmentID", "Date")
struct GLDEPRRecord {
    QRV_RECORD_MEMBERS(QRV_GLDEPR_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local GLDEPRRecord GLDP;

}  // namespace qrv
