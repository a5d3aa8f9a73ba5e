#pragma once
// The tagged entries of the missing list turned into one balanced adjusting journal entry in a
// batch: per entry a line on the reconciled account and one on the offset account, on opposite
// sides for the absolute amount (money that left the account credits it and debits the offset
// account; money that came in does the opposite). The entry, its lines and the statement lines'
// links to their batch lines are written as one unit of work: all of them or none.

#include <cstdint>
#include <optional>
#include <string>

#include "bankrec/missing_list.h"

namespace qrv {

struct AdjustingEntryRequest {
    std::string account;  // the reconciled account
    std::string offsetAccount;  // GLM:BankChargeAccount
    uint16_t batch = 0;
    uint16_t period = 0;
};

// Adds the entry for the tagged entries of `missing` (each takes the number of its bank line) and
// links their statement lines: an imported line becomes open (state 0) with its batch line. The new
// entry's number, or none when nothing was written (the user was told why).
std::optional<uint16_t> createAdjustingEntry(const AdjustingEntryRequest& request, MissingList& missing);

}  // namespace qrv
