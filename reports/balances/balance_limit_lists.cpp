// The lists of saved limit sets of the balance reports, on the one list design
// (reports/limits/limit_set_list.h): the trial balance, the subsidiary schedule, the cash
// disbursements, the chart of accounts and the check register. The trial balance's list brings
// the accounts' statement groups up to date before it prints.
#include "reports/balances/statement_groups_prepass.h"
#include "reports/balances/trial_balance.h"
#include "reports/limits/limit_set_list.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Handed to kTrialBalanceLimits as its print member, so it stays a plain function without
// arguments. The update comes first so that the groups are current by the time the report runs.
void printTrialBalanceWithGroups() {
    (void)updateStatementGroups();  // a failure is shown; the report does not read the groups and prints
    PrintGLTrialBalance();
}

// The five tables below are constant settings for runLimitList. Designated initializers must
// follow the order in which LimitList declares its members, so a new setting goes in at its
// declared place, not simply at the end. A member left out keeps LimitList's own default.
const LimitList kSubsidiaryLimits{.procedureName = "BrowseGLSubsidiaryLimits",
                                  .caption = "Subsidiary Schedule Printing",
                                  .family = "Subsidiary Schedule",
                                  .helpPage = "html/GL_Subsidiary_Schedule_Printing.htm",
                                  .favourites = true,
                                  .titleWidth = 135,
                                  .userWidth = 37};
// The one list here that sets print; the other four leave it at LimitList's default.
const LimitList kTrialBalanceLimits{.procedureName = "BrowseGLTrialBalanceLimits",
                                    .caption = "Trial Balance Listing",
                                    .family = "Trial Balance",
                                    .helpPage = "html/GL_Trial_Balance_Listing.htm",
                                    .favourites = true,
                                    .titleWidth = 132,
                                    .userWidth = 37,
                                    .print = printTrialBalanceWithGroups};
// Caption and family differ here. "Cash Disbursements" is the family that kCashDisbursementForm
// names too, and the two texts must stay equal for list and form to deal with the same sets.
const LimitList kCashDisbursementLimits{.procedureName = "BrowseGLCashDisbursementLimits",
                                        .caption = "Cash Disbursement Report",
                                        .family = "Cash Disbursements",
                                        .helpPage = "html/GL_Cash_Disbursements.htm",
                                        .favourites = true,
                                        .titleWidth = 123,
                                        .userWidth = 44,
                                        .datePicture = "@d1"};
// The family text must match the one in kAccountListForm letter for letter; that the caption has
// the same words is no rule.
const LimitList kAccountListLimits{.procedureName = "BrowseGLAccountListLimits",
                                   .caption = "Chart of Accounts Listing",
                                   .family = "Chart of Accounts Listing",
                                   .helpPage = "html/GL_Chart_of_Account_Listing.htm",
                                   .favourites = true,
                                   .titleWidth = 124,
                                   .userWidth = 44};
// No widths are given, so title and user columns keep LimitList's defaults.
const LimitList kCheckRegisterLimits{.procedureName = "BrowseCheckRegisterLimits",
                                     .caption = "Check Register Listing",
                                     .family = "Check Register",
                                     .helpPage = "html/GL_Check_Register_Listing.htm",
                                     .favourites = true,
                                     .refusalIcon = Icon::Information};

}  // namespace

// The tables are private to this file through the unnamed namespace, so other code opens a list
// through these functions.
void BrowseGLSubsidiaryLimits() { runLimitList(kSubsidiaryLimits); }
void BrowseGLTrialBalanceLimits() { runLimitList(kTrialBalanceLimits); }
void BrowseGLCashDisbursementLimits() { runLimitList(kCashDisbursementLimits); }
void BrowseGLAccountListLimits() { runLimitList(kAccountListLimits); }
void BrowseCheckRegisterLimits() { runLimitList(kCheckRegisterLimits); }

// Each key is the function's name in capitals. It is plain text, so the compiler does not notice a
// misspelt one.
QRV_REGISTER_PROCEDURE("BROWSEGLSUBSIDIARYLIMITS", &BrowseGLSubsidiaryLimits);
QRV_REGISTER_PROCEDURE("BROWSEGLTRIALBALANCELIMITS", &BrowseGLTrialBalanceLimits);
QRV_REGISTER_PROCEDURE("BROWSEGLCASHDISBURSEMENTLIMITS", &BrowseGLCashDisbursementLimits);
QRV_REGISTER_PROCEDURE("BROWSEGLACCOUNTLISTLIMITS", &BrowseGLAccountListLimits);
QRV_REGISTER_PROCEDURE("BROWSECHECKREGISTERLIMITS", &BrowseCheckRegisterLimits);

}  // namespace qrv
