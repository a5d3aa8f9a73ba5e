#pragma once
// The windows of the two line forms: the journal line form (debit and credit, line and check
// number, Finish and Reverse Sign) and an instant check's distribution line (one signed amount).
// Their controls stand in the same order; job and equipment fields share their place.

#include "batches/control_account_check.h"
#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"
#include "runtime/windows/window.h"

namespace qrv {

// The values the line forms show besides the line.
struct LineFormValues {
    Str<30> distribution1;  // the job, equipment or item
    Str<30> distribution2;  // the cost code, category or location
    Str<30> distribution3;  // the area
    Str<30> accountDescription;
    Dec<15, 2> debit;
    Dec<15, 2> credit;
};

void buildLineFormWindow(Window& w, LineFormValues& v, LineFormKind kind);

}  // namespace qrv
