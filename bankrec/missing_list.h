#pragma once
// The missing list of a reconciliation: the statement lines that found no ledger line, and the
// adjustments for checks that cleared the bank for another amount than the books hold. Entries
// start untagged; the user tags those to turn into an adjusting entry or to remove.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct MissingEntry {
    bool tagged = false;
    bool tagShown = false;  // tagged or untagged once: its tag column shows a box from then on
    bool adjustment = false;  // for a check cleared at another amount
    std::string checkNo;  // the statement line's (10 characters); "n/a" when none
    Date date;
    Decimal amount;  // to enter: the line's amount, or the bank's less the books'
    std::string name;  // the payee, or "Adjustment to Ck# ..."
    std::string memo, type, time, fitId;
    Decimal bankAmount, bookAmount;  // adjustments
    uint32_t batchLineId = 0;  // GLRD:BatchLineID
    uint32_t postedLineId = 0;  // GLRD:GLTransID
    uint32_t statementLineId = 0;  // GLRD:RECORDID
};

using MissingList = std::vector<MissingEntry>;

bool anyTagged(const MissingList& list);

}  // namespace qrv
