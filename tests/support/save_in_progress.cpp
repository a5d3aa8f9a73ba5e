/*
 * Holds a file replacement half done in a forked child, so that a test can look at the moment
 * between the first write and the commit. The child writes the first part, reports its temporary
 * file's name up one pipe and blocks on the other; the constructor returns once that report ends.
 * From there finish() lets it write the rest and commit, while kill() or the destructor ends it
 * where it stands.
 */
#include "support/save_in_progress.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "runtime/files/file_replace.h"

namespace qrvtest {

namespace {

bool readAll(int fd, std::string& out) {
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        out.append(buf, static_cast<size_t>(n));
    }
}

// The child: begins, says its temporary file's name (and closes the pipe), waits for a byte.
[[noreturn]] void saveAndWait(int toParent, int fromParent, const std::filesystem::path& file,
                              const std::string& firstPart, const std::string& rest) {
    qrv::FileReplacement r(file);
    // A failed first write is reported as an empty name, which leaves the parent's temporary path
    // empty.
    const std::string name = r.write(firstPart) ? r.temporaryFile().string() : std::string();
    (void)!::write(toParent, name.data(), name.size());
    ::close(toParent);
    // Stays 0 when the pipe closes without a byte, so the child then exits with 1 and commits
    // nothing.
    char word = 0;
    while (::read(fromParent, &word, 1) < 0 && errno == EINTR) {}
    ::_exit(word == 'f' && r.write(rest) && r.commit() ? 0 : 1);
}

}  // namespace

SaveInProgress::SaveInProgress(const std::filesystem::path& file, const std::string& firstPart,
                               const std::string& rest) {
    int up[2], down[2];
    if (::pipe2(up, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    if (::pipe2(down, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    child_ = ::fork();
    if (child_ < 0) throw std::runtime_error("cannot fork");
    if (child_ == 0) {
        ::close(up[0]);
        ::close(down[1]);
        saveAndWait(up[1], down[0], file, firstPart, rest);
    }
    ::close(up[1]);
    ::close(down[0]);
    toChild_ = down[1];
    std::string name;
    // The read ends when the child closes its end, which is why the parent's copy of up[1] has to
    // be closed first.
    readAll(up[0], name);  // until the child has begun
    ::close(up[0]);
    temporary_ = name;
}

SaveInProgress::~SaveInProgress() { kill(); }

bool SaveInProgress::finish() {
    if (child_ < 0) return false;
    const char word = 'f';
    (void)!::write(toChild_, &word, 1);
    ::close(toChild_);
    toChild_ = -1;
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {}
    // Marks the child as waited for, so that the destructor's kill() does not signal a process
    // number that may be in use again.
    child_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SaveInProgress::kill() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {}
        child_ = -1;
    }
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
}

}  // namespace qrvtest
