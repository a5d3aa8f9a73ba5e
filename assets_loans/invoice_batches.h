#pragma once
// The payables and receivables invoice batches the loan billing writes into: how many unposted
// invoices a batch holds (counted through the invoices' batch-number key), and a batch number as
// the invoices carry it.

#include <cstdint>
#include <string>

namespace qrv {

std::string invoiceBatchText(uint16_t batch);
uint32_t invoicesInBatch(bool payables, uint16_t batch);

}  // namespace qrv
