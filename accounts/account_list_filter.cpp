/*
 * Picks the account types, caption and ordering of an account list by matching the caller's word,
 * trailing blanks clipped, against one fixed table. A word without a match falls back to the
 * general caption.
 */
#include "accounts/account_list_filter.h"

#include <array>

#include "runtime/values/field_types.h"

namespace qrv {

namespace {

struct Word {
    std::string_view word;
    std::vector<AccountType> types;
    std::string_view caption;
};

const std::array<Word, 7>& words() {
    static const std::array<Word, 7> list{
        Word{"Checking Accounts", {AccountType::Cash}, "Checking Accounts"},
        Word{"CreditCardsOnly", {AccountType::CreditCard}, "Credit Card Accounts"},
        Word{"Income Accounts", {AccountType::Sales}, "Income Accounts"},
        Word{"Receivable Accounts", {AccountType::Receivable}, "Receivable Accounts"},
        Word{"Accounts Payable", {AccountType::Payable}, "Accounts Payable Accounts"},
        Word{"Subcontracts Payable", {AccountType::SubcontractsPayable}, "Subcontracts Payable Accounts"},
        Word{"All Payable Accounts",
             {AccountType::Payable, AccountType::SubcontractsPayable},
             "Accounts Payable and Subcontracts Payable Accounts"},
    };
    return list;
}

}  // namespace

AccountListFilter accountListFilter(std::string_view word) {
    std::string_view w = clipView(word);
    // A match returns false for byAccountNumber, so a narrowed list runs in record order; the
    // fallback, with its empty type list, asks for account number order.
    for (const Word& entry : words())
        if (entry.word == w) return {entry.types, std::string(entry.caption), false};
    return {{}, std::string(kAccountListCaption), true};
}

std::string accountLookupCaption(std::string_view word) {
    // This lookup knows two words of its own and does not consult the table: "Income Accounts"
    // gets the general caption here.
    std::string_view w = clipView(word);
    if (w == "Checking Accounts") return "Checking Accounts";
    if (w == "CreditCardsOnly") return "Credit Card Accounts";
    return std::string(kAccountListCaption);
}

}  // namespace qrv
