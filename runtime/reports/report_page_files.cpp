/*
 * Hands out new, empty page files in a private folder that is made on the first request.
 * nextPageFile builds a name and claims it on disk at once, so that the page can be written to it
 * by name later. Failures surface as PageFileError with the system's reason.
 */
#include "runtime/reports/report_page_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/files/private_temp.h"

namespace qrv {

std::string makePrivateTempFolder(const std::string& prefix) {
    const std::string folder = createPrivateTempFolder(prefix);
    if (folder.empty()) {
        // Saved first, because privateTempFolder() may change errno.
        const int error = errno;
        const std::string in = privateTempFolder();
        throw PageFileError("cannot create a temporary folder in " +
                            (in.empty() ? std::string("the system's temporary folder") : in) + ": " +
                            std::strerror(error));
    }
    return folder;
}

void createFileExclusive(const std::string& path) {
    // O_EXCL makes an existing name an error, so asking twice for the same page number in one
    // folder throws while the first file is there.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw PageFileError("cannot create the page file " + path + ": " + std::strerror(errno));
    ::close(fd);
}

PrivatePageFolder::~PrivatePageFolder() {
    if (!folder_.empty()) ::rmdir(folder_.c_str());  // fails, as meant, while pages remain
}

std::string PrivatePageFolder::nextPageFile(int pageNo) {
    if (folder_.empty()) folder_ = makePrivateTempFolder("qrvreport-");
    char name[32];
    // Four digits are a minimum: 7 gives page0007.wmf, 12345 gives page12345.wmf.
    std::snprintf(name, sizeof name, "/page%04d.wmf", pageNo);
    std::string path = folder_ + name;
    createFileExclusive(path);
    return path;
}

}  // namespace qrv
