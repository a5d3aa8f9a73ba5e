/*
 * Counts a batch's invoices by writing the number as text, positioning on the batch key with it,
 * and reading on until a record carries another number.
 */
#include "assets_loans/invoice_batches.h"

#include <charconv>

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

// Text without a leading number leaves n at -1, which no uint16_t batch equals, so such records
// end the count.
long long numberOf(const std::string& text) {
    const std::string t = clip(leftJustify(text));
    long long n = -1;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return n;
}

template <class Invoice>
uint32_t count(uint16_t batch) {
    LocalRecord<Invoice> invoice;
    invoice.rec.BatchNo = invoiceBatchText(batch);
    invoice.file().setAt("KEYBATCHNO");
    uint32_t n = 0;
    while (invoice.file().tryNext() == 0 && numberOf(invoice.rec.BatchNo.str()) == batch) ++n;
    return n;
}

}  // namespace

std::string invoiceBatchText(uint16_t batch) { return std::to_string(batch); }

uint32_t invoicesInBatch(bool payables, uint16_t batch) {
    return payables ? count<APINVBRecord>(batch) : count<ARINVBRecord>(batch);
}

}  // namespace qrv
