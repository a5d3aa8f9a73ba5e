#pragma once
// Everything filed under a loan's number, removed as one unit of work: its payment schedule, its
// attachments and its notes, and the loan record itself when the loan goes. The stored copies of
// the attachments are removed once the unit is committed, so a removal that fails loses no file.

#include <cstdint>

namespace qrv {

// True when committed (a failed write has been shown and nothing is removed).
bool removeLoanFiling(uint32_t loanId, bool withLoan);

}  // namespace qrv
