#pragma once
// AccountDropQ: the module's account pick list, one for the whole process, from which the
// sub-accounts of a distribution account are chosen. Rows are kept sorted by DQACCOUNT, which holds
// the first 10 characters of the account number. Every access goes through the queue's lock.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/field_types.h"
#include "runtime/values/queue.h"

namespace qrv {

struct AccountDropQRow {
    Str<10> DQACCOUNT;
    Str<40> DQDESCRIPTION;
};

extern SharedQueue<AccountDropQRow> AccountDropQ;

// Fills the empty pick list with every account except distribution accounts and the retained
// earnings, current earnings and year-end accounts of the company set-up; a list that holds rows
// is left as it is.
void fillAccountDropQIfEmpty();

// Adds an account (its number cut to 10 characters) and keeps the list sorted.
void addToAccountDropQ(std::string_view accountNumber, std::string_view description);

// Takes an account out of the list; the row taken, or none when the account was not in it.
std::optional<AccountDropQRow> takeFromAccountDropQ(std::string_view accountNumber);

// The description the list holds for an account ("" when the list has no row for it).
std::string accountDropDescription(std::string_view accountNumber);

}  // namespace qrv
