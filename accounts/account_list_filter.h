#pragma once
// The filter words a caller leaves in REPORTFILTER before it opens the account list: which account
// types the list offers, its caption, and whether it lists by account number (with the locator)
// or in record order. Words compare exactly, letter case included, trailing blanks ignored; any
// other word lists every type.

#include <string>
#include <string_view>
#include <vector>

#include "ledger/kinds.h"

namespace qrv {

struct AccountListFilter {
    std::vector<AccountType> types;  // the types listed; empty = every type
    std::string caption;  // the window's caption
    bool byAccountNumber = false;  // KEYACCOUNT order with the locator (else record order)
};

AccountListFilter accountListFilter(std::string_view word);

// The window caption the second account lookup shows for a filter word (it filters nothing).
std::string accountLookupCaption(std::string_view word);

inline constexpr std::string_view kAccountListCaption = "General Ledger Accounts";

}  // namespace qrv
