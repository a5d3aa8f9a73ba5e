#pragma once
// Whether a file lies within a folder, its path and the folder's each resolved first (".." parts and
// links), so that neither a climbing name nor a link leads out unnoticed.

#include <filesystem>

namespace qrv {

bool liesWithin(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace qrv
