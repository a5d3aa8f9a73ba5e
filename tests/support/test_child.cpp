/*
 * Runs the current test executable again as a child through posix_spawn, narrowed to chosen tests
 * by a gtest filter. startThisTestProgram prepares file actions that discard standard output and
 * hands them to spawnThisTestProgram; waitForTestChild then reaps the process id that either
 * returned.
 */
#include "support/test_child.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace qrvtest {

pid_t spawnThisTestProgram(const std::string& filter, const std::vector<std::string>& environment,
                           const posix_spawn_file_actions_t& actions) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filterArgument = "--gtest_filter=" + filter;
    std::vector<char*> args = {const_cast<char*>(program.c_str()), const_cast<char*>(filterArgument.c_str()), nullptr};
    std::vector<std::string> env(environment);
    // The caller's variables stand ahead of the inherited ones, so a getenv() that searches from
    // the front finds the caller's value when a name occurs twice.
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    // Pointers are taken only once env has stopped growing, since growth could move the strings.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
        throw std::runtime_error("cannot start " + program);
    return pid;
}

pid_t startThisTestProgram(const std::string& filter, const std::vector<std::string>& environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    try {
        const pid_t pid = spawnThisTestProgram(filter, environment, actions);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        throw;
    }
}

int waitForTestChild(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

}  // namespace qrvtest
