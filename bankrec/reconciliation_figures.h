#pragma once
// The figures of a reconciliation that the wizard, the prior-reconciliation view and the two
// reconciliation reports show: the statement's own change and total, the marked analysis (computer
// against statement) and the outstanding analysis. Amounts are exact; differences are absolute.

#include "data/glrec.h"
#include "runtime/values/decimal.h"

namespace qrv {

struct ReconciliationFigures {
    Decimal currentBalance, lastDepositAmount;
    Date lastDepositDate;
    Decimal computerBeginningBalance;  // the cleared lines' balance
    Decimal computerBalanceIs;  // the book balance as of the cut-off
    Decimal statementChange, statementTotal;
    Decimal statementChecksOther;
    Decimal beginBalDiff, totalCheckDiff, totalDepDiff, totalDiff;
    Decimal computerBalanceSB;  // what the statement and the outstanding lines imply

    bool balanced() const { return computerBalanceSB == computerBalanceIs; }
};

// Ending less beginning balance, and deposits less checks less other charges.
void computeStatementFigures(const GLRECRecord& r, ReconciliationFigures& f);
// Leaving the marking step: the marked totals from the running totals (checks turn positive).
void takeMarkedTotals(GLRECRecord& r);
// Leaving the statement step: the computer ending balance and the four differences.
void computeMarkedAnalysis(GLRECRecord& r, ReconciliationFigures& f);
// The outstanding totals are in the record: the balance the book should show.
void computeShouldBe(const GLRECRecord& r, ReconciliationFigures& f);
// A finished reconciliation's figures as it stored them: nothing is summed again, and its actual
// balance is taken as the should-be balance (it balanced, or was finished over the difference).
ReconciliationFigures storedFigures(const GLRECRecord& r);

}  // namespace qrv
