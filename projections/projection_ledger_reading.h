#pragma once
// What a projection takes from the ledger, gathered from the statement format it is built on and
// the ledger's figures: the format's line items with their accounts, the balances at the end of
// the period before the projection starts, the sales accounts, and the line items that hold the
// company's special accounts. Account numbers are compared as the chart's key compares them.

#include "ledger/statement_format.h"
#include "projections/projection_ledger.h"
#include "statements/statement_source.h"

namespace qrv {

struct SYSTEMSRecord;

// The line item of the format that holds `account` (the first in the format's order); none when
// the format has none.
std::optional<uint16_t> lineItemHolding(const StatementFormat& format, std::string_view account);

ProjectionLedger projectionLedger(const StatementFormat& format, const StatementSource& figures, int startPeriod,
                                  const SYSTEMSRecord& setup);

// The same from this company's files: the format numbered `format`, the set-up record and the
// ledger's balances.
ProjectionLedger readProjectionLedger(int format, int startPeriod);

}  // namespace qrv
