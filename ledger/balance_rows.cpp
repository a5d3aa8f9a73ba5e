/*
 * Adds and removes GLBAL rows inside units of work. To add, it reads the fiscal periods and the
 * rows an account already has, lets balanceRowsForNewAccount or balanceRowsForNewPeriods work out
 * the missing rows from them, and inserts the result. To delete, it walks a key from a given
 * position for as long as the rows match. The first insert or delete that fails ends the work, and
 * its result is returned from the unit's body.
 */
#include "ledger/balance_rows.h"

#include <vector>

#include "ledger/period_balance_rows.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/local_record.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {
namespace {

std::vector<int> periodsAscending() {
    LocalRecord<GLFISCALRecord> f;
    std::vector<int> periods;
    f.file().set("KEYFISCALPERIODUP");
    while (f.file().tryNext() == 0) periods.push_back(f.rec.FiscalPeriod);
    return periods;
}

std::vector<BalanceRowValues> rowsOfAccount(std::string_view account) {
    LocalRecord<GLBALRecord> b;
    std::vector<BalanceRowValues> rows;
    b.rec.AccountNumber = account;
    b.file().setAt("KEYACCOUNTNUMBER");
    // The key runs on into the next account, so the comparison is what ends the loop at this
    // account's last row.
    while (b.file().tryNext() == 0 && b.rec.AccountNumber == account)
        rows.push_back({b.rec.FiscalPeriod, b.rec.RunningBalance, b.rec.Budget, b.rec.BudgetPercent});
    return rows;
}

Result insertRows(std::string_view account, const std::vector<BalanceRowValues>& rows) {
    LocalRecord<GLBALRecord> b;
    for (const BalanceRowValues& v : rows) {
        // Clearing before each row keeps values of the previous insert out of the fields that are
        // not set below.
        b.file().clearBuffer();
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = static_cast<uint16_t>(v.period);
        b.rec.RunningBalance = v.runningBalance;
        b.rec.Budget = v.budget;
        b.rec.BudgetPercent = v.budgetPercent;
        if (Result added = insertedNumbered(b.file(), "Autoincrementing GLBal", "Inserting GLBal"); added.failed())
            return added;
    }
    return {};
}

// Deletes the rows read along a key from the position `position` sets while `matches` holds.
template <class Position, class Match>
Result deleteRows(std::string_view keyName, Position position, Match matches) {
    return UnitOfWork({&GLBALRecord::descriptor()}, "Delete").attempt([&] {
        LocalRecord<GLBALRecord> b;
        // The key value must be in the buffer before setAt, which takes its position from there.
        // The position and the match have to name the same rows, because the walk stops at the
        // first row that does not match.
        position(b.rec);
        b.file().setAt(keyName);
        while (b.file().tryNext() == 0 && matches(b.rec))
            if (Result removed = b.file().deleted("Deleting GLBal"); removed.failed()) return removed;
        return Result{};
    });
}

}  // namespace

Result addBalanceRowsForAccount(std::string_view accountNumber, const Decimal& beginningBalance) {
    return UnitOfWork({&GLBALRecord::descriptor()}, "Insert").attempt([&] {
        return insertRows(accountNumber,
                          balanceRowsForNewAccount(periodsAscending(), rowsOfAccount(accountNumber), beginningBalance));
    });
}

Result addBalanceRowsForNewPeriods() {
    return UnitOfWork({&GLBALRecord::descriptor(), &GLMASTERRecord::descriptor()}, "Insert").attempt([] {
        // The periods are read once for all accounts, while the existing rows are read again for
        // each account in the loop.
        const std::vector<int> periods = periodsAscending();
        LocalRecord<GLMASTERRecord> m;
        m.file().set("KEYACCOUNT");
        while (m.file().tryNext() == 0) {
            const std::string account = m.rec.AccountNumber;
            Result added =
                insertRows(account, balanceRowsForNewPeriods(periods, rowsOfAccount(account), m.rec.BeginningBalance));
            if (added.failed()) return added;
        }
        return Result{};
    });
}

Result deleteBalanceRowsOfAccount(std::string_view accountNumber) {
    if (clipView(accountNumber).empty()) return {};  // a blank number names no account
    return deleteRows(
        "KEYACCOUNTNUMBER", [&](GLBALRecord& r) { r.AccountNumber = accountNumber; },
        [&](const GLBALRecord& r) { return r.AccountNumber == accountNumber; });
}

Result deleteBalanceRowsOfPeriod(int fiscalPeriod) {
    return deleteRows(
        "KEYFISCALPERIOD", [&](GLBALRecord& r) { r.FiscalPeriod = static_cast<uint16_t>(fiscalPeriod); },
        [&](const GLBALRecord& r) { return r.FiscalPeriod == fiscalPeriod; });
}

}  // namespace qrv
