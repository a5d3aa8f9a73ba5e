/*
 * Finds the receipts behind one posted deposit line by walking a period's receipts in key order
 * and keeping those that carry the line's record number. Each is copied out with its customer's
 * name, from which payer() makes the printed text.
 */
#include "reports/transactions/deposit_receipts.h"

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/receivables.h"

namespace qrv {

std::string DepositReceipt::payer() const {
    if (!fromCustomer) return payerName;
    return "(" + std::to_string(customerId) + ") " + customerName;
}

std::vector<DepositReceipt> depositReceipts(int period, uint32_t lineRecordId) {
    std::vector<DepositReceipt> receipts;
    LocalRecord<ARRCPTRecord> r;
    LocalRecord<ARCUSTRecord> customer;
    r.rec.FPPosted = static_cast<uint16_t>(period);
    r.file().setAt("KEYFPPOSTED");
    // The key orders by period only, so other lines' receipts are skipped, and the first receipt
    // of another period ends the walk.
    while (r.file().tryNext() == 0 && r.rec.FPPosted == period) {
        if (r.rec.GLTRecordID != lineRecordId) continue;
        // Both signs are needed for a payer who is no customer: the NonCustomer mark and a
        // customer number of 0.
        DepositReceipt d{.number = r.rec.RECEIPTNUMBER,
                         .customerId = r.rec.CustomerID,
                         .fromCustomer = !(r.rec.NonCustomer && r.rec.CustomerID == 0),
                         .payerName = clip(r.rec.PayerName.str()),
                         .date = r.rec.ReceiptDate,
                         .checkNo = clip(r.rec.CheckNo.str()),
                         .amount = r.rec.Amount.value()};
        customer.rec.CUSTOMERID = r.rec.CustomerID;
        if (customer.file().tryFetch("KEYCUSTOMERID") == 0) d.customerName = clip(customer.rec.CUSTOMERNAME.str());
        receipts.push_back(std::move(d));
    }
    return receipts;
}

}  // namespace qrv
