#pragma once
// A loan's payment schedule on file (GLAMORT, read in payment order through GLA:KEYLOANID), made
// and re-amortised by the loan engine (assets_loans/loan_engine.h). Every change of a schedule is
// one unit of work: a failed write shows the runtime's error text and what was being done
// (" Saving GLAmort") and leaves the schedule as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets_loans/loan_engine.h"
#include "data/glloan.h"

namespace qrv {

LoanTerms loanTermsOf(const GLLOANRecord& loan);

struct StoredPayment {
    uint32_t recordId = 0;
    LoanPayment payment;
    uint32_t apInvoice = 0, arInvoice = 0;
};
std::vector<StoredPayment> readSchedule(uint32_t loanId);

LoanPayment paymentOf(const GLAMORTRecord& row);
// The payment's figures into the row (its loan, number and links stay).
void putPayment(const LoanPayment& payment, GLAMORTRecord& row);

// Why a schedule cannot be made from the loan as it stands: the message's title and text, and the
// control of the field to put right.
struct ScheduleRefusal {
    std::string title;
    std::string text;
    std::string field;
};
std::optional<ScheduleRefusal> scheduleRefusal(const GLLOANRecord& loan);

// Replaces the loan's schedule by a new one made from the loan as given, its paid and billed
// payments included (they are written again unpaid, without their invoice links; the invoices
// stay); true when written.
bool CreatePaymentSchedule(const GLLOANRecord& loan);
// Re-amortises the loan's schedule (loan_engine.h, reamortize); true when written.
bool ReamortizeLoan(const GLLOANRecord& loan, int firstPayment = 1, std::optional<Decimal> additional = std::nullopt);
// One payment changed by hand (loan_engine.h, changePayment) and the schedule re-amortised, as one;
// true when something was written.
bool changeScheduledPayment(const GLLOANRecord& loan, uint32_t recordId, const Decimal& additional,
                            const Decimal& total, bool paid);

// A payment about to be billed, changed by hand: its interest, additional principal and total (its
// actual principal the total less the interest), and the payments after it re-amortised (those
// paid keep theirs). True when something was written; nothing is written when the four figures
// stay as they were.
bool changeDuePayment(uint32_t recordId, const Decimal& interest, const Decimal& additional, const Decimal& total);

}  // namespace qrv
