#pragma once
// What stays outstanding at the bank once the marked lines clear: the account's lines inside the
// cut-off whose status is blank or 'N', counting each line of the marking list by its mark as it
// stands (a marked line is not outstanding, an unmarked one is), summed by side and by whether they
// carry a check number. Worked out from the marks in memory: nothing is written to the ledger, so
// there is nothing for a rollback to undo.

#include <cstdint>
#include <string>
#include <vector>

#include "bankrec/marking_list.h"
#include "data/glrec.h"
#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct OutstandingLine {
    uint32_t recordId = 0;
    std::string checkNo;
    Date date;
    std::string description;  // the line's description or its payee (50 characters)
    Decimal amount;  // signed
    int fiscalPeriod = 0;
    std::string periodLabel;  // the period's short label ("JAN24")
};

struct OutstandingTotals {
    Decimal numberedDebits, numberedCredits, unnumberedDebits, unnumberedCredits;  // credits positive
    std::vector<OutstandingLine> lines;  // ordered by check number

    Decimal openChecks() const { return numberedDebits - numberedCredits; }  // GLR:OPENCHECKS
    Decimal openDeposits() const { return unnumberedDebits - unnumberedCredits; }  // GLR:OPENDEPOSITS
};

OutstandingTotals outstandingTotals(const GLRECRecord& reconciliation, const MarkingList& marks);

}  // namespace qrv
