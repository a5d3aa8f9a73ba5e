#pragma once
// What a saved limit set selects of the posted ledger lines (GLTRANS), for the transaction listing
// and the detail by account: a filter text over the lines and the joined account (GLM) and posted
// entry (GLTP), every value in it a bound name ("GLT:FiscalPeriod>=Lim1 and ..."), never a typed
// text; and the key the lines are read in, chosen by the first selected range.
//
// Ranges whose "To" is open select from "From" on. Clauses come in a fixed order, the clause of
// the reading key first: periods, accounts, dates, reference numbers, journal numbers, jobs (with
// cost codes and cost types); then department, amounts, equipment (with categories), "Types to
// Include", inactive accounts, adjusting entries, journal types, "No Jobs", "No Equipment".

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/systems.h"
#include "ledger/account_number.h"
#include "ledger/line_selection.h"
#include "reports/limits/account_selection.h"
#include "suite/records/limits.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

struct LedgerLineFilterOptions {
    // Accounts of a "List" set beyond this many are left out of the text; the report keeps only
    // listed accounts' lines after reading.
    size_t listedAccountsInText = std::numeric_limits<size_t>::max();
};

LineSelection ledgerLineFilter(const GLLIMITSRecord& set, const std::vector<std::string>& accountList,
                               const std::optional<SYSTEMSRecord>& company, LedgerLineFilterOptions options = {});

}  // namespace qrv
