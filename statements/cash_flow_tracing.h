#pragma once
// The direct method's tracing of cash, read from the suite's documents: payables payments drawn on
// a cash account (through the invoice's distribution when the invoice is traced by it, else to its
// job cost code's account), payroll checks (the whole check to its first line's account) and their
// deductions paid from cash, receivables receipts (to the invoice's job or first line account, any
// unapplied rest with the last), and the general-journal entries that touch a sales account. Only
// documents of the periods asked for are read. Payments and checks are negative, receipts
// positive.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"

namespace qrv {

// Payroll deductions paid from cash go to the cash-flow category with this record identifier.
inline constexpr uint32_t kPayrollDeductionsCategory = 3;

struct TracedFlow {
    int period = 0;
    std::string account;  // the account the flow was charged to, or
    uint32_t category = 0;  // the category it goes to directly (deductions)
    Decimal amount;
};

// A general-journal entry of the periods that touches a sales account: its lines in the order of
// their journal number's key.
struct TracedJournal {
    struct Line {
        std::string account;
        Decimal amount;  // debit-positive
        int period = 0;
    };
    uint32_t journalNo = 0;
    std::vector<Line> lines;  // every line of the journal number
    std::vector<Line> periodLines;  // its G/J lines of the periods, in the periods' order
};

struct TracedCash {
    std::vector<TracedFlow> flows;
    std::vector<TracedJournal> journals;  // in the order their first line was read
};

// `cashAccounts` and `salesAccounts` are statementAccountKey()s.
TracedCash traceCash(int firstPeriod, int lastPeriod, const std::set<std::string>& cashAccounts,
                     const std::set<std::string>& salesAccounts);

}  // namespace qrv
