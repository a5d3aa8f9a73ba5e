/*
 * Fills the base class in two read-only passes, accounts first and balance rows second, each
 * naming just the fields it uses. The constructor makes both passes; postedAfter runs its own
 * query on every call and keeps nothing afterwards.
 */
#include "statements/ledger_statement_source.h"

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "runtime/records/view.h"

namespace qrv {

namespace {
constexpr int kPageRows = 2000;
}  // namespace

long long balanceRowsOnFile() {
    LocalRecord<GLBALRecord> b;
    return b.file().records();
}

LedgerStatementSource::LedgerStatementSource() {
    {
        GLMASTERRecord a;
        View v(a);
        v.setOrder("");
        v.readOnly({"GLM:AccountNumber", "GLM:Description", "GLM:AccountType", "GLM:DepartmentID"});
        v.setPageSize(kPageRows);
        if (v.reset() == 0)
            while (v.next() == 0)
                addAccount({clip(a.AccountNumber.str()), clip(a.Description.str()),
                            kindOf<AccountType>(a.AccountType.str()), clip(a.DepartmentID.str())});
    }
    // Zero and -1 both become 0, because a negative count cast to size_t would turn into a huge
    // one.
    const long long periods = LocalRecord<GLFISCALRecord>().file().records();  // -1: unreadable
    expectPeriods(periods > 0 ? static_cast<size_t>(periods) : 0);
    GLBALRecord b;
    View v(b);
    v.setOrder("");
    v.readOnly({"GLBAL:AccountNumber", "GLBAL:FiscalPeriod", "GLBAL:Balance", "GLBAL:RunningBalance", "GLBAL:Budget"});
    v.setPageSize(kPageRows);
    // When this reset fails, the accounts already added stay, but without figures, and the
    // constructor reports nothing.
    if (v.reset() != 0) return;
    while (v.next() == 0)
        addFigures(b.AccountNumber.str(), b.FiscalPeriod,
                   {b.Balance.value(), b.RunningBalance.value(), b.Budget.value()});
}

std::map<std::string, Decimal> LedgerStatementSource::postedAfter(int period, Date day) const {
    std::map<std::string, Decimal> net;
    GLTRANSRecord t;
    View v(t);
    v.setOrder("KEYFISCALPERIOD");
    v.setRange({Value(static_cast<long long>(period))});
    v.names().bindVar("CutOffDate", day);
    // The comparison is strict, so lines posted on the cut-off day itself are left out.
    v.setFilter("GLT:PostingDate>CutOffDate");
    v.readOnly({"GLT:AccountNumber", "GLT:PostingDate", "GLT:CreditDebit", "GLT:Amount"});
    v.setPageSize(kPageRows);
    if (v.reset() != 0) return net;
    while (v.next() == 0) {
        // Debits add and everything else subtracts: a debit of 100 and a credit of 30 on one
        // account leave 70. Accounts without a matching line get no entry in the map.
        const bool debit = kindOf<DebitCredit>(t.CreditDebit.str()) == DebitCredit::Debit;
        net[statementAccountKey(t.AccountNumber.str())] += debit ? t.Amount.value() : -t.Amount.value();
    }
    return net;
}

}  // namespace qrv
