#pragma once
// Free notes and attached files of any record.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// NOTES (prefix NOTE): A free note attached to a record by entity code and record identifier.
struct NOTESRecord {
    uint32_t RECORDID = 0;
    qrv::Str<10> FILENAME;
    qrv::Str<20> ENTITYID;
    qrv::Date Date;
    qrv::Str<40> HEADING;
    qrv::Str<3> UserID;
    qrv::Str<1000> NOTE;
    qrv::Str<10> EquipmentID;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local NOTESRecord NOTE;

// IMAGES (prefix IMG): A file attached to a loan or an asset.
struct IMAGESRecord {
    uint32_t RECORDID = 0;
    qrv::Str<15> TYPE;
    uint32_t NUMERICID = 0;
    qrv::Str<20> STRINGID;
    qrv::Str<50> CAPTION;
    qrv::Str<10> IMAGETYPE;
    qrv::Str<250> FILEPATH;
    qrv::Date FILEDATE;
    qrv::Time FILETIME;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local IMAGESRecord IMG;

}  // namespace qrv
