/*
 * Counts down SQLite's writes in this process and kills it when the count runs out. Two sources
 * feed the one counter: an update hook put on each new connection reports rows, and a wrapped
 * default VFS reports writes to files. One inserted row can therefore count several times, once as
 * a row and again for the file writes that store it.
 */
#include "support/write_killer.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace qrvtest {
namespace {

int writesLeft = -1;

// With killAt 3 the counter goes 3, 2, 1, 0 and the third call kills; a start of zero or less
// never does. SIGKILL cannot be caught, so no destructor or rollback runs.
void countWrite() {
    if (writesLeft > 0 && --writesLeft == 0) ::kill(::getpid(), SIGKILL);
}

void onRowWritten(void*, int, const char*, const char*, sqlite3_int64) { countWrite(); }

int watchConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_update_hook(db, onRowWritten, nullptr);
    return SQLITE_OK;
}

// The file system of SQLite with each file's write counted first. A file opened through it keeps
// the real file's state; only its table of methods is swapped for a copy whose xWrite counts.
sqlite3_vfs* realVfs = nullptr;
// SQLite keeps pointers to this and to the method tables below, not copies, so both must last as
// long as the process.
sqlite3_vfs countingVfs;

struct MethodsPair {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods counting{};
};
std::array<MethodsPair, 8> methodTables;

const MethodsPair* pairOf(const sqlite3_file* file) {
    for (const MethodsPair& p : methodTables)
        if (&p.counting == file->pMethods) return &p;
    return nullptr;
}

int countedWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    countWrite();
    return pairOf(file)->real->xWrite(file, data, amount, offset);
}

// Files with the same real methods share one slot; a kind not met before takes the first free one.
const sqlite3_io_methods* countingMethodsFor(const sqlite3_io_methods* real) {
    for (MethodsPair& p : methodTables) {
        if (p.real == real) return &p.counting;
        if (p.real == nullptr) {
            p.real = real;
            p.counting = *real;
            p.counting.xWrite = countedWrite;
            return &p.counting;
        }
    }
    throw std::logic_error("too many kinds of SQLite files");
}

int openCounted(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = realVfs->xOpen(realVfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && file->pMethods) file->pMethods = countingMethodsFor(file->pMethods);
    return rc;
}

}  // namespace

void killThisProcessAtWrite(int killAt) {
    writesLeft = killAt;
    // Looked up before the counting VFS becomes the default, since afterwards the same call would
    // answer countingVfs.
    realVfs = sqlite3_vfs_find(nullptr);
    countingVfs = *realVfs;
    countingVfs.zName = "qrv-write-killer";
    countingVfs.xOpen = openCounted;
    sqlite3_vfs_register(&countingVfs, 1);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

}  // namespace qrvtest
