#pragma once
// A child process for the tests that do harm to a company from outside: the test program forks,
// and the child runs its work on a copy of the program's state, as a second station would. The
// parent must not have the module's databases open when it forks (a connection never crosses a
// fork): it reads the company with connections of its own (tests/crash/company_checks.h).

#include <sys/types.h>

#include <functional>
#include <string>

namespace qrvtest {

// Starts the work in a child process; the child ends with 0 when the work answers "", else it
// writes the answer to standard error and ends with 3. The child never returns to the test.
pid_t startChild(const std::function<std::string()>& work);

struct ChildEnd {
    bool killed = false;  // by SIGKILL
    int exitCode = -1;  // when it ended by itself
    std::string describe() const;
};
ChildEnd waitForChild(pid_t child);

}  // namespace qrvtest
