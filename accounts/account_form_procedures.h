#pragma once
// The account form and what it keeps: the account itself (UPDATEGLMASTER), the sub-accounts of a
// distribution account (UPDATEGLSUBACT) and the beginning balances (UPDATEBEGINNINGBALANCES).
// Each is registered under its exported name; the request comes in GLOBALREQUEST, the answer goes
// back in GLOBALRESPONSE.

#include <string_view>

namespace qrv {

// The training video of the chart of accounts, played from its list and its form.
inline constexpr std::string_view kAccountsTrainingVideo = "GLACEnt";

// Adds, changes or views the account in GLMASTER's buffer (delete: removes it without a window).
void UpdateGLMaster();

// Adds, changes or deletes the sub-account row in GLSUBACT's buffer of the distribution account in
// GLMASTER's buffer.
void UpdateGLSubAct();

// Lists every account's beginning balance for editing once the system password has been given.
void UpdateBeginningBalances();

}  // namespace qrv
