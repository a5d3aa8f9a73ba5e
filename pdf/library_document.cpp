/*
 * Holds what the PDF classes have in common and the way a finished file is handed to a viewer.
 * OpenFile picks the file name and the program, then passes an argument vector to startProgram,
 * which uses the replaceable starter or, without one, spawns the process itself. The starter is
 * shared by the whole process and guarded by a lock. OpenFile reports a start, not how the program
 * ended.
 */
#include "pdf/library_document.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#include "pdf/text_fields.h"
#include "runtime/values/field_types.h"

extern char** environ;

namespace qrv {
namespace {

std::mutex starterLock;
ProgramStarter starter;

int spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp needs a null pointer after the last argument; the other pointers refer to
    // argv's strings, which outlive the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    // Somebody must wait for the child or it stays a zombie after it ends; a detached thread does
    // so without holding up the caller.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return 0;
}

}  // namespace

void setProgramStarter(ProgramStarter s) {
    std::lock_guard lock(starterLock);
    starter = std::move(s);
}

int startProgram(const std::vector<std::string>& argv) {
    ProgramStarter s;
    {
        std::lock_guard lock(starterLock);
        // The starter is copied under the lock and called after it is released, so a slow starter,
        // or one that calls setProgramStarter, does not block on it.
        s = starter;
    }
    return s ? s(argv) : spawnDetached(argv);
}

void PdfLibraryDocument::ClearHandle() {
    FILENAME.clear();
    LASTERRORCODE = 0;
}

int32_t PdfLibraryDocument::ToWide(size_t bufferBytes, const std::string& text, std::u16string& out) {
    std::u16string wide;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || text.size() - i <= static_cast<size_t>(extra)) return -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Code points above 0xFFFF need a surrogate pair: U+1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            wide += static_cast<char16_t>(0xD800 + (cp >> 10));
            wide += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            wide += static_cast<char16_t>(cp);
        }
        i += static_cast<size_t>(extra) + 1;
    }
    // Each unit takes two bytes and the terminator one unit more: "GL.pdf" needs 14 bytes.
    if ((wide.size() + 1) * 2 > bufferBytes) return -1;
    out = std::move(wide);
    return 0;
}

int32_t PdfLibraryDocument::OpenFile(int32_t showCommand, bool useOwnName, bool withoutApplication,
                                     const std::string& application, const std::string& file) {
    if (!hasDocument()) return refuse();
    if (showCommand == -1) return 0;
    const std::string target = cutToChars(clipView(useOwnName ? FILENAME : file), 259);
    if (target.empty()) return refuse();
    // Unlike -1, other negative commands get here only with a usable file name; they start nothing
    // either.
    if (showCommand < 0) return 0;
    const std::string app(trimBlanks(application));
    const std::vector<std::string> argv = withoutApplication || app.empty()
                                              ? std::vector<std::string>{"xdg-open", target}
                                              : std::vector<std::string>{app, target};
    return answer(startProgram(argv) == 0 ? 0 : -1);
}

}  // namespace qrv
