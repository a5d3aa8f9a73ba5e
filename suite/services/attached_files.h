#pragma once
// The copies of files attached to records (IMAGES rows of loans and assets), kept inside the
// company's folder, in "Attachments": one file per row, named by the row's number alone. The
// user's own file is only ever read; no name a user typed, chose or dropped is handed to a shell
// or becomes part of a path inside the company's folder.
//
// The suite's procedures work on the IMAGES row in the thread's buffer:
//   STOREIMAGEFILE    copies the row's file (IMG:FILEPATH) in;
//   EXTRACTIMAGEFILE  puts a copy of the stored file, under the file's own name, in a private
//                     folder and answers its path in PDFFILENAME (blank when there is none);
//   REMOVEIMAGEFILE   removes the stored copy (never the user's file).

#include <filesystem>
#include <string>

#include "runtime/values/field_types.h"
#include "suite/records/notes.h"

namespace qrv {

std::filesystem::path storedCopyOf(uint32_t recordId);
// Copies the row's file in; false, with the reason in `error`, when it cannot be read or written.
bool storeAttachedFile(const IMAGESRecord& row, std::string* error);
// Removes the stored copy; nothing when there is none.
void removeAttachedFile(uint32_t recordId);
// A readable copy of the stored file named as the user's file was; "" when none is stored.
std::string extractAttachedFile(const IMAGESRecord& row);

// The date and time a file was last written, as the suite's GETFILEDATE and GETFILETIME answer
// them: 0 when the file cannot be read.
Date fileDate(const std::string& path);
Time fileTime(const std::string& path);

void STOREIMAGEFILE();
void EXTRACTIMAGEFILE();
void REMOVEIMAGEFILE();

}  // namespace qrv
