#include "runtime/files/path_within.h"

namespace qrv {

bool liesWithin(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    const auto f = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const auto d = std::filesystem::weakly_canonical(folder, ec);
    if (ec || d.empty()) return false;
    auto fi = f.begin();
    for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
        if (di->empty()) continue;  // the empty last part of a folder written with a trailing '/'
        if (fi == f.end() || *fi != *di) return false;
    }
    return true;
}

}  // namespace qrv
