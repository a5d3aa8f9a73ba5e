/*
 * Tells the record runtime how four equipment tables are laid out: table name, prefix, store,
 * field positions, byte offsets and keys. Each descriptor() builds its description on the first
 * call and returns the same constant object from then on. That object is shared by all threads,
 * while the record buffers it describes are thread-local, so nothing that belongs to a single
 * current record may be kept in it.
 */
#include "suite/data/equipment.h"

namespace qrv {

// The number after each member is its position in the field list, and the last number is its byte
// offset, with -1 where the offset is not known. EQUIPMENTID starts at 4 and is 10 wide, so
// DESCRIPTION starts at 14 and ends at 53. Active is at 240, which leaves bytes 54 to 239 without
// a declared field, so an offset cannot be derived from the preceding entry alone.
const qrv::RecordDesc& EQHEADERRecord::descriptor() {
    static const qrv::RecordDesc d("EQHEADER", "EQH", qrv::Store::Company,
        {QRV_FIELD(EQHEADERRecord, RECORDID, 1, 0),
         QRV_FIELD(EQHEADERRecord, EQUIPMENTID, 2, 4),
         QRV_FIELD(EQHEADERRecord, DESCRIPTION, 3, 14),
         QRV_FIELD(EQHEADERRecord, Active, 4, 240),
         QRV_FIELD(EQHEADERRecord, InternalIncomeAccount, 5, 497),
         QRV_FIELD(EQHEADERRecord, RentalIncomeAccount, 6, 563),
         QRV_FIELD(EQHEADERRecord, DepreciationMethod, 7, -1),
         QRV_FIELD(EQHEADERRecord, ChargeType, 8, -1),
         QRV_FIELD(EQHEADERRecord, ChargeAccount, 9, -1),
         QRV_FIELD(EQHEADERRecord, ChargeCategory, 10, -1),
         QRV_FIELD(EQHEADERRecord, AssetAccount, 11, -1),
         QRV_FIELD(EQHEADERRecord, CLASSCODE, 12, -1),
         QRV_FIELD(EQHEADERRecord, PURCHASEDATE, 13, -1),
         QRV_FIELD(EQHEADERRecord, PURCHASEVALUE, 14, -1),
         QRV_FIELD(EQHEADERRecord, SALEDATE, 15, -1),
         QRV_FIELD(EQHEADERRecord, SALEVALUE, 16, -1),
         QRV_FIELD(EQHEADERRecord, SALVAGEVALUE, 17, -1),
         QRV_FIELD(EQHEADERRecord, DEPRECIATIONYEARS, 18, -1),
         QRV_FIELD(EQHEADERRecord, UD1DEPRECIATIONDESC, 19, -1),
         QRV_FIELD(EQHEADERRecord, UD2DepreciationDesc, 20, -1)},
        {{"KEYEQUIPMENTID", {"EQUIPMENTID"}, qrv::Key::Unique},
         {"KEYRECORDID", {"RECORDID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

// KEYRECORDID is built from equipment and cost category together, not from a record number. One
// category can therefore occur under many pieces of equipment, but once under each.
const qrv::RecordDesc& EQCOSTRecord::descriptor() {
    static const qrv::RecordDesc d("EQCOST", "EQC", qrv::Store::Company,
        {QRV_FIELD(EQCOSTRecord, EquipmentID, 1, 4),
         QRV_FIELD(EQCOSTRecord, CostCategory, 2, 14),
         QRV_FIELD(EQCOSTRecord, Unit, 3, 92),
         QRV_FIELD(EQCOSTRecord, AccountNumber, 4, 109)},
        {{"KEYRECORDID", {"EquipmentID", "CostCategory"}, qrv::Key::Unique}});
    return d;
}

const qrv::RecordDesc& EQCODERecord::descriptor() {
    static const qrv::RecordDesc d("EQCODE", "EQD", qrv::Store::Company,
        {QRV_FIELD(EQCODERecord, CategoryID, 1, 4),
         QRV_FIELD(EQCODERecord, Description, 2, 14)},
        {{"KEYCATEGORYID", {"CategoryID"}, qrv::Key::Unique}});
    return d;
}

// KEYREPORT carries no Unique flag, so two sets may share a report and title; LimitID is what
// tells them apart.
const qrv::RecordDesc& EQLIMITSRecord::descriptor() {
    static const qrv::RecordDesc d("EQLIMITS", "EQLM", qrv::Store::Company,
        {QRV_FIELD(EQLIMITSRecord, LimitID, 1, -1),
         QRV_FIELD(EQLIMITSRecord, USERID, 2, -1),
         QRV_FIELD(EQLIMITSRecord, REPORT, 3, -1),
         QRV_FIELD(EQLIMITSRecord, ReportTitle, 4, -1),
         QRV_FIELD(EQLIMITSRecord, MODIFYDATE, 5, -1),
         QRV_FIELD(EQLIMITSRecord, SELECTEDFP, 6, -1),
         QRV_FIELD(EQLIMITSRecord, SELECTEDDATES, 7, -1),
         QRV_FIELD(EQLIMITSRecord, DATEFROM, 8, -1),
         QRV_FIELD(EQLIMITSRecord, SELECTEDEQUIPMENT, 9, -1),
         QRV_FIELD(EQLIMITSRecord, EquipmentFrom, 10, -1),
         QRV_FIELD(EQLIMITSRecord, EquipmentTo, 11, -1),
         QRV_FIELD(EQLIMITSRecord, SELECTEDCLASS, 12, -1),
         QRV_FIELD(EQLIMITSRecord, ClassFrom, 13, -1),
         QRV_FIELD(EQLIMITSRecord, ClassTo, 14, -1),
         QRV_FIELD(EQLIMITSRecord, INCLUDEINACTIVE, 15, -1),
         QRV_FIELD(EQLIMITSRecord, SKIPEQUIPMENT, 16, -1),
         QRV_FIELD(EQLIMITSRecord, REPORTFORMAT, 17, -1),
         QRV_FIELD(EQLIMITSRecord, ORIENTATION, 18, -1),
         QRV_FIELD(EQLIMITSRecord, LOCKED, 19, -1),
         QRV_FIELD(EQLIMITSRecord, COLORBARS, 20, -1),
         QRV_FIELD(EQLIMITSRecord, BarColor, 21, -1)},
        {{"KEYLIMITID", {"LimitID"}, qrv::Key::Unique | qrv::Key::AutoNumber},
         {"KEYREPORT", {"REPORT", "ReportTitle"}}});
    return d;
}

}  // namespace qrv
