// BROWSEGLFINANCIALLIMITS and BROWSEGLBUDGETPROOFLIMITS: the saved statement print formats and
// budget proof formats, listed as every family's limit sets are. The statement list prints the
// highlighted format as its set asks (print_statement_set.h); it is opened from the host's menus
// and from the statement designers' "Test Print". The budget proof list is opened from the budget
// list's "Print a Budget Listing".
#include "reports/limits/limit_set_list.h"
#include "statements/budget_procedures.h"
#include "statements/print_statement_set.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

const LimitList kStatementFormats{.procedureName = "BrowseGLFinancialLimits",
                                  .caption = "Financial Statement Printing",
                                  .family = "Financial Statement ",
                                  .helpPage = "html/GL_Financial_Statement_Printing.htm",
                                  .favourites = true,
                                  .titleWidth = 135,
                                  .userWidth = 37,
                                  .datePicture = "@d1b",
                                  .print = printStatementSet,
                                  .numbersUnnumbered = false};

const LimitList kBudgetProofFormats{.procedureName = "BrowseGLBudgetProofLimits",
                                    .caption = "Budget Proof Listing",
                                    .family = "Budget Proof Listing",
                                    .helpPage = "html/GL_Budget_Proof_Listing.htm",
                                    .favourites = true,
                                    .titleWidth = 113,
                                    .userWidth = 44,
                                    .datePicture = "@d1"};

}  // namespace

void BrowseGLFinancialLimits() { runLimitList(kStatementFormats); }
void BrowseGLBudgetProofLimits() { runLimitList(kBudgetProofFormats); }

QRV_REGISTER_PROCEDURE("BROWSEGLFINANCIALLIMITS", &BrowseGLFinancialLimits);
QRV_REGISTER_PROCEDURE("BROWSEGLBUDGETPROOFLIMITS", &BrowseGLBudgetProofLimits);

}  // namespace qrv
