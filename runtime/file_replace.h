#pragma once
// Writes a whole file so that readers see either its old contents or the new ones, never a part:
// the text goes into a new file beside it (created exclusively, flushed to disk), which is then
// renamed over it. The file keeps its permissions (a new one is made 0644).

#include <filesystem>
#include <string_view>

namespace qrv {

// False when the file could not be written (it is then unchanged and no temporary file is left).
bool replaceFileContents(const std::filesystem::path& path, std::string_view text);

}  // namespace qrv
