/*
 * Starts from the account's running balance in the highest fiscal period and works backwards in
 * one pass over its lines, taking out the uncleared posted ones and noting the latest deposit on
 * the way. Without a balance row the start is 0 and no deposit is noted, but the subtraction still
 * runs.
 */
#include "bankrec/book_balances.h"

#include "bankrec/account_lines.h"
#include "bankrec/cash_line.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "ledger/cleared_status.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

BookBalances bookBalances(const GLRECRecord& reconciliation) {
    BookBalances b;
    {
        LocalRecord<GLFISCALRecord> period;
        // The key runs downward, so the first record read has the highest period; with none on
        // file it stays 0.
        period.file().set("KEYFISCALPERIODDOWN");
        if (period.file().tryNext() == 0) b.highestPeriod = period.rec.FiscalPeriod;
    }
    {
        LocalRecord<GLBALRecord> row;
        row.rec.AccountNumber = reconciliation.AccountNumber;
        row.rec.FiscalPeriod = b.highestPeriod;
        b.balanceRowFound = row.file().tryFetch("KEYACCOUNTFP") == 0;
        if (b.balanceRowFound) b.currentBalance = row.rec.RunningBalance;
    }
    b.beginning = b.currentBalance;
    b.asOfCutoff = b.currentBalance;
    Decimal lastDepositPeriod(-1);
    forEachAccountLine(reconciliation.AccountNumber.str(), [&](const GLTRANSRecord& line) {
        // This precedes the cleared test, so cleared lines count too. Within one period the line
        // read last wins, and starting at -1 admits period 0.
        if (b.balanceRowFound && clip(line.CheckNo.str()).empty() && line.FiscalPeriod.value() >= lastDepositPeriod) {
            lastDepositPeriod = line.FiscalPeriod.value();
            b.lastDepositAmount = signedAmount(line);
            b.lastDepositDate = line.TransDate;
        }
        if (line.Posted == 0 || !outstandingAtBank(kindOf<ClearedStatus>(line.ClearedStatus.str()))) return true;
        const Decimal amount = signedAmount(line);
        // From 1000, uncleared lines of 200 before the cut-off and -50 after it give a beginning
        // of 850 and 1050 as of the cut-off.
        b.beginning -= amount;
        if (afterCutoff(line, reconciliation)) b.asOfCutoff -= amount;
        return true;
    });
    return b;
}

}  // namespace qrv
