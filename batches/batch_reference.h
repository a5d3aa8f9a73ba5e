#pragma once
// The batch an entry names in GLTG:BATCHID (its text is made by batchIdText in the ledger core).

#include <cstdint>
#include <string>
#include <string_view>

#include "ledger/batch_entries.h"

namespace qrv {

// The batch number an entry's text names; 0 when it names none.
uint16_t batchNumberOf(std::string_view batchIdText);

}  // namespace qrv
