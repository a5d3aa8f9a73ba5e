#pragma once
// What the loan procedures hand one another: the loan payment queue and its buffer (the payment a
// dialog changes, the payments a billing lists), the monthly payment and starting payment number
// that AddPrincipal offers, whether ChangePrincipal shows its "Paid" box, and the kind of party the
// schedule report names. Each is a procedure argument: one per thread, so two loan windows never
// change what the other is about to read.

#include <cstdint>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"
#include "runtime/values/procedure_argument.h"

namespace qrv {

struct LoanPaymentRow {
    Str<50> LDQDESCRIPTION;
    Date LDQPAYMENTDATE;
    Dec<15, 2> LDQINTEREST;
    Dec<15, 2> LDQPRINCIPAL;  // the scheduled principal
    Dec<15, 2> LDQADDPRINCIPAL;
    Dec<15, 2> LDQTOTAL;
    Date LDQDATE;
    uint32_t LDQVENDORID = 0;
    uint32_t LDQCUSTOMERID = 0;
    Str<12> LDQLOANACCOUNT;
    Str<12> LDQINTERESTACCOUNT;
    uint32_t LDQLOANID = 0;
    uint16_t LDQPAYMENTNUMBER = 0;
    uint32_t LDQPOINTER = 0;  // GLA:RECORDID of the payment
    uint8_t LDQPAID = 0;
    uint16_t LDQBATCHID = 0;
};

extern ProcedureQueue<LoanPaymentRow> LoanPaymentQ;
extern ProcedureArgument<Dec<15, 2>> ScheduledPayment;
extern ProcedureArgument<uint16_t> StartPaymentNumber;
extern ProcedureArgument<uint8_t> ChangeFromLoanForm;
// "Vendor": the schedule names the lender; anything else ("Customer"): the borrower.
extern ProcedureArgument<Str<10>> LoanPartyType;

// This thread's LoanPaymentQ buffer.
LoanPaymentRow& loanPaymentBuffer();

}  // namespace qrv
