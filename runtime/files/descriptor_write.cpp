/*
 * Repeats write until the text is used up, since one call may take only part of it.
 */
#include "runtime/files/descriptor_write.h"

#include <unistd.h>

#include <cerrno>

namespace qrv {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace qrv
