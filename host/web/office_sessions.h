#pragma once
// The office server's signed-in sessions: one per user, each served by a worker process of its own
// (session_worker.h). A browser holds a session by the token in its cookie (random, 256 bits); the
// worker knows its session by a token of its own that no browser sees, so taking a session over
// from another browser only gives the session a new browser token.
//
// A session counts until its worker ends: once told to end (sign-out, idle time, a worker that
// cannot be reached) no browser holds it any more, and the worker's end takes it off the table.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/web/session_uploads.h"

namespace qrv {

class WorkLane;

struct OfficeSession {
    using Clock = std::chrono::steady_clock;

    std::string user;  // in capitals
    std::string workerToken;  // the worker's own cookie
    pid_t pid = -1;
    uint16_t port = 0;
    std::shared_ptr<WorkLane> lane;  // the session's requests, a few at a time, in arrival order
    UploadsInFlight uploads;  // the files on their way to the worker

    OfficeSession();
    ~OfficeSession();
};

class OfficeSessions {
public:
    using Clock = OfficeSession::Clock;

    // Holds the user's place while a worker starts; false when the user has a session or one is
    // starting.
    bool reserve(const std::string& user);
    void release(const std::string& user);
    // The started session (its user reserved) takes its place; answers the browser's token.
    std::string add(std::shared_ptr<OfficeSession> session, Clock::time_point now);

    // The session a browser's Cookie header holds; null when none (or it is ending).
    std::shared_ptr<OfficeSession> held(std::string_view cookieHeader) const;
    // Whether the user has a session that counts (or one starting).
    bool signedIn(const std::string& user) const;
    // Gives the user's session a new browser token (the browser that held it no longer does);
    // empty when the user has no session. The token given up is remembered (the latest few), so
    // that its browser can be told why it no longer holds the session.
    std::string takeOver(const std::string& user, Clock::time_point now);
    // Whether the browser's Cookie header holds a token whose session was taken over since.
    bool takenOver(std::string_view cookieHeader) const;

    // The worker of the user's session; -1 when none.
    pid_t workerOf(const std::string& user) const;
    // Whether the user's session has been told to end and its worker has not ended yet.
    bool isEnding(const std::string& user) const;

    void used(pid_t pid, Clock::time_point now);
    // No browser holds the session any more; false when it had ended already.
    bool ending(pid_t pid);
    // The sessions unused since `before`, now ending: their workers' ids.
    std::vector<pid_t> idleSince(Clock::time_point before);
    // Every worker's id.
    std::vector<pid_t> workers() const;
    // The worker has ended: the session leaves the table (answered, to be let go off the lock).
    std::shared_ptr<OfficeSession> ended(pid_t pid);

private:
    struct Entry {
        std::shared_ptr<OfficeSession> session;
        std::string browserToken;  // empty while ending
        Clock::time_point lastUse;
    };
    Entry* byPid(pid_t pid);

    mutable std::mutex mu_;
    std::unordered_map<pid_t, Entry> entries_;
    std::unordered_map<std::string, pid_t> byToken_;
    std::unordered_map<std::string, pid_t> byUser_;  // sessions that count, ending ones too
    std::vector<std::string> starting_;
    std::vector<std::string> takenOver_;  // browser tokens given up by a take-over, oldest first
};

}  // namespace qrv
