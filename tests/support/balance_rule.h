#pragma once
// The ledger's balance rule (ledger/balance_rule.h), the same check the ledger runs at every commit,
// over a whole company database: the current data folder's, or the one at `path`; and SQLite's
// integrity check.

#include <string>
#include <vector>

#include "ledger/balance_rule.h"

namespace qrvtest {

// Each breach as a sentence; empty when the rule holds.
using qrv::balanceRuleBreaches;

// "ok" when SQLite finds the database sound, else what it found.
std::string integrityCheck(const std::string& databasePath);

}  // namespace qrvtest
