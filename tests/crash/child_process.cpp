/*
 * Runs a piece of work in a forked copy of the test program and turns its wait status into a
 * ChildEnd. The failure text goes to standard error; the parent learns only the exit code or the
 * signal.
 */
#include "tests/crash/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace qrvtest {

pid_t startChild(const std::function<std::string()>& work) {
    // Text still buffered at the fork would be printed twice, as the child flushes its copy too.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::string failure;
    try {
        failure = work();
    } catch (const std::exception& e) { failure = e.what(); } catch (...) {
        failure = "an unknown exception";
    }
    if (!failure.empty()) std::fprintf(stderr, "child %d: %s\n", int(::getpid()), failure.c_str());
    std::fflush(nullptr);
    ::_exit(failure.empty() ? 0 : 3);  // no exit handlers: they belong to the test program
}

ChildEnd waitForChild(pid_t child) {
    int status = 0;
    // An interrupted wait is tried again; another error gives a ChildEnd with its defaults.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return {};
    ChildEnd end;
    if (WIFSIGNALED(status)) end.killed = WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    return end;
}

std::string ChildEnd::describe() const {
    return killed ? "killed" : exitCode >= 0 ? "ended with " + std::to_string(exitCode) : "ended by another signal";
}

}  // namespace qrvtest
