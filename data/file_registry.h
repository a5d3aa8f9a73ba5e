#pragma once
// Every data file the module uses, second record buffers included: the list that the module's
// start-up walks to reach the calling thread's file managers.

#include <string_view>
#include <vector>

#include "runtime/records/record.h"

namespace qrv {

struct FileEntry {
    const char* name;  // as the suite names it: "GLMASTER", "GLMASTERALIAS"
    const char* prefix;  // the record buffer's prefix: "GLM", "GLM1"
    const RecordDesc& (*descriptor)();  // the buffer's fields and keys (a second buffer's names its table)
    void* (*buffer)();  // the calling thread's record buffer
};

// In the order the dictionary declares them; names are unique.
const std::vector<FileEntry>& fileRegistry();

// The entry of a file or second buffer by its name, regardless of letter case; nullptr when none.
const FileEntry* findFile(std::string_view name);

// The files and second buffers whose tables live in the store's database, in the registry's order.
std::vector<const RecordDesc*> filesOfStore(Store store);

}  // namespace qrv
