/*
 * Defines the procedure arguments the loan windows share, and hands out the payment queue's row by
 * reference, so callers edit the buffer itself.
 */
#include "assets_loans/loan_arguments.h"

namespace qrv {

ProcedureQueue<LoanPaymentRow> LoanPaymentQ;
ProcedureArgument<Dec<15, 2>> ScheduledPayment;
ProcedureArgument<uint16_t> StartPaymentNumber;
ProcedureArgument<uint8_t> ChangeFromLoanForm;
ProcedureArgument<Str<10>> LoanPartyType;

LoanPaymentRow& loanPaymentBuffer() {
    return LoanPaymentQ.with([](Queue<LoanPaymentRow>& q) -> LoanPaymentRow& { return q.row; });
}

}  // namespace qrv
