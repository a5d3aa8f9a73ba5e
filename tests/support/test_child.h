#pragma once
// This test program started again as a child process that runs one test, for tests that do harm to
// a process (end it mid-save) or need two processes at once. The child's test reads what it is to
// do from the environment and reports Skipped when the variables are absent (run on its own, it
// has nothing to check).

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace qrvtest {

// Starts the child running the tests `filter` names ("Suite.Test"), with `environment` ("NAME=value")
// added to this process's; its standard output goes nowhere (what it reports on
// standard error, a sanitizer's finding, stays in the test's log). Throws std::runtime_error when it cannot start.
pid_t startThisTestProgram(const std::string& filter, const std::vector<std::string>& environment);

// The same with the child's descriptors set up as `actions` says (startThisTestProgram sends its
// standard output nowhere).
pid_t spawnThisTestProgram(const std::string& filter, const std::vector<std::string>& environment,
                           const posix_spawn_file_actions_t& actions);

// Waits for the child to end; answers its status as waitpid() gives it.
int waitForTestChild(pid_t child);

}  // namespace qrvtest
