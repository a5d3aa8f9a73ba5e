#pragma once
// The three projection reports on the one report run, each for the projection whose identifier is
// in REPORTFILTER, worked out afresh from its rows and the ledger: the cash flow (PrintCashFlow),
// the projected income statement (exported as PRINTPROJECTEDSTATEMENT) and the pro-forma balance
// sheets with their ratios and owners' equity (exported as PRINTPROFORMABALANCESHEETS). The cash
// flow and the income statement print in detail or summary as the projection's GLL:TRIALBALTYPE
// says ('D' detail).

#include <functional>

#include "suite/records/limits.h"

namespace qrv {

void PrintCashFlow();
void PrintProjectedStatement();
void PrintProFormaBalanceSheets();

enum class ProjectionReport { CashFlow, IncomeStatement, BalanceSheets };

// Writes the projection's header as it stands; false when it could not be written (said so).
using ProjectionHeaderWriter = std::function<bool(const GLLIMITSRecord& header)>;

// What the projection form's print buttons do with the projection in `header` (already checked):
// asks for detail, summary or both (the balance sheets: whether to proceed); for each report the
// header, with the choice, is written and read again after the report.
void printProjection(ProjectionReport report, GLLIMITSRecord& header, const ProjectionHeaderWriter& write);

}  // namespace qrv
