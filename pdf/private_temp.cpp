/*
 * Gives the process one temporary folder of its own and creates files and folders in it. The
 * folder is made on first use and removed at normal exit with all it holds. The creators answer an
 * empty string on failure, and durabilityOf uses the folder to tell passing files from lasting
 * ones.
 */
#include "pdf/private_temp.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "runtime/files/path_within.h"

namespace qrv {

std::string privateTempFolder() {
    static std::once_flag once;
    static std::string folder;
    // Simultaneous first callers wait for one attempt. If it fails, folder stays empty and is not
    // tried again.
    std::call_once(once, [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string tmpl = (ec ? std::filesystem::path("/tmp") : base) / "qrvgl-XXXXXX";
        // mkdtemp fills in the X characters in place and makes the folder accessible to its owner
        // only.
        if (::mkdtemp(tmpl.data()) != nullptr) {
            folder = tmpl;
            // Whatever a run left in it (after a crash of a report, say) goes with the process.
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            });
        }
    });
    return folder;
}

std::string createPrivateTempFile(const std::string& prefix, const std::string& suffix) {
    const std::string folder = privateTempFolder();
    if (folder.empty()) return "";
    std::string name = folder + "/" + prefix + "XXXXXX" + suffix;
    // mkstemps must know the suffix length to find the X characters before it: 4 for ".pdf".
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return "";
    ::close(fd);
    return name;
}

std::string createPrivateTempFolder(const std::string& prefix) {
    const std::string folder = privateTempFolder();
    if (folder.empty()) return "";
    std::string name = folder + "/" + prefix + "XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) return "";
    return name;
}

bool createExclusive(const std::string& path) {
    // O_EXCL makes an existing name fail, so true means that this call created the file.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

Durability durabilityOf(const std::string& file) {
    const std::string folder = privateTempFolder();
    // Files in the private folder go when the process exits, so they need not outlast it.
    return !folder.empty() && liesWithin(file, folder) ? Durability::ProcessOnly : Durability::Synced;
}

}  // namespace qrv
