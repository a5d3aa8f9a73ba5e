#pragma once
// Records of the equipment module.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// EQHEADER (prefix EQH): Equipment and fixed assets.
struct EQHEADERRecord {
    uint32_t RECORDID = 0;
    qrv::Str<10> EQUIPMENTID;
    qrv::Str<40> DESCRIPTION;
    uint8_t Active = 0;
    qrv::Str<10> InternalIncomeAccount;
    qrv::Str<10> RentalIncomeAccount;
    uint8_t DepreciationMethod = 0;
    qrv::Str<11> ChargeType;
    qrv::Str<10> ChargeAccount;
    qrv::Str<10> ChargeCategory;
    qrv::Str<10> AssetAccount;
    qrv::Str<30> CLASSCODE;
    qrv::Date PURCHASEDATE;
    qrv::Dec<15, 2> PURCHASEVALUE;
    qrv::Date SALEDATE;
    qrv::Dec<15, 2> SALEVALUE;
    qrv::Dec<15, 2> SALVAGEVALUE;
    uint16_t DEPRECIATIONYEARS = 0;
    qrv::Str<20> UD1DEPRECIATIONDESC;
    qrv::Str<20> UD2DepreciationDesc;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local EQHEADERRecord EQH;

// EQCOST (prefix EQC): Cost categories of a piece of equipment.
struct EQCOSTRecord {
    qrv::Str<10> EquipmentID;
    qrv::Str<10> CostCategory;
    qrv::Str<5> Unit;
    qrv::Str<12> AccountNumber;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local EQCOSTRecord EQC;

// EQCODE (prefix EQD): Equipment cost category codes.
struct EQCODERecord {
    qrv::Str<10> CategoryID;
    qrv::Str<30> Description;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local EQCODERecord EQD;

// EQLIMITS (prefix EQLM): The equipment module's limit file, holding the fixed asset report's formats.
struct EQLIMITSRecord {
    uint32_t LimitID = 0;
    qrv::Str<10> USERID;
    qrv::Str<30> REPORT;
    qrv::Str<40> ReportTitle;
    qrv::Date MODIFYDATE;
    uint8_t SELECTEDFP = 0;
    uint8_t SELECTEDDATES = 0;
    qrv::Date DATEFROM;
    uint8_t SELECTEDEQUIPMENT = 0;
    qrv::Str<10> EquipmentFrom;
    qrv::Str<10> EquipmentTo;
    uint8_t SELECTEDCLASS = 0;
    qrv::Str<30> ClassFrom;
    qrv::Str<30> ClassTo;
    uint8_t INCLUDEINACTIVE = 0;
    uint8_t SKIPEQUIPMENT = 0;
    qrv::Str<1> REPORTFORMAT;
    qrv::Str<1> ORIENTATION;
    uint8_t LOCKED = 0;
    uint8_t COLORBARS = 0;
    int32_t BarColor = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local EQLIMITSRecord EQLM;

}  // namespace qrv
