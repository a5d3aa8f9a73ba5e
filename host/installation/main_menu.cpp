/*
 * Holds the fixed table of menu entries and turns it into what a user can be offered. The table is
 * filtered against the procedure registry, which keeps its order, and the result can be written
 * out as text with a key for each entry. Grouping rests on order alone: the entries of one group
 * stand next to each other, and the text starts a heading where the group changes. One procedure
 * may appear in several entries, which then differ by their designer action.
 */
#include "host/installation/main_menu.h"

#include "suite/services/procedure_registry.h"

namespace qrv {

const std::vector<MenuEntry>& mainMenuTable() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Entries that stop after the procedure take MenuEntry's defaults: no designer action
    // (-1), no favourite and no account choice. Financial Statement Connections spells out -1 and
    // 0 only to reach accountFirst. The designer reports give 0 to print, 2 to print from a picked
    // file and 1 to design. A new entry belongs beside the others of its group, or menuText prints
    // that group's heading twice.
    static const std::vector<MenuEntry> table = {
        {"Set-up", "Chart of Accounts", "BROWSEGLMASTER"},
        {"Set-up", "Fiscal Periods", "BROWSEGLFISCAL"},
        {"Set-up", "Statement Design", "BROWSEGLGROUP"},
        {"Set-up", "Statement Formats", "BROWSEGLSTMT"},
        {"Set-up", "Multi-Company Statement Design", "DESIGNMULTICOMPANYFINANCIALS"},
        {"Set-up", "Departments", "BROWSEGLDEP"},
        {"Set-up", "Cash-Flow Categories", "BROWSEGLCFLOW"},
        {"Set-up", "Financial Statement Connections", "VIEWFINANCIALPLACEMENT", -1, 0, true},
        {"Set-up", "Bank Information", "UPDATEBANKINFO"},
        {"Set-up", "Beginning Balances", "UPDATEBEGINNINGBALANCES"},
        {"Set-up", "Account Budgets", "BROWSEGLBUDGETS"},
        {"Set-up", "Loans", "BROWSEGLLOAN"},
        {"Set-up", "Loan to an Employee", "UPDATEGLLOANPR"},
        {"Set-up", "Fixed Assets", "BROWSEFIXEDASSETS"},
        {"Set-up", "Account Conversion", "BROWSEACCOUNTCONVERSION"},
        {"Set-up", "Projections", "BROWSEGLPROJECTIONS"},
        {"Daily Work", "Journal Batches", "BROWSEGLBATCH"},
        {"Daily Work", "Bank Reconciliation", "BROWSEGLREC"},
        {"Daily Work", "Reversing Entries", "BROWSEREVERSINGENTRIES"},
        {"Daily Work", "Account Search", "SEARCHGLMASTER"},
        {"Daily Work", "Depreciation Batch", "CREATEDEPRECIATIONBATCH"},
        {"Daily Work", "Loan Payment Billing", "CREATELOANBATCH"},
        {"Reports", "Transaction Listing", "BROWSEGLTRANSLIMITS"},
        {"Reports", "Detail by Account", "BROWSEGLDETAILLIMITS"},
        {"Reports", "Proof Listing", "BROWSEGLPROOFLIMITS"},
        {"Reports", "Trial Balance", "BROWSEGLTRIALBALANCELIMITS"},
        {"Reports", "Chart of Accounts Listing", "BROWSEGLACCOUNTLISTLIMITS"},
        {"Reports", "Cash Disbursements", "BROWSEGLCASHDISBURSEMENTLIMITS"},
        {"Reports", "Subsidiary Schedule", "BROWSEGLSUBSIDIARYLIMITS"},
        {"Reports", "Financial Statements", "BROWSEGLFINANCIALLIMITS"},
        {"Reports", "Multi-Company Statements", "BROWSEMCGLFINANCIALLIMITS"},
        {"Reports", "Budget Proof", "BROWSEGLBUDGETPROOFLIMITS"},
        {"Reports", "Check Register", "BROWSECHECKREGISTERLIMITS"},
        {"Reports", "Fixed Asset Report", "BROWSEGLASSETREPORTLIMITS"},
        {"Designer Reports", "Posted Transactions", "PRINTGLTRANSSC", 0},
        {"Designer Reports", "Posted Transactions from a File...", "PRINTGLTRANSSC", 2},
        {"Designer Reports", "Design Posted Transactions", "PRINTGLTRANSSC", 1},
        {"Designer Reports", "Account Balances", "PRINTTRIALBALANCESC", 0},
        {"Designer Reports", "Account Balances from a File...", "PRINTTRIALBALANCESC", 2},
        {"Designer Reports", "Design Account Balances", "PRINTTRIALBALANCESC", 1},
        {"Designer Reports", "Chart of Accounts", "PRINTACCOUNTLISTSC", 0},
        {"Designer Reports", "Chart of Accounts from a File...", "PRINTACCOUNTLISTSC", 2},
        {"Designer Reports", "Design Chart of Accounts", "PRINTACCOUNTLISTSC", 1},
        {"Designer Reports", "Detail by Account", "PRINTGLDETAILSC", 0},
        {"Designer Reports", "Detail by Account from a File...", "PRINTGLDETAILSC", 2},
        {"Designer Reports", "Design Detail by Account", "PRINTGLDETAILSC", 1},
        {"Designer Reports", "Check Register", "PRINTCHECKREGISTERSC", 0},
        {"Designer Reports", "Check Register from a File...", "PRINTCHECKREGISTERSC", 2},
        {"Designer Reports", "Design Check Register", "PRINTCHECKREGISTERSC", 1},
        {"Period End", "Add Fiscal Periods", "INSERTMULTIPLEPERIODS"},
        {"Period End", "Year-End Close", "YEARENDCLOSE"},
    };
    return table;
}

std::string menuKey(const MenuEntry& e) {
    // The three entries of PRINTGLTRANSSC share a procedure, so the suffix keeps their keys apart:
    // action 0 gives PRINTGLTRANSSC/PRINT, 2 gives PRINTGLTRANSSC/FILE and 1 gives
    // PRINTGLTRANSSC/DESIGN. A negative action leaves the bare name.
    if (e.designerAction < 0) return e.procedure;
    if (e.designerAction == kDesignerPrintFile) return e.procedure + "/FILE";
    return e.procedure + (e.designerAction == kDesignerPrint ? "/PRINT" : "/DESIGN");
}

std::vector<MenuEntry> availableMenu(const std::vector<MenuEntry>& table, const ProcedureRegistry& registry) {
    std::vector<MenuEntry> menu;
    // The test is on the procedure alone, so the print, file and design entries of one report come
    // and go together.
    for (const MenuEntry& e : table)
        if (registry.contains(e.procedure)) menu.push_back(e);
    return menu;
}

std::vector<MenuEntry> availableMenu(const ProcedureRegistry& registry) {
    return availableMenu(mainMenuTable(), registry);
}

std::string menuText(const std::vector<MenuEntry>& menu) {
    if (menu.empty()) return "No procedures are available.\n";
    std::string out, group;
    for (const MenuEntry& e : menu) {
        // The group starts empty, so the first entry with a named group prints its heading; a
        // group whose entries were all filtered out gets none.
        if (e.group != group) {
            group = e.group;
            out += group + "\n";
        }
        out += "  " + e.caption + " (" + menuKey(e) + ")\n";
    }
    return out;
}

}  // namespace qrv
