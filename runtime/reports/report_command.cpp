/*
 * Starts a program with a pipe as its standard input, feeds it the whole input, then waits for it
 * to end. The program runs with this process's environment. Success needs both exit code 0 and a
 * complete write; otherwise the result carries a message saying which step failed.
 */
#include "runtime/reports/report_command.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "runtime/files/descriptor_write.h"

extern char** environ;

namespace qrv {

namespace {

// Writes all of `data` to `fd` with SIGPIPE held back on this thread, so that a program that
// stops reading early gives an error here instead of ending the whole process.
bool writeAllHoldingBackSigpipe(int fd, std::string_view data) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    const bool ok = writeAll(fd, data);
    if (!ok && errno == EPIPE) {
        timespec zero{0, 0};
        sigtimedwait(&pipeSet, nullptr, &zero);  // consume the SIGPIPE raised for this write
    }
    // The old mask may return only after the pending SIGPIPE is consumed, or the signal would be
    // delivered here.
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

}  // namespace

CommandResult runCommand(const std::vector<std::string>& argv, std::string_view input) {
    CommandResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = "no program named";
        return result;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy, so the program keeps its standard input while the
    // original pipe ends close in it.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (rc != 0) {
        ::close(pipeFds[1]);
        result.error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return result;
    }
    // Our copy of the read end is closed by now, so a program that exits early makes the write
    // fail instead of block.
    bool written = writeAllHoldingBackSigpipe(pipeFds[1], input);
    ::close(pipeFds[1]);
    // The write end had to be closed first: a program reading to the end of its input would
    // otherwise never finish, nor would this wait.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
        result.ok = result.exitCode == 0 && written;
        if (result.exitCode != 0) result.error = argv[0] + " ended with exit code " + std::to_string(result.exitCode);
        else if (!written) result.error = argv[0] + " did not read all of its input";
    } else {
        result.error = argv[0] + " was ended by signal " + std::to_string(WTERMSIG(status));
    }
    return result;
}

}  // namespace qrv
