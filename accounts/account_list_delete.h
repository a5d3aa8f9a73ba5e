#pragma once
// What the account list does around the removal of an account: the count of posted lines that
// keeps an account from being deleted, and the removal of what refers to a deleted account (its
// notes, its statement line items and its memberships in totals). Each works on record buffers of
// its own, so the caller's buffers are left alone.

#include <string>
#include <string_view>

namespace qrv {

// Posted transaction lines (GLTRANS) of the account.
long long postedLineCount(std::string_view accountNumber);

// "The Transaction File currently holds N transactions to this account.  It cannot be deleted at this time."
std::string accountHasPostedLinesMessage(long long count);

// Removes the account's notes, every account line item ('S') naming it in any statement format,
// and every total membership naming it. A row that cannot be removed is reported in a message
// (the file's error text followed by " Deleting Notes", " Deleting GLGroup" or " Deleting GLGrpMem")
// and the removal goes on. A blank number removes nothing: item members of totals carry a blank
// member account, and they must not go with a nameless account.
void deleteAccountReferences(std::string_view accountNumber);

}  // namespace qrv
