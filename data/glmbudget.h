#pragma once
// The account budget file, opened by the budget reports for its record count.
// Field names are those of the suite without the file prefix; byte offsets, where known, are in
// the descriptors.

#include <cstdint>

#include "runtime/record.h"

namespace qrv {

// GLMBUDGET (prefix GLMB): Only its record count is used.
struct GLMBUDGETRecord {
    uint32_t RecordID = 0;
    static const qrv::RecordDesc& descriptor();
};
inline thread_local GLMBUDGETRecord GLMB;

}  // namespace qrv
