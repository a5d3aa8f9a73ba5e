/*
 * Runs many child processes through one long-lived serving process, spoken to in lines over two
 * pipes. The parent sends a run of requests closed by a blank line; the server forks a child per
 * request as the lines arrive, waits for them at the blank line and answers one status per line.
 * Closing the request pipe ends the server's loop.
 */
#include "support/pristine_forks.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "runtime/files/descriptor_write.h"
#include "support/test_child.h"

namespace qrvtest {
namespace {

// Answers get a descriptor of their own because the server's standard output, where the test
// framework prints, goes to /dev/null.
constexpr int kAnswersDescriptor = 3;

// The next line from `fd`, without its newline; false at the end.
bool readLine(int fd, std::string& line) {
    line.clear();
    // Reading one byte at a time takes nothing past the newline, which the next call would miss.
    for (char c;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        line += c;
    }
}

}  // namespace

PristineForks::PristineForks(const std::string& filter, const std::vector<std::string>& environment) {
    int toServer[2], fromServer[2];
    // Close-on-exec keeps the parent's pipe ends out of the server, which would otherwise hold its
    // own input open and never see it end.
    if (::pipe2(toServer, O_CLOEXEC) != 0 || ::pipe2(fromServer, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the forking process");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], kAnswersDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string failure;
    // A failure is held back until the descriptors are closed, then thrown again.
    try {
        server_ = spawnThisTestProgram(filter, environment, actions);
    } catch (const std::runtime_error& e) { failure = e.what(); }
    posix_spawn_file_actions_destroy(&actions);
    ::close(toServer[0]);
    ::close(fromServer[1]);
    requests_ = toServer[1];
    answers_ = fromServer[0];
    if (!failure.empty()) {
        ::close(requests_);
        ::close(answers_);
        throw std::runtime_error(failure);
    }
}

PristineForks::~PristineForks() {
    ::close(requests_);
    ::close(answers_);
    if (server_ > 0) waitForTestChild(server_);
}

std::vector<int> PristineForks::run(const std::vector<std::string>& requests) {
    std::string batch;
    // A request must be non-empty and hold no newline: "a" and "b" go out as two lines and a blank
    // one, and an empty request would end the run early.
    for (const std::string& r : requests) batch += r + "\n";
    if (!qrv::writeAll(requests_, batch + "\n")) throw std::runtime_error("the forking process is gone");
    std::vector<int> statuses;
    for (std::string line; statuses.size() < requests.size();) {
        if (!readLine(answers_, line)) throw std::runtime_error("the forking process is gone");
        statuses.push_back(std::stoi(line));
    }
    return statuses;
}

void servePristineForks(const std::function<void(const std::string&)>& work) {
    std::vector<pid_t> children;
    for (std::string line; readLine(STDIN_FILENO, line);) {
        if (!line.empty()) {
            // Output still buffered would be copied into the child and could be written twice.
            std::fflush(nullptr);
            const pid_t child = ::fork();
            if (child == 0) {
                work(line);
                ::_exit(125);  // the work did not end the child
            }
            children.push_back(child);
            continue;
        }
        std::string statuses;
        // Waiting in fork order puts the answers in request order, whichever child ends first; a
        // failed fork answers -1.
        for (pid_t c : children) statuses += std::to_string(c < 0 ? -1 : waitForTestChild(c)) + "\n";
        children.clear();
        if (!qrv::writeAll(kAnswersDescriptor, statuses)) return;
    }
}

}  // namespace qrvtest
