#pragma once
// The folders an installation keeps its own files in (its control, settings and companies folders,
// the files brought in from the browsers' machines, the backups before posting) are used only while
// they lead inside the installation's folder, every link followed (liesWithin,
// runtime/files/path_within.h): one that is a link to a folder outside, or lies beneath one, is
// never swept, read or written through. Checked when the program starts and again before each use,
// since a link may be made while it runs.

#include <filesystem>
#include <optional>
#include <string>

namespace qrv {

// The message refusing `folder` when it leads outside the installation's folder `home`, naming it
// as it lies in the installation ("uploads", "backups/DEMO"); nothing when it lies inside.
std::optional<std::string> folderLeadingOutside(const std::filesystem::path& folder, const std::filesystem::path& home);

}  // namespace qrv
