/*
 * Sums posting amounts per account and period in memory, then applies them to the balance rows in
 * one ascending pass per account. A row is thus written at most once in a pass, however many lines
 * touched it.
 */
#include "ledger/period_activity.h"

#include "data/glmaster.h"
#include "runtime/records/local_record.h"

namespace qrv {

void PeriodActivity::add(std::string_view account, int period, const Decimal& debitPositive) {
    auto known = lookup_.find(account);  // no text made for a known account
    if (known == lookup_.end()) {
        const auto made = byAccount_.try_emplace(std::string(account)).first;
        // The key views the text inside the map's node, which stays in place as the map grows; a
        // view of the argument could outlive its text.
        known = lookup_.emplace(made->first, &made->second).first;
    }
    std::map<int, Decimal>& periods = *known->second;
    auto [it, added] = periods.try_emplace(period, debitPositive);
    if (!added) it->second += debitPositive;
}

namespace {

Result missingRow(const std::string& account, int period) {
    return Result::failed("Account " + account + " has no balance row for fiscal period " + std::to_string(period) +
                          ".")
        .withTitle("Missing Balance Row");
}

Result addToAccount(const std::string& account, const std::map<int, Decimal>& periods) {
    LocalRecord<GLBALRecord> row;
    row.rec.AccountNumber = account;
    // Rows before the earliest active period are unaffected, so reading starts there.
    row.rec.FiscalPeriod = static_cast<uint16_t>(periods.begin()->first);
    row.file().setAt("KEYACCOUNTFP");
    Decimal carried;  // the activity of the periods read so far
    auto next = periods.begin();
    while (row.file().tryNext() == 0 && row.rec.AccountNumber == account) {
        const int period = row.rec.FiscalPeriod;
        Decimal own;
        for (; next != periods.end() && next->first <= period; ++next) {
            // The rows have gone past a period with activity: with activity in 5 and rows 4 and 6,
            // row 6 reveals the gap.
            if (next->first < period) return missingRow(account, next->first);
            own += next->second;
        }
        carried += own;
        // With 100 in period 3 and -100 in period 5, row 4 only gains 100 in its running balance,
        // row 5 loses 100 in its balance alone, and the pass ends at row 6.
        if (own.isZero() && carried.isZero()) {
            if (next == periods.end()) break;
            continue;
        }
        row.rec.Balance += own;
        row.rec.RunningBalance += carried;
        if (Result saved = row.file().updated("Saving GLBal"); saved.failed()) return saved;
    }
    if (next != periods.end()) return missingRow(account, next->first);
    return {};
}

}  // namespace

Result addActivityToBalances(const PeriodActivity& activity) {
    for (const auto& [account, periods] : activity.byAccount())
        if (Result done = addToAccount(account, periods); done.failed()) return done;
    return {};
}

}  // namespace qrv
