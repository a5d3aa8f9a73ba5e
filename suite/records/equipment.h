#pragma once
// Records of the equipment module.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// EQHEADER (prefix EQH): Equipment and fixed assets.
#define QRV_EQHEADER_RECORD(FIELD, KEY) \
    FIELD(RECORDID, 1, 0, uint32_t) \
    FIELD(EQUIPMENTID, 2, 4, Str<10>) \
    FIELD(DESCRIPTION, 3, 14, Str<40>) \
    FIELD(Active, 4, 240, uint8_t) \
    FIELD(InternalIncomeAccount, 5, 497, Str<10>) \
    FIELD(RentalIncomeAccount, 6, 563, Str<10>) \
    FIELD(DepreciationMethod, 7, -1, uint8_t) \
    FIELD(ChargeType, 8, -1, Str<11>) \
    FIELD(ChargeAccount, 9, -1, Str<10>) \
    FIELD(ChargeCategory, 10, -1, Str<10>) \
    FIELD(AssetAccount, 11, -1, Str<10>) \
    FIELD(CLASSCODE, 12, -1, Str<30>) \
    FIELD(PURCHASEDATE, 13, -1, qrv::Date) \
    FIELD(PURCHASEVALUE, 14, -1, Dec<15, 2>) \
    FIELD(SALEDATE, 15, -1, qrv::Date) \
    FIELD(SALEVALUE, 16, -1, Dec<15, 2>) \
    FIELD(SALVAGEVALUE, 17, -1, Dec<15, 2>) \
    FIELD(DEPRECIATIONYEARS, 18, -1, uint16_t) \
    FIELD(UD1DEPRECIATIONDESC, 19, -1, Str<20>) \
    FIELD(UD2DepreciationDesc, 20, -1, Str<20>) \
    KEY("KEYEQUIPMENTID", Key::Unique, "EQUIPMENTID") \
    KEY("KEYRECORDID", Key::Unique | Key::AutoNumber, "RECORDID")
struct EQHEADERRecord {
    QRV_RECORD_MEMBERS(QRV_EQHEADER_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local EQHEADERRecord EQH;

// EQCOST (prefix EQC): Cost categories of an equipment item.
#define QRV_EQCOST_RECORD(FIELD, KEY) \
    FIELD(EquipmentID, 1, 4, Str<10>) \
    FIELD(CostCategory, 2, 14, Str<10>) \
    FIELD(Unit, 3, 92, Str<5>) \
    FIELD(AccountNumber, 4, 109, Str<12>) \
    KEY("KEYRECORDID", Key::Unique, "EquipmentID", "CostCategory")
struct EQCOSTRecord {
    QRV_RECORD_MEMBERS(QRV_EQCOST_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local EQCOSTRecord EQC;

// EQCODE (prefix EQD): Equipment cost category codes.
#define QRV_EQCODE_RECORD(FIELD, KEY) \
    FIELD(CategoryID, 1, 4, Str<10>) \
    FIELD(Description, 2, 14, Str<30>) \
    KEY("KEYCATEGORYID", Key::Unique, "CategoryID")
struct EQCODERecord {
    QRV_RECORD_MEMBERS(QRV_EQCODE_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local EQCODERecord EQD;

// EQLIMITS (prefix EQLM): The equipment module's limit file, holding the fixed asset report's formats.
#define QRV_EQLIMITS_RECORD(FIELD, KEY) \
    FIELD(LimitID, 1, -1, uint32_t) \
    FIELD(USERID, 2, -1, Str<10>) \
    FIELD(REPORT, 3, -1, Str<30>) \
    FIELD(ReportTitle, 4, -1, Str<40>) \
    FIELD(MODIFYDATE, 5, -1, qrv::Date) \
    FIELD(SELECTEDFP, 6, -1, uint8_t) \
    FIELD(SELECTEDDATES, 7, -1, uint8_t) \
    FIELD(DATEFROM, 8, -1, qrv::Date) \
    FIELD(SELECTEDEQUIPMENT, 9, -1, uint8_t) \
    FIELD(EquipmentFrom, 10, -1, Str<10>) \
    FIELD(EquipmentTo, 11, -1, Str<10>) \
    FIELD(SELECTEDCLASS, 12, -1, uint8_t) \
    FIELD(ClassFrom, 13, -1, Str<30>) \
    FIELD(ClassTo, 14, -1, Str<30>) \
    FIELD(INCLUDEINACTIVE, 15, -1, uint8_t) \
    FIELD(SKIPEQUIPMENT, 16, -1, uint8_t) \
    FIELD(REPORTFORMAT, 17, -1, Str<1>) \
    FIELD(ORIENTATION, 18, -1, Str<1>) \
    FIELD(LOCKED, 19, -1, uint8_t) \
    FIELD(COLORBARS, 20, -1, uint8_t) \
    FIELD(BarColor, 21, -1, int32_t) \
    KEY("KEYLIMITID", Key::Unique | Key::AutoNumber, "LimitID") \
    KEY("KEYREPORT", Key::None, "REPORT", "ReportTitle")
struct EQLIMITSRecord {
    QRV_RECORD_MEMBERS(QRV_EQLIMITS_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local EQLIMITSRecord EQLM;

}  // namespace qrv
