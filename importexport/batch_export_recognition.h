#pragma once
// Knowing the batch export's own file when it is handed to a reader meant for another format: its
// first line (blank lines passed over) reads whole by the built-in source's layout, full or
// without job cost, ending with its side, C or D.

#include <filesystem>

namespace qrv {

bool isBatchExportFile(const std::filesystem::path& file);

}  // namespace qrv
