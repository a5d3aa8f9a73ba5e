#include "accounts/account_list_filter.h"

#include <array>

#include "runtime/field_types.h"

namespace qrv {

namespace {

struct Word {
    std::string_view word, types, caption;
};

constexpr std::array kWords{
    Word{"Checking Accounts", "C", "Checking Accounts"},
    Word{"CreditCardsOnly", "V", "Credit Card Accounts"},
    Word{"Income Accounts", "S", "Income Accounts"},
    Word{"Receivable Accounts", "R", "Receivable Accounts"},
    Word{"Accounts Payable", "P", "Accounts Payable Accounts"},
    Word{"Subcontracts Payable", "B", "Subcontracts Payable Accounts"},
    Word{"All Payable Accounts", "PB", "Accounts Payable and Subcontracts Payable Accounts"},
};

}  // namespace

AccountListFilter accountListFilter(std::string_view word) {
    std::string_view w = clipView(word);
    for (const Word& entry : kWords)
        if (entry.word == w) return {std::string(entry.types), std::string(entry.caption), false};
    return {"", std::string(kAccountListCaption), true};
}

std::string accountLookupCaption(std::string_view word) {
    std::string_view w = clipView(word);
    if (w == "Checking Accounts") return "Checking Accounts";
    if (w == "CreditCardsOnly") return "Credit Card Accounts";
    return std::string(kAccountListCaption);
}

}  // namespace qrv
