#pragma once
// The balance rule of the posted ledger:
//
// - each posted entry's lines balance: their debits equal their credits, unless the entry was
//   posted out of balance because the user accepted it (its stored totals then are its lines');
// - the posted entries' lines of every fiscal period net to zero (the lines of such accepted
//   entries aside; a line of no entry, GroupID 0, was not posted by the ledger and is weighed only
//   in its balance row);
// - every account has one balance row (GLBAL) for every fiscal period; a row's balance is the sum
//   of the posted lines of its account and period (debits positive), and its running balance the
//   running balance of the period before plus its own balance (the first period's: the account's
//   beginning balance plus its balance).
//
// The ledger keeps the rule itself: every unit of work that changes posted lines or balance rows is
// checked inside its commit over what it changed (the rows it wrote, their entries and periods), and
// a change that would break the rule is refused ("Ledger Out of Balance"), so the unit writes
// nothing. balanceRuleBreaches() checks a whole company's files (the tests, the benchmarks).
//
// Editing an account's beginning balance alone changes none of its balance rows; the whole check
// then finds the rows apart from the beginning balance, which is what the edit means.

#include <cstdint>
#include <string>
#include <vector>

namespace qrv {

// The entry about to be posted (GLTGRPP GroupID) goes in out of balance because the user accepted
// it: the open unit's check lets its lines differ. Declared before its lines are written.
void acceptOutOfBalanceEntry(uint32_t postedEntry);

// Each breach of the rule in the whole company database (the current data folder's, or the one at
// `databasePath`) as a sentence; empty when the rule holds.
std::vector<std::string> balanceRuleBreaches();
std::vector<std::string> balanceRuleBreaches(const std::string& databasePath);

}  // namespace qrv
