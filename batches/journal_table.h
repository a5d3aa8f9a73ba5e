#pragma once
// The journals an entry can be posted to, as the entry form's drop list offers them: each entry
// stores its first three characters as the journal code; "User Defined" stores what the user types.

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

inline constexpr std::string_view kUserDefinedJournal = "User Defined";

const std::vector<std::string>& journalTableEntries();  // the drop list, "User Defined" last
// The entry of a journal code; "User Defined" for a code not in the table.
std::string journalEntryOf(std::string_view code);

}  // namespace qrv
