#pragma once
// Runs a program of the system by argument vector (never through a shell) and takes its output.

#include <string>
#include <vector>

namespace qrv::test {

struct CommandResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};
CommandResult runCommand(const std::vector<std::string>& argv);

}  // namespace qrv::test
