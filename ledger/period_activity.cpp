#include "ledger/period_activity.h"

#include "data/glmaster.h"
#include "runtime/local_record.h"

namespace qrv {

void PeriodActivity::add(std::string_view account, int period, const Decimal& debitPositive) {
    auto& periods = byAccount_[std::string(account)];
    auto [it, added] = periods.try_emplace(period, debitPositive);
    if (!added) it->second += debitPositive;
}

namespace {

BalanceUpdate addToAccount(const std::string& account, const std::map<int, Decimal>& periods) {
    LocalRecord<GLBALRecord> row;
    row.rec.AccountNumber = account;
    row.rec.FiscalPeriod = static_cast<uint16_t>(periods.begin()->first);
    row.file().setAt("KEYACCOUNTFP");
    Decimal carried;   // the activity of the periods read so far
    auto next = periods.begin();
    while (row.file().tryNext() == 0 && row.rec.AccountNumber == account) {
        const int period = row.rec.FiscalPeriod;
        Decimal own;
        for (; next != periods.end() && next->first <= period; ++next) {
            if (next->first < period) return {0, account, next->first};   // no row for that period
            own += next->second;
        }
        carried += own;
        if (own.isZero() && carried.isZero()) {
            if (next == periods.end()) break;
            continue;
        }
        row.rec.Balance += own;
        row.rec.RunningBalance += carried;
        if (row.file().tryUpdate() != 0) return {row.file().errorCode(), {}, 0};
    }
    if (next != periods.end()) return {0, account, next->first};
    return {};
}

}  // namespace

BalanceUpdate addActivityToBalances(const PeriodActivity& activity) {
    for (const auto& [account, periods] : activity.byAccount())
        if (BalanceUpdate done = addToAccount(account, periods); !done.ok()) return done;
    return {};
}

}  // namespace qrv
