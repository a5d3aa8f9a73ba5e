#pragma once
// Records of the inventory module.
// Field names are those of the suite without the file prefix. Each record is declared once, as a
// list of its fields (name, number, byte offset or -1 where not known, type) and keys.

#include <cstdint>

#include "runtime/records/record_declaration.h"

namespace qrv {

// INSERIAL (prefix INS): Serial numbers of serialised inventory items.
#define QRV_INSERIAL_RECORD(FIELD, KEY) \
    FIELD(SerialID, 1, 0, uint32_t) \
    FIELD(SerialNumber, 2, 4, Str<40>) \
    KEY("KEYSERIALID", Key::Unique | Key::AutoNumber, "SerialID")
struct INSERIALRecord {
    QRV_RECORD_MEMBERS(QRV_INSERIAL_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local INSERIALRecord INS;

// INMASTER (prefix INM): Inventory items.
#define QRV_INMASTER_RECORD(FIELD, KEY) \
    FIELD(ItemID, 1, 4, Str<15>) \
    FIELD(Description, 2, 19, Str<60>) \
    FIELD(Unit, 3, 95, Str<8>) \
    FIELD(AccountNumber, 4, 241, Str<12>) \
    FIELD(Serialized, 5, 350, uint8_t) \
    FIELD(Cost, 6, -1, double) \
    KEY("KEYITEMID", Key::Unique, "ItemID")
struct INMASTERRecord {
    QRV_RECORD_MEMBERS(QRV_INMASTER_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local INMASTERRecord INM;

// INPRICE (prefix INP): Item prices.
#define QRV_INPRICE_RECORD(FIELD, KEY) \
    FIELD(ItemID, 1, -1, Str<15>) \
    FIELD(Price1, 2, -1, Dec<31, 15>) \
    KEY("KEYITEMID", Key::None, "ItemID")
struct INPRICERecord {
    QRV_RECORD_MEMBERS(QRV_INPRICE_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local INPRICERecord INP;

// INLOC (prefix INL): Inventory locations.
#define QRV_INLOC_RECORD(FIELD, KEY) \
    FIELD(LocationID, 1, 4, Str<10>) \
    FIELD(Description, 2, 14, Str<60>) \
    KEY("KEYLOCATIONID", Key::Unique, "LocationID")
struct INLOCRecord {
    QRV_RECORD_MEMBERS(QRV_INLOC_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local INLOCRecord INL;

// INBIN (prefix INBN): Areas (bins) within a location.
#define QRV_INBIN_RECORD(FIELD, KEY) \
    FIELD(LocationID, 1, 4, Str<10>) \
    FIELD(Description, 2, 14, Str<60>) \
    FIELD(BinID, 3, 74, Str<10>) \
    KEY("KEYBINID", Key::None, "BinID") \
    KEY("KEYLOCBIN", Key::Unique, "LocationID", "BinID")
struct INBINRecord {
    QRV_RECORD_MEMBERS(QRV_INBIN_RECORD)
    static const RecordDesc& descriptor();
};
inline thread_local INBINRecord INBN;

}  // namespace qrv
