#pragma once
// CashDisbursementQ: the distributions the cash disbursements journal listed, summed by what they
// paid for, for its summary. The journal empties it when it starts and fills it as it prints; the
// summary, called by the journal on the same thread, sorts and prints it. A distribution merges
// into the row of the same account, cost text, job and equipment — the first one's check, date
// and payee stay with the row — so distributions of different accounts that share a text stay
// apart.

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"
#include "runtime/values/procedure_argument.h"
#include "runtime/values/queue.h"

namespace qrv {

struct CashDisbursementRow {
    Str<12> ACCOUNT;
    Str<24> SUBSIDIARY;
    Str<20> JOBID;
    Str<20> EQUIPID;
    Str<60> DESCRIPTION;
    Dec<15, 2> AMOUNT;
    Str<15> CHECKNO;
    Date CHECKDATE;
    Str<50> PAYEE;
};

extern ProcedureQueue<CashDisbursementRow> CashDisbursementQ;

// Adds the distribution's amount to its row, or adds the row.
void addCashDisbursement(const CashDisbursementRow& distribution);

}  // namespace qrv
