/*
 * Starts a worker process for one sign-in and exchanges one JSON line with it in each direction.
 * On the server's side startWorker spawns the process with two pipes, writes the sign-in and waits
 * for the report; after a success the worker is left running for the caller to reap through
 * waitForWorker. On the worker's side readWorkerSignIn takes the request from standard input and
 * reportToServer answers it. Both sides must agree on the JSON keys and on the newline that ends a
 * line.
 */
#include "host/web/session_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include <nlohmann/json.hpp>

#include "runtime/files/descriptor_write.h"

extern char** environ;

namespace qrv {
namespace {

using nlohmann::json;

constexpr const char* kWorkerDidNotStart = "The server could not start your session. Try again in a moment.";
constexpr size_t kLongestReport = 64 * 1024;

// A closed end is -1, so an end closed early is not closed a second time by the destructor.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for a worker");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// The child's descriptors: the sign-in on 0, the report on 3, standard output and error shared
// with the server; nothing else of the server's (its sockets above all) reaches the worker.
pid_t spawnWorker(const WorkerProgram& program, const Pipe& signIn, const Pipe& report) {
    std::vector<std::string> args{program.program.string()};
    args.insert(args.end(), program.arguments.begin(), program.arguments.end());
    args.emplace_back(kWorkerCommand);
    std::vector<char*> argv;
    // The pointers reach into args, so it must be complete before this loop and outlive the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates lose the close-on-exec flag that Pipe sets, so these two ends survive the
    // exec.
    posix_spawn_file_actions_adddup2(&actions, signIn.read, 0);
    posix_spawn_file_actions_adddup2(&actions, report.write, kWorkerReportDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&actions, kWorkerReportDescriptor + 1);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The worker's one line of report; empty when it ended or said nothing in time.
std::string readReport(int fd, std::chrono::seconds limit) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (line.find('\n') == std::string::npos && line.size() < kLongestReport) {
        // Worked out anew on each turn, so a report that trickles in cannot stretch the limit:
        // with 10 s allowed and 4 s gone, poll waits at most 6000 ms.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "";
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return "";
        char buf[4096];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // At end of file the text so far is returned even without a newline; a report cut short
        // then fails to parse in startWorker.
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

}  // namespace

StartedWorker startWorker(const WorkerProgram& program, const WorkerSignIn& signIn, std::chrono::seconds limit) {
    StartedWorker started;
    Pipe input, report;
    const pid_t pid = spawnWorker(program, input, report);
    if (pid < 0) {
        std::cerr << "office server: cannot start a worker (" << program.program.string() << ")\n";
        started.refusal = kWorkerDidNotStart;
        return started;
    }
    input.closeRead();
    // While the server held this end too, a worker that died would never give end of file, and
    // readReport would wait out the whole limit.
    report.closeWrite();
    const json request{
        {"user", signIn.user}, {"password", signIn.password}, {"company", signIn.company}, {"token", signIn.token}};
    const bool handed = writeAll(input.write, request.dump() + "\n");
    input.closeWrite();
    // With exceptions off, empty or broken text gives a discarded value, which is no object and so
    // ends in the refusal below.
    const json answer = json::parse(handed ? readReport(report.read, limit) : "", nullptr, false);
    if (answer.is_object() && answer.value("ok", false) && answer.value("port", 0) > 0) {
        started.pid = pid;
        started.port = answer.value("port", uint16_t{0});
        return started;
    }
    started.refusal =
        answer.is_object() ? answer.value("refusal", std::string(kWorkerDidNotStart)) : kWorkerDidNotStart;
    ::kill(pid, SIGKILL);  // it refused and is ending, or hangs: either way it serves no one
    // Reaps the worker, so no zombie stays behind; started.pid is still -1.
    waitForWorker(pid);
    return started;
}

bool workerHasEnded(pid_t pid) {
    siginfo_t info{};
    // While the worker runs, WNOHANG also returns 0 but leaves si_pid at 0, hence the second test.
    // WNOWAIT keeps the exit status for waitForWorker.
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

bool waitForWorker(pid_t pid) {
    int status = 0;
    // Fails with ECHILD when the worker was already reaped, which gives false.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFSIGNALED(status);
}

std::optional<WorkerSignIn> readWorkerSignIn() {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    json j = json::parse(line, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    WorkerSignIn s;
    s.user = j.value("user", "");
    s.password = j.value("password", "");
    s.company = j.value("company", "");
    s.token = j.value("token", "");
    if (s.token.empty()) return std::nullopt;
    return s;
}

// Closes the descriptor after writing, so it can be called only once.
void reportToServer(bool ok, uint16_t port, const std::string& refusal) {
    json report = ok ? json{{"ok", true}, {"port", port}} : json{{"ok", false}, {"refusal", refusal}};
    (void)writeAll(kWorkerReportDescriptor, report.dump() + "\n");
    ::close(kWorkerReportDescriptor);
}

void endWithTheServer() {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() == 1) std::raise(SIGTERM);  // the server ended before the line above
}

}  // namespace qrv
