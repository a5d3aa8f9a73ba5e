#pragma once
// A byte-for-byte copy of a file written through a temporary file beside the target and renamed
// over it (mode 0644): readers of the target see the old file or the whole new one.

#include <string>

namespace qrv {

// False when any step fails (the target is then left as it was).
bool copyFileReplacing(const std::string& from, const std::string& to);

}  // namespace qrv
