#pragma once
// The book side of a reconciliation, from the account's running balance at the end of the highest
// fiscal period and its posted lines that are not cleared (status 'N', 'M' or blank): the balance
// of the cleared lines alone (which should equal the statement's beginning balance), the balance
// as of the cut-off, and the account's latest deposit (its latest line without a check number).

#include <cstdint>
#include <optional>

#include "data/glrec.h"
#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct BookBalances {
    uint16_t highestPeriod = 0;
    bool balanceRowFound = false;  // the account has a balance row for the highest period
    Decimal currentBalance;  // its running balance there (0 without the row)
    Decimal beginning;  // less every line not cleared
    Decimal asOfCutoff;  // less the lines not cleared that lie after the cut-off
    Decimal lastDepositAmount;  // signed
    Date lastDepositDate;
};

BookBalances bookBalances(const GLRECRecord& reconciliation);

}  // namespace qrv
