/*
 * Keeps the table of signed-in sessions behind one mutex. A user moves from starting_ through
 * add() into three maps: entries_, keyed by worker pid, owns the session, while byToken_ and
 * byUser_ only lead to that pid. ending() and idleSince() cut the browser token but leave the user
 * in byUser_, so signedIn() stays true until ended() removes the rest. A successful reserve() has
 * to be followed by add() or release(), or that user can never reserve again.
 */
#include "host/web/office_sessions.h"

#include <algorithm>

#include "host/web/browser_sessions.h"
#include "host/web/work_lane.h"

namespace qrv {

namespace {

constexpr size_t kTakenOverRemembered = 64;

}  // namespace

OfficeSession::OfficeSession() = default;
OfficeSession::~OfficeSession() = default;

// Looking and entering the name in starting_ happen under one lock, so of two simultaneous
// sign-ins of one user only one gets true.
bool OfficeSessions::reserve(const std::string& user) {
    std::lock_guard lk(mu_);
    if (byUser_.count(user) || std::find(starting_.begin(), starting_.end(), user) != starting_.end()) return false;
    starting_.push_back(user);
    return true;
}

void OfficeSessions::release(const std::string& user) {
    std::lock_guard lk(mu_);
    starting_.erase(std::remove(starting_.begin(), starting_.end(), user), starting_.end());
}

std::string OfficeSessions::add(std::shared_ptr<OfficeSession> session, Clock::time_point now) {
    std::string token = newSessionToken();
    std::lock_guard lk(mu_);
    starting_.erase(std::remove(starting_.begin(), starting_.end(), session->user), starting_.end());
    // The pid and the user are read before the session pointer is moved into its entry, which
    // leaves the pointer empty.
    const pid_t pid = session->pid;
    byUser_[session->user] = pid;
    byToken_[token] = pid;
    entries_[pid] = Entry{std::move(session), token, now};
    return token;
}

std::shared_ptr<OfficeSession> OfficeSessions::held(std::string_view cookieHeader) const {
    std::string token = BrowserSessions::cookieValue(cookieHeader);
    if (token.empty()) return nullptr;
    std::lock_guard lk(mu_);
    auto t = byToken_.find(token);
    if (t == byToken_.end()) return nullptr;
    auto e = entries_.find(t->second);
    return e == entries_.end() ? nullptr : e->second.session;
}

bool OfficeSessions::takenOver(std::string_view cookieHeader) const {
    std::string token = BrowserSessions::cookieValue(cookieHeader);
    if (token.empty()) return false;
    std::lock_guard lk(mu_);
    return std::find(takenOver_.begin(), takenOver_.end(), token) != takenOver_.end();
}

bool OfficeSessions::signedIn(const std::string& user) const {
    std::lock_guard lk(mu_);
    return byUser_.count(user) || std::find(starting_.begin(), starting_.end(), user) != starting_.end();
}

// The pid stays the same, so a request with the new cookie reaches the same worker. A user whose
// worker is still starting is not in byUser_ yet and gets the empty answer too.
std::string OfficeSessions::takeOver(const std::string& user, Clock::time_point now) {
    std::string token = newSessionToken();
    std::lock_guard lk(mu_);
    auto u = byUser_.find(user);
    if (u == byUser_.end()) return "";
    Entry* e = byPid(u->second);
    if (!e || e->browserToken.empty()) return "";  // ending: the user signs in afresh
    byToken_.erase(e->browserToken);
    takenOver_.push_back(e->browserToken);
    // The 65th token pushes out the oldest, whose browser then gets false from takenOver().
    if (takenOver_.size() > kTakenOverRemembered) takenOver_.erase(takenOver_.begin());
    e->browserToken = token;
    e->lastUse = now;
    byToken_[token] = u->second;
    return token;
}

pid_t OfficeSessions::workerOf(const std::string& user) const {
    std::lock_guard lk(mu_);
    auto u = byUser_.find(user);
    return u == byUser_.end() ? -1 : u->second;
}

bool OfficeSessions::isEnding(const std::string& user) const {
    std::lock_guard lk(mu_);
    auto u = byUser_.find(user);
    if (u == byUser_.end()) return false;
    auto e = entries_.find(u->second);
    return e != entries_.end() && e->second.browserToken.empty();
}

void OfficeSessions::used(pid_t pid, Clock::time_point now) {
    std::lock_guard lk(mu_);
    if (Entry* e = byPid(pid)) e->lastUse = now;
}

bool OfficeSessions::ending(pid_t pid) {
    std::lock_guard lk(mu_);
    Entry* e = byPid(pid);
    if (!e || e->browserToken.empty()) return false;
    byToken_.erase(e->browserToken);
    e->browserToken.clear();
    return true;
}

std::vector<pid_t> OfficeSessions::idleSince(Clock::time_point before) {
    std::vector<pid_t> idle;
    std::lock_guard lk(mu_);
    for (auto& [pid, e] : entries_) {
        // A session already ending is passed over, so no pid is handed out twice. A last use
        // exactly at `before` still counts as recent.
        if (e.browserToken.empty() || e.lastUse >= before) continue;
        byToken_.erase(e.browserToken);
        e.browserToken.clear();
        idle.push_back(pid);
    }
    return idle;
}

std::vector<pid_t> OfficeSessions::workers() const {
    std::vector<pid_t> all;
    std::lock_guard lk(mu_);
    for (const auto& [pid, e] : entries_) all.push_back(pid);
    return all;
}

std::shared_ptr<OfficeSession> OfficeSessions::ended(pid_t pid) {
    std::lock_guard lk(mu_);
    Entry* e = byPid(pid);
    if (!e) return nullptr;
    std::shared_ptr<OfficeSession> s = std::move(e->session);
    // The token is erased before the entry, because e points into what entries_.erase() destroys.
    // The user's name goes only if it still leads to this pid.
    if (!e->browserToken.empty()) byToken_.erase(e->browserToken);
    if (auto u = byUser_.find(s->user); u != byUser_.end() && u->second == pid) byUser_.erase(u);
    entries_.erase(pid);
    return s;
}

// Callers must hold mu_, and the pointer is good only until the entry is erased.
OfficeSessions::Entry* OfficeSessions::byPid(pid_t pid) {
    auto e = entries_.find(pid);
    return e == entries_.end() ? nullptr : &e->second;
}

}  // namespace qrv
