#pragma once
// Keeps the rule that every account has exactly one period balance row (GLBAL) for every fiscal
// period: rows are added when an account or periods are added, and removed with their account or
// period. Each call works on buffers of its own, so the caller's record buffers are left alone,
// and makes its changes as one unit of work (part of the caller's unit when one is open): a call
// that answers an error has written nothing, and the caller's unit is marked failed.

#include <string_view>

#include "runtime/decimal.h"

namespace qrv {

// A new account: a row for every period that has none, each starting at the beginning balance.
// Answers 0, or the file error code of the write that failed (90 when the unit could not begin).
[[nodiscard]] int addBalanceRowsForAccount(std::string_view accountNumber, const Decimal& beginningBalance);

// New periods: every account gets a row for every period it lacks, carrying forward the running
// balance and budget of its latest earlier row (the beginning balance where it has none).
[[nodiscard]] int addBalanceRowsForNewPeriods();

// An account or a period that was deleted takes its rows with it.
[[nodiscard]] int deleteBalanceRowsOfAccount(std::string_view accountNumber);
[[nodiscard]] int deleteBalanceRowsOfPeriod(int fiscalPeriod);

}  // namespace qrv
