#include "ledger/balance_rows.h"

#include <vector>

#include "ledger/period_balance_rows.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "runtime/file_manager.h"
#include "runtime/local_record.h"
#include "runtime/transaction.h"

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
    while (b.file().tryNext() == 0 && b.rec.AccountNumber == account)
        rows.push_back({b.rec.FiscalPeriod, b.rec.RunningBalance, b.rec.Budget, b.rec.BudgetPercent});
    return rows;
}

int insertRows(std::string_view account, const std::vector<BalanceRowValues>& rows) {
    LocalRecord<GLBALRecord> b;
    for (const BalanceRowValues& v : rows) {
        b.file().clearBuffer();
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = static_cast<uint16_t>(v.period);
        b.rec.RunningBalance = v.runningBalance;
        b.rec.Budget = v.budget;
        b.rec.BudgetPercent = v.budgetPercent;
        if (b.file().tryInsert() != 0) return b.file().errorCode();
    }
    return 0;
}

// Deletes the rows read along a key from the position `position` sets while `matches` holds.
template <class Position, class Match>
int deleteRows(std::string_view keyName, Position position, Match matches) {
    Transaction t({&GLBALRecord::descriptor()});
    if (!t.opened()) return t.error().code;
    LocalRecord<GLBALRecord> b;
    position(b.rec);
    b.file().setAt(keyName);
    while (b.file().tryNext() == 0 && matches(b.rec))
        if (b.file().tryDeleteRecord() != 0) return b.file().errorCode();
    return t.commit();
}

}  // namespace

int addBalanceRowsForAccount(std::string_view accountNumber, const Decimal& beginningBalance) {
    Transaction t({&GLBALRecord::descriptor()});
    if (!t.opened()) return t.error().code;
    int rc = insertRows(accountNumber,
                        balanceRowsForNewAccount(periodsAscending(), rowsOfAccount(accountNumber), beginningBalance));
    return rc != 0 ? rc : t.commit();
}

int addBalanceRowsForNewPeriods() {
    Transaction t({&GLBALRecord::descriptor(), &GLMASTERRecord::descriptor()});
    if (!t.opened()) return t.error().code;
    const std::vector<int> periods = periodsAscending();
    LocalRecord<GLMASTERRecord> m;
    m.file().set("KEYACCOUNT");
    while (m.file().tryNext() == 0) {
        const std::string account = m.rec.AccountNumber;
        int rc = insertRows(account, balanceRowsForNewPeriods(periods, rowsOfAccount(account), m.rec.BeginningBalance));
        if (rc != 0) return rc;
    }
    return t.commit();
}

int deleteBalanceRowsOfAccount(std::string_view accountNumber) {
    if (clipView(accountNumber).empty()) return 0;   // a blank number names no account
    return deleteRows(
        "KEYACCOUNTNUMBER", [&](GLBALRecord& r) { r.AccountNumber = accountNumber; },
        [&](const GLBALRecord& r) { return r.AccountNumber == accountNumber; });
}

int deleteBalanceRowsOfPeriod(int fiscalPeriod) {
    return deleteRows(
        "KEYFISCALPERIOD", [&](GLBALRecord& r) { r.FiscalPeriod = static_cast<uint16_t>(fiscalPeriod); },
        [&](const GLBALRecord& r) { return r.FiscalPeriod == fiscalPeriod; });
}

}  // namespace qrv
