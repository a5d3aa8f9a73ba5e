/*
 * Reads a batch number back from text, giving 0 for anything unusable.
 */
#include "batches/batch_reference.h"

#include "runtime/values/decimal.h"

namespace qrv {

uint16_t batchNumberOf(std::string_view batchIdText) {
    Decimal number;
    // The range is tested before the cast, which would turn 65537 into 1.
    if (!Decimal::parse(batchIdText, number) || number.isNegative() || number > Decimal(65535)) return 0;
    return static_cast<uint16_t>(number.toLong());
}

}  // namespace qrv
