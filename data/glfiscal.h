#pragma once
// The fiscal calendar.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLFISCAL (prefix GLF): One 33-byte record per fiscal period.
struct GLFISCALRecord {
    uint16_t FiscalPeriod = 0;
    qrv::Str<15> Description;
    qrv::Date BeginDate;
    qrv::Date EndDate;
    qrv::Str<1> Status;   // 'O' open, 'L' locked, 'C' closed
    qrv::Str<5> FPLabel;
    uint8_t Quarter = 0;
    uint8_t YEAREND = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLFISCALRecord GLF;

}  // namespace qrv
