#pragma once
// Department ids as the department form keeps them; where the department lies in an account number
// is the account-number model's (ledger/account_number.h).

#include <optional>
#include <string>
#include <string_view>

namespace qrv {

inline constexpr const char* kConsolidatedDescription = "Consolidated Statement";

// A department id as typed, made what the department form keeps: "CON" in any letter case is "CON";
// an id of digits no longer than the segment is filled with leading zeros to its length. None (the
// id is cleared) for a blank id, one longer than the segment, or one with another character.
std::optional<std::string> keptDepartmentId(std::string_view typed, size_t segmentLength);

}  // namespace qrv
