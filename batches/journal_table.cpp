/*
 * Keeps the journal drop list and finds the entry that belongs to a stored code.
 */
#include "batches/journal_table.h"

#include "runtime/values/text.h"

namespace qrv {

const std::vector<std::string>& journalTableEntries() {
    static const std::vector<std::string> entries = {
        "G/J General Journal Entry",
        "A/P Accounts Payable (Invoices and Checks)",
        "C/R Cash Receipts (AR Receipts)",
        "S/J Sales Journal (AR Invoices)",
        "P/R Payroll (Timesheets and Paychecks)",
        "I/N Inventory (Pick Tickets and Adjustments)",
        "E/C Equipment Costing (Log Entries)",
        "J/C Job Costing (Job Closings)",
        std::string(kUserDefinedJournal),
    };
    return entries;
}

std::string journalEntryOf(std::string_view code) {
    // The code must be three characters after clipping and match in upper and lower case: "A/P"
    // finds the Accounts Payable entry, while "A/" and "a/p" give "User Defined".
    const std::string wanted = clip(code);
    for (const std::string& entry : journalTableEntries())
        if (entry != kUserDefinedJournal && !wanted.empty() && entry.compare(0, 3, wanted) == 0 && wanted.size() == 3)
            return entry;
    return std::string(kUserDefinedJournal);
}

}  // namespace qrv
