/*
 * Finds and changes a row under one lock, so the row that getIf makes current is still the current
 * one when put writes the new amount back.
 */
#include "reports/balances/cash_disbursement_queue.h"

namespace qrv {

ProcedureQueue<CashDisbursementRow> CashDisbursementQ;

void addCashDisbursement(const CashDisbursementRow& d) {
    auto q = CashDisbursementQ.lock();
    const bool found = q->getIf([&](const CashDisbursementRow& r) {
        return r.ACCOUNT == d.ACCOUNT && r.SUBSIDIARY == d.SUBSIDIARY && r.JOBID == d.JOBID && r.EQUIPID == d.EQUIPID;
    });
    if (!found) {
        q->add(d);
        return;
    }
    // Signed amounts net out: 500.00 followed by a void of -500.00 leaves a row of 0.00, which
    // stays in the queue.
    q->row.AMOUNT = q->row.AMOUNT.value() + d.AMOUNT.value();
    q->put();
}

}  // namespace qrv
