/*
 * Keeps one folder for the whole process behind a mutex and joins file names to it, working on a
 * copy once the lock is released.
 */
#include "suite/services/spell_checker_setup.h"

#include <mutex>

#include "runtime/files/ini_file.h"

namespace qrv {

namespace {
std::mutex setupMutex;
std::string exePath;
}  // namespace

void JSPELL_SETEXEPATH(std::string_view folder) {
    std::lock_guard lock(setupMutex);
    exePath = folder;
}

std::string JSPELL_GETINIFILENAME(std::string_view name) { return joinWindowsPath(jspellExePath(), name).string(); }

std::string jspellExePath() {
    std::lock_guard lock(setupMutex);
    return exePath;
}

}  // namespace qrv
