#pragma once
// What stays outstanding at the bank once the marked lines clear: the marking list's marks are
// written into the ledger provisionally, inside one unit of work on GLTRANS, and the account's lines
// inside the cut-off whose status is then blank or 'N' are summed by side and by whether they carry a
// check number; the unit is rolled back once they are summed, so nothing of the write is kept. While
// the unit cannot begin (another station writes), the user is told that GLTrans is in use and it is
// tried again; what else keeps it from beginning (a read-only or damaged file) is refused with the
// framing warning, and nothing is summed.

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

// Shows its messages through the thread's display: a status that cannot be written (" Saving GLTrans,
// TempSaveMark01"; the others are written all the same), "GLTrans is temporarily in use." while the
// unit cannot begin, the framing warning when it cannot begin for another reason, and "ROLLBACK
// Error" should the rollback fail.
OutstandingTotals outstandingTotals(const GLRECRecord& reconciliation, const MarkingList& marks);

}  // namespace qrv
