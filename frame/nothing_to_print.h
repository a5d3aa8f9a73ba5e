#pragma once
// Why a report printed nothing, by the number of records of its primary file.

#include <string>

namespace qrv {

inline constexpr const char* kNothingToPrintTitle = "Nothing to Print...";

// "The primary file has no records!", "Your Limits have excluded the one record!", "... both
// records!", "Your Limits have excluded all 1000 records!".
std::string nothingToPrintReason(long long records);

}  // namespace qrv
