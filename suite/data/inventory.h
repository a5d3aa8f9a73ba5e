#pragma once
// Records of the inventory module.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// INSERIAL (prefix INS): Serial numbers of serialised inventory items.
struct INSERIALRecord {
    uint32_t SerialID = 0;
    qrv::Str<40> SerialNumber;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local INSERIALRecord INS;

// INMASTER (prefix INM): Inventory items.
struct INMASTERRecord {
    qrv::Str<15> ItemID;
    qrv::Str<60> Description;
    qrv::Str<8> Unit;
    qrv::Str<12> AccountNumber;
    uint8_t Serialized = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local INMASTERRecord INM;

// INPRICE (prefix INP): Item prices.
struct INPRICERecord {
    qrv::Str<15> ItemID;
    qrv::Dec<31, 15> Price1;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local INPRICERecord INP;

// INLOC (prefix INL): Inventory locations.
struct INLOCRecord {
    qrv::Str<10> LocationID;
    qrv::Str<60> Description;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local INLOCRecord INL;

// INBIN (prefix INBN): Areas (bins) within a location.
struct INBINRecord {
    qrv::Str<10> LocationID;
    qrv::Str<60> Description;
    qrv::Str<10> BinID;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local INBINRecord INBN;

}  // namespace qrv
