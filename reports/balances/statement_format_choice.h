#pragma once
// The statement format a balance report prints by, from the one-byte choice its limit set keeps:
// with several formats kept, the chosen one, or when none is chosen the first single-company
// format on file, whatever its number (0 when there is none); with one format kept, format 1
// whatever the set holds. A set keeps the format in a byte, so only formats 1 to 255 can be chosen.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/systems.h"

namespace qrv {

inline constexpr int kHighestChoosableFormat = 255;

int wantedStatementFormat(uint8_t chosen, const std::optional<SYSTEMSRecord>& company);

// The formats a form offers (identifier and description, in file order); with `singleCompanyOnly`
// multi-company formats are left out, with `oneByte` those above 255.
std::vector<std::pair<int, std::string>> choosableStatementFormats(bool singleCompanyOnly, bool oneByte = true);

// A format's description (blank when it is not on file).
std::string statementFormatDescription(int format);

}  // namespace qrv
