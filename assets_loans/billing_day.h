#pragma once
// "Select Loans...": whether a billing bills every listed payment or only those due on one day of
// the month. The caller sets the three arguments immediately before GetBillingDay and reads them
// afterwards: BILLALL 'A' (all) or 'D' (only those due on DAYOFMONTH), and BillProceed 1 when the
// user pressed "&Proceed".

#include <cstdint>

#include "runtime/values/field_types.h"
#include "runtime/values/procedure_argument.h"

namespace qrv {

extern ProcedureArgument<Str<1>> BILLALL;
extern ProcedureArgument<uint8_t> DAYOFMONTH;
extern ProcedureArgument<uint8_t> BillProceed;

}  // namespace qrv
