#pragma once
// Batches of unposted journal entries.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLBATCH (prefix GLB): One 76-byte row per unposted batch.
struct GLBATCHRecord {
    uint16_t BATCHID = 0;
    qrv::Str<10> UserID;
    qrv::Str<25> Description;
    uint8_t SECURE = 0;   // 0 allow other users, 1 disallow, 2 hide
    qrv::Str<20> InUseBy;
    uint8_t REPEATING = 0;
    qrv::Dec<3, 0> FREQUENCY;
    qrv::Date DATELASTPOSTING;
    uint8_t FREQUENCYTYPE = 0;
    uint16_t FREQUENCY2 = 0;
    uint32_t SortID = 0;
    uint8_t REINSERT = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLBATCHRecord GLB;

}  // namespace qrv
