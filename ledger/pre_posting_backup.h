#pragma once
// The backup before posting (PREPOSTBACKUP): a whole, consistent copy of the company database,
// made with SQLite's online backup (so other users may go on writing meanwhile), into a folder of
// its own under `backupsFolder` named for the date and time ("2024-03-15 143000"). The copy is
// written under another name and gets its own only once it is complete and passes SQLite's check,
// so a copy cut off by a kill is never counted; the next backup removes such leftovers. Only the
// newest `keep` complete backups are kept; older ones are removed after the new copy is complete.

#include <filesystem>
#include <string>

#include "runtime/values/result.h"

namespace qrv {

// `folder` is set to the new copy's folder; a failure says why no copy was made.
Result prePostBackup(const std::filesystem::path& backupsFolder, int keep, std::filesystem::path& folder);

}  // namespace qrv
