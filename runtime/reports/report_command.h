#pragma once
// Runs an output program (the print queue's, the mail transfer agent's) with an argument vector,
// never through a shell: every argument reaches the program as it is, whatever it holds.

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

struct CommandResult {
    bool ok = false;  // started and ended with exit code 0
    int exitCode = -1;
    std::string error;  // why not, in words
};

// argv[0] is the program, looked up in PATH when it has no "/". `input` is written to its
// standard input (which is empty otherwise).
CommandResult runCommand(const std::vector<std::string>& argv, std::string_view input = {});

}  // namespace qrv
