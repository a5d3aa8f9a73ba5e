#include "runtime/files/user_file_name.h"

#include <mutex>

namespace qrv {

namespace {

std::mutex folderMu;
std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}

}  // namespace

void setUserFilesFolder(std::filesystem::path f) {
    std::lock_guard lk(folderMu);
    folder() = std::move(f);
}

std::filesystem::path userFilesFolder() {
    std::lock_guard lk(folderMu);
    return folder();
}

std::string userFilePath(std::string_view typed) {
    const std::filesystem::path name{std::string(typed)};
    if (typed.empty() || name.has_root_directory()) return std::string(typed);
    const std::filesystem::path base = userFilesFolder();
    if (base.empty()) return std::string(typed);
    return (base / name).lexically_normal().string();
}

}  // namespace qrv
