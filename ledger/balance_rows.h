#pragma once
// Keeps the rule that every account has exactly one period balance row (GLBAL) for every fiscal
// period: rows are added when an account or periods are added, and removed with their account or
// period. Each call works on buffers of its own, so the caller's record buffers are left alone,
// and makes its changes as one unit of work (part of the caller's unit when one is open): a call
// that fails has written nothing, and the caller's unit is marked failed.

#include <string_view>

#include "runtime/values/decimal.h"
#include "runtime/values/result.h"

namespace qrv {

// A new account: a row for every period that has none, each starting at the beginning balance.
Result addBalanceRowsForAccount(std::string_view accountNumber, const Decimal& beginningBalance);

// New periods: every account gets a row for every period it lacks, carrying forward the running
// balance and budget of its latest earlier row (the beginning balance where it has none).
Result addBalanceRowsForNewPeriods();

// An account or a period that was deleted takes its rows with it.
Result deleteBalanceRowsOfAccount(std::string_view accountNumber);
Result deleteBalanceRowsOfPeriod(int fiscalPeriod);

}  // namespace qrv
