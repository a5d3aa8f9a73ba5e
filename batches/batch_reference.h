#pragma once
// How an entry names its batch: GLTG:BATCHID holds the batch number as decimal digits, left-aligned
// in ten characters ("7" followed by nine blanks for batch 7).

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

std::string batchIdText(uint16_t batch);
// The batch number an entry's text names; 0 when it names none.
uint16_t batchNumberOf(std::string_view batchIdText);

}  // namespace qrv
