#pragma once
// A database damaged as a failing disk damages one: the pages of some of its tables overwritten
// with bytes that make no page, the rest of the file as it was.

#include <filesystem>
#include <string>
#include <vector>

namespace qrvtest {

// Checks what the write-ahead log holds back into the file, then overwrites the root page of each
// table named and of each of its keys (a table of a few rows is that page alone). False when the
// database or a table cannot be found.
bool damageTables(const std::filesystem::path& database, const std::vector<std::string>& tables);

}  // namespace qrvtest
