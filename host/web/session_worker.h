#pragma once
// A signed-in user's worker process, as the office server (office_server.h) starts and ends it.
//
// The server starts the host program again as `qrvhost --home DIR worker`. The worker reads the
// sign-in from its standard input (one JSON line: user, password, company and the token its
// session cookie must carry, so the password never shows in the process list), signs in, serves
// that one session's web display on 127.0.0.1 at a free port, and reports on descriptor 3 (one
// JSON line): {"ok": true, "port": N} once it serves, or {"ok": false, "refusal": "..."}.
// It ends at SIGTERM, closing its windows as at a shutdown, and when the server dies.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qrv {

inline constexpr int kWorkerReportDescriptor = 3;
inline constexpr const char* kWorkerCommand = "worker";

// How to start a worker: the program and the arguments before the command.
struct WorkerProgram {
    std::filesystem::path program;
    std::vector<std::string> arguments;  // --home DIR and the trace switches
};

struct WorkerSignIn {
    std::string user;
    std::string password;
    std::string company;
    std::string token;  // the worker's own session token
};

struct StartedWorker {
    pid_t pid = -1;  // -1 when it did not start or refused the sign-in (it has ended then)
    uint16_t port = 0;
    std::string refusal;  // why not, for the user
};

// Starts a worker and waits (at most `limit`) for its report.
StartedWorker startWorker(const WorkerProgram& program, const WorkerSignIn& signIn, std::chrono::seconds limit);

// Whether the worker has ended (it is not reaped: waitForWorker still answers).
bool workerHasEnded(pid_t pid);
// Waits until the worker has ended and reaps it; true when it was killed by a signal.
bool waitForWorker(pid_t pid);

// In the worker: reads the sign-in from standard input; nothing when it cannot be read.
std::optional<WorkerSignIn> readWorkerSignIn();
// In the worker: the report to the server (once).
void reportToServer(bool ok, uint16_t port, const std::string& refusal);
// In the worker: ends it with SIGTERM when the server that started it ends.
void endWithTheServer();

}  // namespace qrv
