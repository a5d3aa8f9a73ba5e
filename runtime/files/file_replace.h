#pragma once
// Writing a whole file. replaceFileContents: readers see either its old contents or the new ones,
// never a part: the text goes into a new file beside it (created exclusively, flushed to disk),
// which is then renamed over it; the file keeps its permissions (a new one is made 0644).

#include <filesystem>
#include <string_view>

namespace qrv {

// False when the file could not be written (it is then unchanged and no temporary file is left).
bool replaceFileContents(const std::filesystem::path& path, std::string_view text);

// Writes the text over the file in place (creating it when missing) and leaves it that long; for
// files no one reads while they are written, such as a report's page files. False when it could
// not be written.
bool overwriteFileContents(const std::filesystem::path& path, std::string_view text);

}  // namespace qrv
