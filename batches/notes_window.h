#pragma once
// Opens the notes of a record in the suite's notes window: the entity code, the record's key
// (left-aligned in 15 characters) and the window's heading.

#include <string_view>

namespace qrv {

void showNotes(std::string_view entity, std::string_view key, std::string_view heading);

}  // namespace qrv
