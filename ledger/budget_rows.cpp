/*
 * Updates and lists the budget fields of one account's balance rows, found by account and period.
 * Both functions work on rows that already exist; neither adds one.
 */
#include "ledger/budget_rows.h"

#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

Result writeBudgets(std::string_view account, const std::vector<PeriodBudget>& budgets) {
    return UnitOfWork({&GLBALRecord::descriptor()}, "Change").attempt([&]() -> Result {
        for (const PeriodBudget& b : budgets) {
            // A fresh record for each period keeps the fields of the row before out of this one.
            LocalRecord<GLBALRecord> row;
            row.rec.AccountNumber = std::string(account);
            row.rec.FiscalPeriod = static_cast<uint16_t>(b.period);
            if (row.file().tryFetch("KEYACCOUNTFP") != 0) continue;
            row.rec.Budget = b.budget;
            row.rec.BudgetPercent = b.percent;
            if (Result written = row.file().updated("Writing GLBal"); written.failed()) return written;
        }
        return {};
    });
}

std::vector<PeriodBudget> readBudgets(std::string_view account, int first, int last) {
    std::vector<PeriodBudget> out;
    if (first > last || last < 0) return out;
    LocalRecord<GLBALRecord> row;
    row.rec.AccountNumber = std::string(account);
    // A negative first is raised to 0, because the cast would turn -1 into 65535 and start the
    // read at the far end of the periods.
    row.rec.FiscalPeriod = static_cast<uint16_t>(std::max(first, 0));
    row.file().setAt("KEYACCOUNTFP");
    // Case and trailing blanks are ignored when matching the account; the first row of another
    // account or beyond last ends the walk.
    while (row.file().tryNext() == 0 && sameTextNoCase(clip(row.rec.AccountNumber.str()), clip(account)) &&
           row.rec.FiscalPeriod <= last)
        out.push_back({row.rec.FiscalPeriod, row.rec.Budget.value(), row.rec.BudgetPercent});
    return out;
}

}  // namespace qrv
