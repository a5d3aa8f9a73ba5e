/*
 * Derives a reconciliation's figures from the amounts in its record. While the work is open,
 * computeMarkedAnalysis needs takeMarkedTotals to have run and f.computerBeginningBalance to be
 * set, and it writes ENDINGBALANCE back into the record. For a finished record storedFigures fills
 * the same structure and leaves the record as it is.
 */
#include "bankrec/reconciliation_figures.h"

namespace qrv {

void computeStatementFigures(const GLRECRecord& r, ReconciliationFigures& f) {
    f.statementChange = Decimal(r.STATEMENTENDINGBALANCE) - r.STATEMENTBEGINNINGBALANCE;
    f.statementTotal = Decimal(r.STATEMENTTOTALDEPOSITS) - r.STATEMENTTOTALCHECKS - r.STATEMENTTOTALOTHER;
}

void takeMarkedTotals(GLRECRecord& r) {
    r.MARKEDDEPOSITS = r.CLEAREDDEPOSITS;
    // The sign turns here: cleared checks of -250.00 become 250.00, comparable with the
    // statement's check total.
    r.MARKEDCHECKS = -Decimal(r.CLEAREDCHECKS);
}

namespace {

// Reads ENDINGBALANCE, so that must be in the record first.
void computeDifferences(const GLRECRecord& r, ReconciliationFigures& f) {
    f.statementChecksOther = Decimal(r.STATEMENTTOTALCHECKS) + r.STATEMENTTOTALOTHER;
    f.beginBalDiff = (f.computerBeginningBalance - r.STATEMENTBEGINNINGBALANCE).abs();
    f.totalCheckDiff = (Decimal(r.MARKEDCHECKS) - r.STATEMENTTOTALCHECKS - r.STATEMENTTOTALOTHER).abs();
    f.totalDepDiff = (Decimal(r.MARKEDDEPOSITS) - r.STATEMENTTOTALDEPOSITS).abs();
    f.totalDiff = (Decimal(r.ENDINGBALANCE) - r.STATEMENTENDINGBALANCE).abs();
}

}  // namespace

void computeMarkedAnalysis(GLRECRecord& r, ReconciliationFigures& f) {
    // 1000.00 at the beginning, 300.00 deposits and 250.00 checks give 1050.00.
    r.ENDINGBALANCE = f.computerBeginningBalance + r.MARKEDDEPOSITS - r.MARKEDCHECKS;
    computeDifferences(r, f);
}

void computeShouldBe(const GLRECRecord& r, ReconciliationFigures& f) {
    // OPENCHECKS is added, so it has to carry its own minus sign.
    f.computerBalanceSB = Decimal(r.STATEMENTENDINGBALANCE) + r.OPENCHECKS + r.OPENDEPOSITS;
}

ReconciliationFigures storedFigures(const GLRECRecord& r) {
    ReconciliationFigures f;
    computeStatementFigures(r, f);
    f.computerBeginningBalance = r.COMPUTERBEGINNINGBALANCE;
    computeDifferences(r, f);
    computeShouldBe(r, f);
    f.computerBalanceIs = f.computerBalanceSB;
    return f;
}

}  // namespace qrv
