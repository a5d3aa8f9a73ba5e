/*
 * Keeps the fixed table of report families and finds an entry by its key. familyOf compares
 * through sameFamily, so a lookup and a direct comparison follow one rule. The table is constant
 * and lasts as long as the program: the pointers handed out stay valid and are not the caller's to
 * free.
 */
#include "reports/limits/limit_families.h"

#include "runtime/values/text.h"

namespace qrv {

namespace {

// The keys are what saved sets carry, so a changed key no longer matches the sets already stored.
// Two families share the favourite name "G/L Financial Statement", so that name alone does not
// identify a family.
constexpr LimitFamily kFamilies[] = {
    {"Transaction File Listing", "BROWSEGLTRANSLIMITS", nullptr, "PRINTGLTRANS", "G/L Transaction Listing"},
    {"Transaction Edit Listing", "BROWSEGLPROOFLIMITS", nullptr, "PRINTGLPROOF", nullptr},
    {"General Ledger Detail", "BROWSEGLDETAILLIMITS", nullptr, "PRINTGLDETAIL", "G/L Detail Listing"},
    {"Trial Balance", "BROWSEGLTRIALBALANCELIMITS", "UPDATEGLTRIALBALANCELIMITS", "PRINTGLTRIALBALANCE",
     "G/L Trial Balance Listing"},
    {"Chart of Accounts Listing", "BROWSEGLACCOUNTLISTLIMITS", "UPDATEGLACCOUNTLISTLIMITS", "PRINTGLCHARTOFACCOUNTS",
     "G/L Chart of Accounts Listing"},
    {"Cash Disbursements", "BROWSEGLCASHDISBURSEMENTLIMITS", "UPDATEGLCASHDISBURSEMENTLIMITS",
     "PRINTGLCASHDISBURSEMENT", "G/L Cash Disbursement Report"},
    {"Subsidiary Schedule", "BROWSEGLSUBSIDIARYLIMITS", "UPDATEGLSUBSIDIARYLIMITS", "PRINTGLSUBSIDIARY",
     "G/L Subsidiary Schedule Report"},
    {"Financial Statement", "BROWSEGLFINANCIALLIMITS", "UPDATEGLFINANCIALLIMITS", "PRINTGLFINDEPTBUDGET",
     "G/L Financial Statement"},
    {"MC Financial Statement", "BROWSEMCGLFINANCIALLIMITS", "UPDATEMCGLFINANCIALLIMITS", "PRINTMCFINANCIALS",
     "G/L Financial Statement"},
    {"Budget Proof Listing", "BROWSEGLBUDGETPROOFLIMITS", "UPDATEGLBUDGETPROOFLIMITS", "PRINTGLBUDGETPROOF",
     "G/L Budget Proof List"},
    {"Check Register", "BROWSECHECKREGISTERLIMITS", "UPDATECHECKREGISTERLIMITS", "PRINTCHECKREGISTER",
     "G/L Check Register"},
    {"Projections", "BROWSEGLPROJECTIONS", "UPDATEPROJECTIONS", "PRINTPROJECTEDSTATEMENT", nullptr},
    {"Fixed Assets", "BROWSEGLASSETREPORTLIMITS", "UPDATEGLASSETREPORTLIMITS", "PRINTGLASSETREPORT",
     "G/L Fixed Asset Report"},
};

}  // namespace

// Both sides are clipped, so "TRIAL BALANCE   " from a padded field matches "Trial Balance".
bool sameFamily(std::string_view storedKey, std::string_view familyKey) {
    return sameTextNoCase(clip(storedKey), clip(familyKey));
}

const LimitFamily* familyOf(std::string_view key) {
    // The first match wins, so a second entry with the same key would never be found.
    for (const LimitFamily& f : kFamilies)
        if (sameFamily(key, f.key)) return &f;
    return nullptr;
}

}  // namespace qrv
