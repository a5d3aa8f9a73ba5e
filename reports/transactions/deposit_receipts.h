#pragma once
// The customer receipts behind a cash-receipt deposit line: the receipts posted in the line's
// period whose posted line is that line, each with its customer's name, as the listings itemise
// them under the deposit.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct DepositReceipt {
    uint32_t number = 0;
    uint32_t customerId = 0;
    std::string customerName{};  // blank when the customer is not on file
    bool fromCustomer = true;  // false: a payer who is no customer (no customer number)
    std::string payerName{};
    Date date;
    std::string checkNo{};
    Decimal amount{};
    // "(12) Best Builders", or the payer's name for a payer who is no customer.
    std::string payer() const;
};

std::vector<DepositReceipt> depositReceipts(int period, uint32_t lineRecordId);

}  // namespace qrv
