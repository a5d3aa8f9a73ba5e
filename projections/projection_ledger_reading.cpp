/*
 * Joins a statement format with the ledger's figures into the plain data a projection calculates
 * from. readProjectionLedger loads the set-up record and the format and hands them to
 * projectionLedger, which walks the line items, then the chart's accounts for cash, and last
 * places the special accounts through lineItemHolding. Account numbers pass through
 * statementAccountKey before they are looked up or stored, so that keys from different sources
 * match.
 */
#include "projections/projection_ledger_reading.h"

#include "data/systems.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "statements/ledger_statement_source.h"

namespace qrv {

std::optional<uint16_t> lineItemHolding(const StatementFormat& format, std::string_view account) {
    const auto& held = format.membershipsByAccount();
    auto it = held.find(statementAccountKey(account));
    if (it == held.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

ProjectionLedger projectionLedger(const StatementFormat& format, const StatementSource& figures, int startPeriod,
                                  const SYSTEMSRecord& setup) {
    ProjectionLedger out;
    bool income = false;
    for (const StatementLineItem& item : format.items()) {
        // The flag stays on once an item with statementStart is met, so the result depends on the
        // items coming in sort order.
        income = income || item.statementStart;
        ProjectionLineItem p{item.id, item.accountLine(), income, {}};
        for (const std::string& account : item.accounts) {
            const std::string key = statementAccountKey(account);
            p.accounts.push_back(key);
            const StatementAccount* a = figures.account(key);
            // An account without figures stays a member of its line item but gets no sales mark
            // and no opening balance.
            if (!a) continue;
            if (a->type == AccountType::Sales) out.salesAccounts.insert(key);
            if (const PeriodFigures* f = startPeriod > 1 ? figures.figures(key, startPeriod - 1) : nullptr)
                out.openingBalances[key] = f->running;
        }
        out.items.push_back(std::move(p));
    }
    // Cash is summed over the chart and not over the format, so a cash account that no line item
    // holds still counts. A start in period 5 takes the running balances of period 4; a start in
    // period 1 leaves the sum at zero.
    if (startPeriod > 1)
        for (const StatementAccount& a : figures.accounts())
            if (a.type == AccountType::Cash)
                if (const PeriodFigures* f = figures.figures(statementAccountKey(a.number), startPeriod - 1))
                    out.openingCash += f->running;
    out.quickExcludedAccount = statementAccountKey(setup.QuickExcludedAccount.str());
    out.retentionReceivableAccount = statementAccountKey(setup.RetentionReceivableAccount.str());
    out.receivablesItem = lineItemHolding(format, setup.ARAccount.str());
    out.payablesItem = lineItemHolding(format, setup.APAccount.str());
    out.currentEarningsItem = lineItemHolding(format, setup.CurrentEarningsAccount.str());
    out.retainedEarningsItem = lineItemHolding(format, setup.RetainedEarningsAccount.str());
    return out;
}

ProjectionLedger readProjectionLedger(int format, int startPeriod) {
    LocalRecord<SYSTEMSRecord> setup;
    setup.file().setRecordOrder();
    if (setup.file().tryNext() != 0) setup.file().clearBuffer();
    const LedgerStatementSource figures;
    return projectionLedger(StatementFormat::read(format), figures, startPeriod, setup.rec);
}

}  // namespace qrv
