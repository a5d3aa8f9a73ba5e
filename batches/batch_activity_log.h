#pragma once
// The user-activity rows of the batch desk, the batch form and the entry forms (area
// "GL Transactions"), written only while activity logging is on.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace qrv {

inline constexpr std::string_view kBatchLogArea = "GL Transactions";

// Adds the row when logging is on; a row that cannot be written is reported.
void logBatchActivity(std::string_view text, std::string_view area = kBatchLogArea);

// "(7) Payroll accruals": the batch as the texts name it.
std::string batchReference(uint16_t batchId, std::string_view description);
// An instant check's amount in the texts: picture n$-15.2, left-justified and clipped.
std::string checkAmountText(const Decimal& amount);

}  // namespace qrv
