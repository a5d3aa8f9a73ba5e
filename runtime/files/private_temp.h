#pragma once
// The process's private folder for temporary files (page files, page documents, joined PDFs) and
// for every temporary folder the process makes (a preview's page images, a print job, rows kept on
// disk: createPrivateTempFolder): made once with mkdtemp (mode 0700) under the system's temporary
// folder, so no other user can guess, replace or read the files in it. The folder and what is left
// in it are removed when the process ends.
//
// A process killed cannot remove its folder: the folder holds a lock file that its process holds
// locked for as long as it runs (the lock goes with the process, however it ends), and
// removeLeftoverPrivateFolders removes the folders whose lock no one holds any longer, as the
// program does when it starts. A folder whose process still runs is never removed.

#include <string>

#include "runtime/files/file_replace.h"

namespace qrv {

// The folder; empty when it cannot be made.
std::string privateTempFolder();
// Removes the private folders ("qrvgl-*" under the system's temporary folder) of this user's
// processes that have ended without removing their own; those of running processes stay.
void removeLeftoverPrivateFolders();
// Creates a new empty file "<folder>/<prefix>XXXXXX<suffix>" exclusively and answers its name;
// empty on failure.
std::string createPrivateTempFile(const std::string& prefix, const std::string& suffix);
// Makes a new folder "<folder>/<prefix>XXXXXX" (mode 0700) and answers its name; empty on failure.
// What is written in it is a file of the private folder (durabilityOf).
std::string createPrivateTempFolder(const std::string& prefix);
// Creates `name` in the private folder exclusively (O_CREAT|O_EXCL|O_NOFOLLOW); false when it
// exists or cannot be made.
bool createExclusive(const std::string& path);
// How a document written to `file` is saved: a file of the private folder (a page document, a
// joined file on its way to the output) is not synced to disk, the output it ends in is.
Durability durabilityOf(const std::string& file);

}  // namespace qrv
