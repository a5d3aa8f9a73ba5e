/*
 * Copies into a uniquely named temporary file, then renames it over the target, removing the
 * temporary file when a step fails.
 */
#include "pdf/file_copy.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qrv {

bool copyFileReplacing(const std::string& from, const std::string& to) {
    const std::filesystem::path target(to);
    // It must sit in the target's directory because rename cannot cross file systems. A bare name
    // such as a.pdf has no parent path, so "." is used.
    std::string tmp =
        (target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")).string() + "/.qrvcopy-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    ::close(fd);
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
        // Closing flushes the last bytes, so a full disk shows up in the check of out below.
        out.close();
        if (!in.good() && !in.eof()) {
            ::unlink(tmp.c_str());
            return false;
        }
        if (!out) {
            ::unlink(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    // mkstemp creates the file for its owner alone; the mode is widened before the rename makes it
    // visible under the target name.
    std::filesystem::permissions(tmp, std::filesystem::perms(0644), ec);
    if (std::rename(tmp.c_str(), to.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace qrv
