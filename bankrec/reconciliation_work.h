#pragma once
// The working data of the reconciliation that the wizard, its dialogs and the reconciliation
// reports share: the marking list, the marks carried over a change of cut-off, the missing list,
// the outstanding list of a finished reconciliation, the figures and the statement file's figures,
// and the flags and arguments the procedures hand one another. The wizard, its dialogs and the
// reports run on the thread of the accounts list that started them, so the data is one set per
// thread: two reconciliations on two threads never share it.

#include <cstdint>
#include <string>
#include <vector>

#include "bankrec/marking_list.h"
#include "bankrec/missing_list.h"
#include "bankrec/outstanding_totals.h"
#include "bankrec/reconciliation_figures.h"
#include "bankrec/statement_import.h"

namespace qrv {

struct ReconciliationWork {
    MarkingList marks;  // RecQ
    SavedMarks savedMarks;  // SavedMarkQ
    MissingList missing;  // UnrecQ
    std::vector<OutstandingLine> outstanding;  // OutstandingQ of a finished reconciliation
    ReconciliationFigures figures;
    StatementFileFigures statementFile;

    // Hand-over between the procedures (the caller sets each just before the call).
    uint64_t rangeStart = 0, rangeEnd = 0;  // MOD:RANGESTART, MOD:RANGEEND
    bool rangeAccepted = false;  // MOD:RangeAccepted
    bool overrideBalance = false;  // MOD:OverrideBalance
    int missingAction = 0;  // MOD:MissingAction: 1 an entry was made, 2 remove the tagged
    bool queuesMatched = false;  // MOD:QueuesMatched
    bool postNow = false;  // MOD:PostNow
    bool refreshAccounts = false;  // MOD:RefreshAccounts
    std::string priorBankAccountId;  // MOD:PriorBankAccountID
    Decimal priorEndingBalance;  // MOD:PriorEndingBalance
    Date cutoffDate;  // MOD:CutoffDate of a finished reconciliation's outstanding list
    std::string accountToPrint;  // AccountToPrint
    bool includeListings = true;  // IncludeListings
    bool priorReconciliation = false;  // PriorReconciliation
};

ReconciliationWork& reconciliationWork();

}  // namespace qrv
