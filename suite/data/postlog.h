#pragma once
// The audit log of printed and deleted instant checks.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// POSTLOG (prefix PLG): One audit row (314 bytes).
struct POSTLOGRecord {
    uint32_t RecordID = 0;
    qrv::Str<1> LogType;
    qrv::Str<256> LogText;
    qrv::Str<3> UserID;
    int32_t Reserved = 0;
    qrv::Dec<7, 2> SetupNumber;
    qrv::Str<20> RegistrationText;
    qrv::Date SetupDate;
    uint8_t UserCount = 0;
    qrv::Date LogDate;
    qrv::Time LogTime;
    qrv::Str<9> Filler;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local POSTLOGRecord PLG;

}  // namespace qrv
