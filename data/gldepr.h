#pragma once
// Monthly depreciation lines of the fixed assets.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLDEPR (prefix GLDP): One depreciation line of one asset for one month, built by the equipment
// module.
struct GLDEPRRecord {
    uint32_t RecordID = 0;
    qrv::Str<10> EquipmentID;
    qrv::Date Date;
    qrv::Dec<15, 2> SLAMOUNT;
    qrv::Dec<15, 2> SLVALUE;
    qrv::Dec<15, 2> DDBAMOUNT;
    qrv::Dec<15, 2> DDBVALUE;
    qrv::Dec<15, 2> SYAMOUNT;
    qrv::Dec<15, 2> SYVALUE;
    qrv::Dec<15, 2> UD1AMOUNT;
    qrv::Dec<15, 2> UD1VALUE;
    qrv::Dec<15, 2> UD2Amount;
    qrv::Dec<15, 2> UD2Value;
    qrv::Dec<15, 2> ACTUALAMOUNT;
    uint8_t POSTED = 0;
    int16_t FPPOSTED = 0;
    qrv::Str<5> FPPOSTEDLABEL;
    uint32_t BatchLineID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLDEPRRecord GLDP;

}  // namespace qrv
