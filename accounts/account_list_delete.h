#pragma once
// The removal of an account: the count of posted lines that keeps an account from being deleted,
// and the removal of what goes with a deleted account. Each works on record buffers of its own, so
// the caller's buffers are left alone.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/record.h"
#include "runtime/values/result.h"

namespace qrv {

// An account's notes are filed under this entity code.
inline constexpr std::string_view kAccountNotesEntity = "GLMaster";

// Posted transaction lines (GLTRANS) of the account.
long long postedLineCount(std::string_view accountNumber);

// "The Transaction File currently holds N transactions to this account.  It cannot be deleted at this time."
std::string accountHasPostedLinesMessage(long long count);

// The files an account's removal changes, for its unit of work.
std::vector<const RecordDesc*> accountRemovalFiles();

// Removes, inside the caller's unit of work, what belongs to a deleted account or names it: its
// balance rows, notes, sub-account rows and bank record, every account line item ('S') naming it in
// any statement format, and every membership naming the account. The members of totals and the
// consolidation rows naming such a line item stay until the total's form is opened or a statement
// is printed. It stops at the first write that fails. A blank number removes nothing: item members of totals carry a blank member account, and
// they must not go with a nameless account.
Result deleteAccountCompanions(std::string_view accountNumber);

}  // namespace qrv
