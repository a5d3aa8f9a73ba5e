#pragma once
// The year-end close proper: one journal entry in an unposted batch whose lines bring every
// income-statement account of a statement format to zero at the closing period, and one line that
// puts the net on retained earnings. It posts nothing; the batch is proof-listed and posted at the
// batch desk like any other.
//
// Each account is closed once, by the reverse of its running balance at the end of the closing
// period (a positive balance is credited, a negative one debited), even when two line items of the
// format name it. The entry and its lines are written as one unit of work: all of them or none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/systems.h"
#include "ledger/kinds.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace qrv {

struct ClosingRequest {
    uint16_t period = 0;
    uint16_t batch = 0;
    Date date;
    bool maintainControl = false;  // the prior-years mode for the job cost control accounts
    uint16_t statementId = 1;  // the format whose line items are walked
};

// Why the set-up does not allow the close: the message's title and text.
struct ClosingRefusal {
    std::string title;
    std::string text;
};

// The retained-earnings account must exist.
std::optional<ClosingRefusal> retainedEarningsRefusal(const SYSTEMSRecord& setup);
// In the prior-years mode: the first control family (job income, then the five cost types) that
// has no prior-years account while one of its control accounts carries a balance at the period.
std::optional<ClosingRefusal> controlSetupRefusal(const SYSTEMSRecord& setup, uint16_t period);
// Whether the ledger has the account (GLMASTER); a blank number never.
bool ledgerAccountExists(const std::string& account);

// The characters of the set-up's account numbers before the department part.
int accountPartLength(const SYSTEMSRecord& setup);

struct ClosingLine {
    std::string account;
    DebitCredit side = DebitCredit::Credit;
    Decimal amount;  // positive
};

struct ClosingEntry {
    std::vector<ClosingLine> lines;  // the account lines in walk order, the retained-earnings line last
    Decimal debits;
    Decimal credits;
};

// The closing entry's totals or a line's amount do not fit the entry's fields ("Amount Too Large"):
// tested before anything is written.
std::optional<ClosingRefusal> closingTooLargeRefusal(const ClosingEntry& entry);

// The line items of the format (what the walk's progress counts).
int lineItemCount(uint16_t statementId);

// Walks the format's income-statement items; `walked` is called for each of the format's items met.
ClosingEntry planClosing(const ClosingRequest& request, const SYSTEMSRecord& setup,
                         const std::function<void()>& walked);

// Writes the entry (GLTRANSGROUP) and its lines (GLTRANSB) in one unit of work; the new entry's
// number, or none when nothing was written (the user was told why).
std::optional<uint16_t> writeClosing(const ClosingRequest& request, const ClosingEntry& entry);

}  // namespace qrv
