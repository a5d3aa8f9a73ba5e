#pragma once
// The balance rule, worked out again from the posted lines: every account has one balance row
// (GLBAL) for every fiscal period; a row's balance is the sum of the posted lines of its account
// and period (debits positive), and its running balance the account's beginning balance plus the
// posted lines of that period and every earlier one. Reads the company database at `path` (the
// current data folder's by default) through a connection of its own.

#include <string>
#include <vector>

namespace qrvtest {

// Each breach as a sentence; empty when the rule holds.
std::vector<std::string> balanceRuleBreaches();
std::vector<std::string> balanceRuleBreaches(const std::string& databasePath);

// "ok" when SQLite finds the database sound, else what it found.
std::string integrityCheck(const std::string& databasePath);

}  // namespace qrvtest
