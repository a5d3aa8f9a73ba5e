#pragma once
// CheckNumberQ: the last check number typed on a line per checking account, from which the line form
// proposes the next one. A proposal only, shared by the process (a user working in two desks sees
// the numbers of both) and emptied when a batch desk opens. An entry stands for the first ten
// characters of the account number, so the departmental copies of one bank account (numbers that
// differ only in their last two characters) share one check book.

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/values/field_types.h"
#include "runtime/values/queue.h"

namespace qrv {

struct CheckNumberQRow {
    Str<10> CQACCOUNT;  // the account number's first ten characters
    uint32_t CQCHECKNUMBER = 0;
};

extern SharedQueue<CheckNumberQRow> CheckNumberQ;

// The number to propose for the account: the last one typed plus 1; none after 4294967295.
std::optional<uint32_t> proposedCheckNumber(std::string_view account);
// Notes the check number typed for the account (its numeric value). A number above 4294967295
// leaves the account with none to propose.
void rememberCheckNumber(std::string_view account, std::string_view checkNumber);

}  // namespace qrv
