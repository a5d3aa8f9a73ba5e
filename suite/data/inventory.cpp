/*
 * Supplies the table descriptions for serial numbers, items, prices, locations and bins, each
 * created once on first request and shared afterwards. The tables relate through repeated
 * identifiers: ItemID links prices to items, and LocationID links bins to locations.
 */
#include "suite/data/inventory.h"

namespace qrv {

// The one key is on SerialID, so the descriptor does not bar the same SerialNumber from appearing
// twice.
const qrv::RecordDesc& INSERIALRecord::descriptor() {
    static const qrv::RecordDesc d("INSERIAL", "INS", qrv::Store::Company,
        {QRV_FIELD(INSERIALRecord, SerialID, 1, 0),
         QRV_FIELD(INSERIALRecord, SerialNumber, 2, 4)},
        {{"KEYSERIALID", {"SerialID"}, qrv::Key::Unique | qrv::Key::AutoNumber}});
    return d;
}

const qrv::RecordDesc& INMASTERRecord::descriptor() {
    static const qrv::RecordDesc d("INMASTER", "INM", qrv::Store::Company,
        {QRV_FIELD(INMASTERRecord, ItemID, 1, 4),
         QRV_FIELD(INMASTERRecord, Description, 2, 19),
         QRV_FIELD(INMASTERRecord, Unit, 3, 95),
         QRV_FIELD(INMASTERRecord, AccountNumber, 4, 241),
         QRV_FIELD(INMASTERRecord, Serialized, 5, 350)},
        {{"KEYITEMID", {"ItemID"}, qrv::Key::Unique}});
    return d;
}

// KEYITEMID is not unique here, unlike the key of that name in INMASTER, so a lookup by item may
// meet several price records.
const qrv::RecordDesc& INPRICERecord::descriptor() {
    static const qrv::RecordDesc d("INPRICE", "INP", qrv::Store::Company,
        {QRV_FIELD(INPRICERecord, ItemID, 1, -1),
         QRV_FIELD(INPRICERecord, Price1, 2, -1)},
        {{"KEYITEMID", {"ItemID"}}});
    return d;
}

const qrv::RecordDesc& INLOCRecord::descriptor() {
    static const qrv::RecordDesc d("INLOC", "INL", qrv::Store::Company,
        {QRV_FIELD(INLOCRecord, LocationID, 1, 4),
         QRV_FIELD(INLOCRecord, Description, 2, 14)},
        {{"KEYLOCATIONID", {"LocationID"}, qrv::Key::Unique}});
    return d;
}

// A bin code is unique within its location only. Bin A1 may exist in both MAIN and YARD, so
// KEYBINID alone can match two records and KEYLOCBIN is needed to pick one.
const qrv::RecordDesc& INBINRecord::descriptor() {
    static const qrv::RecordDesc d("INBIN", "INBN", qrv::Store::Company,
        {QRV_FIELD(INBINRecord, LocationID, 1, 4),
         QRV_FIELD(INBINRecord, Description, 2, 14),
         QRV_FIELD(INBINRecord, BinID, 3, 74)},
        {{"KEYBINID", {"BinID"}},
         {"KEYLOCBIN", {"LocationID", "BinID"}, qrv::Key::Unique}});
    return d;
}

}  // namespace qrv
