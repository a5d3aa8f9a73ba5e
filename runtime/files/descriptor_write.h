#pragma once
// Writing to a file, pipe or socket already open.

#include <string_view>

namespace qrv {

// Writes all of `text` to `fd`, going on where a signal broke a write off; false when the
// descriptor takes no more (errno says why).
bool writeAll(int fd, std::string_view text);

}  // namespace qrv
