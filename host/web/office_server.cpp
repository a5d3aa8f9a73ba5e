#include "host/web/office_server.h"

#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/installation/host_session.h"
#include "host/installation/sign_in.h"
#include "runtime/values/text.h"
#include "host/web/browser_sessions.h"
#include "host/web/http_listener.h"
#include "host/web/office_sessions.h"
#include "host/web/sign_in_throttle.h"
#include "host/web/static_files.h"
#include "host/web/web_api.h"
#include "host/web/work_lane.h"
#include "host/web/worker_forward.h"

namespace qrv {
namespace {

using nlohmann::json;
using OfficeClock = std::chrono::steady_clock;

constexpr auto kWorkerStartLimit = std::chrono::seconds(120);
constexpr auto kWorkerAnswerLimit = std::chrono::seconds(120);  // past the long poll's 20 s
constexpr auto kWorkersEndGrace = std::chrono::seconds(30);
constexpr auto kFailedOfficeSignInAnswer = std::chrono::milliseconds(500);  // slows guessing
constexpr const char* kSessionEnded = "Your session has ended. Sign in again.";
constexpr const char* kSessionTakenOver =
    "Your session was taken over in another browser. Sign in again to take it back.";

std::atomic<bool> officeStopRequested{false};
extern "C" void onOfficeStopSignal(int) { officeStopRequested = true; }

HttpResponse safe(HttpResponse r) {
    addSafetyHeaders(r);
    return r;
}

void sendSafe(const HttpReply& reply, HttpResponse r) { reply.send(safe(std::move(r))); }

HttpResponse busy() { return safe(plainResponse(503, "The server is busy. Try again in a moment.")); }

bool isThisMachine(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "localhost";
}

// Whether a request is a user's use of the session (the long poll and the session question are the
// client keeping itself current, which an unattended browser does too).
bool isUse(const HttpRequest& r) {
    return !(r.method == "GET" && (r.path == "/api/state" || r.path == "/api/session"));
}

bool acceptedSignOut(const HttpRequest& r, const HttpResponse& answer) {
    if (r.path != "/api/signout" || answer.status != 200) return false;
    json body = json::parse(answer.body, nullptr, false);
    return body.is_object() && body.value("ok", false);
}

// A file brought in, passed on to the session's worker as it comes: each piece on the session's lane
// (the next is read only once it has gone), and the worker's answer once the body is whole, or as
// soon as the worker gave it before (a refusal: the rest is not read).
class UploadToWorker : public BodySink, public std::enable_shared_from_this<UploadToWorker> {
public:
    // The worker's answer (nothing when none came) as the browser is sent it.
    using Relay = std::function<HttpResponse(std::optional<HttpResponse>)>;

    UploadToWorker(const OfficeSession& s, HttpRequest head, std::unique_ptr<UploadsInFlight::Place> place, Relay relay)
        : lane_(s.lane),
          port_(s.port),
          token_(s.workerToken),
          head_(std::move(head)),
          relay_(std::move(relay)),
          place_(std::move(place)) {}

    void take(std::string_view piece, Taken taken) override {
        std::shared_ptr<WorkLane> lane = lane_.lock();
        auto pass = [self = shared_from_this(), piece = std::string(piece), taken] {
            if (self->stream().send(piece) && !self->stream().answered()) return taken(std::nullopt);
            taken(self->relay_(self->stream().answer()));
        };
        if (!lane) return taken(relay_(std::nullopt));  // the session has ended
        if (!lane->post(std::move(pass))) taken(busy());
    }

    // On the session's lane, once the body has come whole.
    std::optional<HttpResponse> answer() {
        std::optional<HttpResponse> answer = stream().answer();
        place_.reset();  // no longer on its way
        return answer;
    }

private:
    WorkerStream& stream() {
        if (!stream_) stream_.emplace(port_, token_, head_, kWorkerAnswerLimit);
        return *stream_;
    }

    std::weak_ptr<WorkLane> lane_;  // the session's, which its chunks must not keep
    uint16_t port_;
    std::string token_;
    HttpRequest head_;
    Relay relay_;
    std::optional<WorkerStream> stream_;
    std::unique_ptr<UploadsInFlight::Place> place_;  // given back before the worker sees the file go
};

}  // namespace

std::chrono::milliseconds idleTimeSetting(const std::string& minutesText) {
    std::string text = clip(minutesText);
    try {
        size_t used = 0;
        double minutes = std::stod(text, &used);
        if (used == text.size() && minutes > 0 && minutes < 1e6)
            return std::chrono::milliseconds(static_cast<long long>(minutes * 60000));
    } catch (const std::exception&) {}
    return kDefaultIdleTime;
}

struct OfficeServer::Impl : HttpHandler {
    explicit Impl(OfficeServerConfig c)
        : config(std::move(c)), webRoot(findWebRoot()), publicLane(2, 256), signInLane(4, 64) {}

    OfficeServerConfig config;
    const std::filesystem::path webRoot;
    std::unique_ptr<HttpListener> listener;
    int port = 0;
    ServedAs served;
    OfficeSessions sessions;
    SignInThrottle throttle;  // the listener's thread only
    std::mutex passwordMu;  // password checks point the process's control folder: one at a time

    std::mutex mu;
    std::condition_variable changed;
    bool stopping = false;
    int watchedWorkers = 0;

    WorkLane publicLane;
    WorkLane signInLane;

    // ---- the transport's questions ---------------------------------------------------------------

    HeadVerdict onHead(const HttpRequest& head) override {
        HeadVerdict v = apiHeadVerdict(
            head, served, [&] { return sessions.held(head.cookie) != nullptr; }, "office server", config.uploadLimit);
        if (v.refusal && v.refusal->status == 401 && sessions.takenOver(head.cookie)) {
            v.refusal = refusal(kSessionTakenOver, 401);
            addSafetyHeaders(*v.refusal);
        }
        if (!v.refusal && isUpload(head)) passOnUpload(head, v);
        return v;
    }

    // A file brought in goes on to the worker as it comes, a few of a session's at a time.
    void passOnUpload(const HttpRequest& head, HeadVerdict& v) {
        std::shared_ptr<OfficeSession> s = sessions.held(head.cookie);
        if (!s) return;
        std::unique_ptr<UploadsInFlight::Place> place = s->uploads.take();
        if (!place) {
            v.refusal = refusedUpload({429, uploadsStillComing()});
            return;
        }
        v.sink = std::make_shared<UploadToWorker>(
            *s, head, std::move(place), [this, pid = s->pid, cookie = head.cookie](std::optional<HttpResponse> answer) {
                return relayed(pid, cookie, std::move(answer));
            });
    }

    void onRequest(HttpRequest request, HttpReply reply) override {
        if (isSignIn(request)) return signIn(request, std::move(reply));
        if (std::shared_ptr<OfficeSession> s = sessions.held(request.cookie))
            return forward(*s, std::move(request), std::move(reply));
        if (isSessionRoute(request))
            return sendSafe(reply,
                            refusal(sessions.takenOver(request.cookie) ? kSessionTakenOver : "Sign in first.", 401));
        auto r = std::make_shared<HttpRequest>(std::move(request));
        if (!publicLane.post([this, r, reply] { sendSafe(reply, signedOutAnswer(*r, webRoot)); })) reply.send(busy());
    }

    // ---- the sessions' requests -------------------------------------------------------------------

    // The long polls in flight (the state a browser waits for), by the browser token they came
    // with: a take-over answers those of the token given up at once.
    struct WaitingPoll {
        long id;
        std::string cookie;
        HttpReply reply;
    };
    std::mutex pollsMu;
    std::vector<WaitingPoll> polls;
    long nextPoll = 0;

    long addPoll(const HttpRequest& r, const HttpReply& reply) {
        std::lock_guard lk(pollsMu);
        polls.push_back({++nextPoll, r.cookie, reply});
        return nextPoll;
    }

    void removePoll(long id) {
        std::lock_guard lk(pollsMu);
        std::erase_if(polls, [id](const WaitingPoll& p) { return p.id == id; });
    }

    void answerTakenOverPolls() {
        std::vector<WaitingPoll> answered;
        {
            std::lock_guard lk(pollsMu);
            for (auto p = polls.begin(); p != polls.end();)
                if (sessions.takenOver(p->cookie)) {
                    answered.push_back(std::move(*p));
                    p = polls.erase(p);
                } else {
                    ++p;
                }
        }
        for (const WaitingPoll& p : answered) sendSafe(p.reply, refusal(kSessionTakenOver, 401));
    }

    void forward(const OfficeSession& s, HttpRequest request, HttpReply reply) {
        if (isUse(request)) sessions.used(s.pid, OfficeClock::now());
        const long poll = request.method == "GET" && request.path == "/api/state" ? addPoll(request, reply) : 0;
        auto work = [this, pid = s.pid, port = s.port, token = s.workerToken, r = std::move(request), reply, poll] {
            HttpResponse answer = relayed(pid, r.cookie,
                                          r.sink ? std::static_pointer_cast<UploadToWorker>(r.sink)->answer()
                                                 : forwardToWorker(port, token, r, kWorkerAnswerLimit));
            if (poll) removePoll(poll);
            if (acceptedSignOut(r, answer)) {
                if (sessions.ending(pid)) ::kill(pid, SIGTERM);
                answer.headers.emplace_back("Set-Cookie", BrowserSessions::setCookie("", secure()));
            }
            reply.send(std::move(answer));
        };
        if (!s.lane->post(std::move(work))) reply.send(busy());
    }

    // The worker's answer to a request of the browser holding `cookie`, as the browser is sent it
    // (the worker's own carries its safety headers).
    HttpResponse relayed(pid_t pid, const std::string& cookie, std::optional<HttpResponse> answer) {
        if (sessions.takenOver(cookie)) return safe(refusal(kSessionTakenOver, 401));
        if (!answer) {
            // Ended, or hangs: either way the session is over, and its worker is told so.
            if (sessions.ending(pid)) ::kill(pid, SIGTERM);
            return safe(refusal(kSessionEnded, 401));
        }
        return std::move(*answer);
    }

    bool secure() const { return config.tls.has_value(); }

    HttpResponse signedInAnswer(const std::string& token) const {
        HttpResponse out = ok();
        out.headers.emplace_back("Set-Cookie", BrowserSessions::setCookie(token, secure()));
        return out;
    }

    // ---- signing in -------------------------------------------------------------------------------

    void signIn(const HttpRequest& r, HttpReply reply) {
        json body = json::parse(r.body, nullptr, false);
        if (!body.is_object()) return sendSafe(reply, refusal("The request cannot be read.", 400));
        if (sessions.held(r.cookie)) return sendSafe(reply, refusal("Sign out before signing in again."));
        SignInThrottle::Admission admission = throttle.admit(r.client, OfficeClock::now());
        if (!admission.admitted)
            return sendSafe(reply, refusal("A sign-in from this browser is still being checked.", 429));
        auto text = [&body](const char* name) {
            std::string s = body.contains(name) && body[name].is_string() ? body[name].get<std::string>() : "";
            return s.size() > 256 ? std::string() : s;
        };
        auto check =
            [this, client = r.client, user = text("user"), password = text("password"), company = text("company"),
             takeOver = body.contains("takeOver") && body["takeOver"].is_boolean() && body["takeOver"].get<bool>(),
             reply] {
                if (!signInLane.post([=, this] {
                        auto [passwordRight, answer] = decide(user, password, company, takeOver);
                        listener->post([=, this] { signInDecided(client, passwordRight, answer, reply); });
                    })) {
                    throttle.finished(client, SignInThrottle::Outcome::NotChecked, OfficeClock::now());
                    reply.send(busy());
                }
            };
        if (admission.wait > OfficeClock::duration::zero())
            listener->after(std::chrono::duration_cast<std::chrono::milliseconds>(admission.wait), check);
        else check();
    }

    // On the listener's thread: the throttle learns the outcome; a wrong password is answered late.
    void signInDecided(const std::string& client, bool passwordRight, const HttpResponse& answer,
                       const HttpReply& reply) {
        if (!passwordRight) {
            listener->after(kFailedOfficeSignInAnswer, [this, client, answer, reply] {
                throttle.finished(client, SignInThrottle::Outcome::Failed, OfficeClock::now());
                sendSafe(reply, answer);
            });
            return;
        }
        throttle.finished(client, SignInThrottle::Outcome::Succeeded, OfficeClock::now());
        sendSafe(reply, answer);
    }

    // A signed-in user who named no company where there are several is offered them to choose from
    // (only once the password is known to be right: the list is nobody else's business).
    std::optional<HttpResponse> companyToChoose(const std::string& company) const {
        if (!clip(company).empty()) return std::nullopt;
        const std::vector<CompanyEntry> companies = installationCompanies(*config.folders);
        if (companies.size() < 2) return std::nullopt;
        json offered = json::array();
        for (const CompanyEntry& c : companies) offered.push_back({{"id", c.id}, {"name", c.name}});
        return jsonResponse(json{{"ok", false}, {"refusal", "Choose the company to work in."}, {"companies", offered}});
    }

    // On the sign-in lane: whether the password is the user's, and the answer.
    std::pair<bool, HttpResponse> decide(const std::string& user, const std::string& password,
                                         const std::string& company, bool takeOver) {
        SignInOutcome checked;
        if (!user.empty() && !password.empty()) {
            std::lock_guard lk(passwordMu);
            try {
                checked = qrv::signIn(*config.folders, user, password);
            } catch (const std::exception& e) { checked.unreadable = Result::failed(e.what()); }
        }
        if (checked.unreadable.failed()) {
            // The password could not be checked: the user is told why, as the log is, the
            // installation's files named as the file dialog shows them.
            std::string why = checked.unreadable.text();
            std::cerr << "office server: the sign-in of " << upper(clip(user)) << " could not be checked: " << why
                      << "\n";
            replaceAll(why, config.folders->home().string() + "/", "");
            return {false, refusal(why)};
        }
        const std::optional<USERFILERecord>& record = checked.user;
        if (!record) return {false, refusal(kSignInRefused)};
        const std::string id = upper(clip(std::string(record->USERID)));
        awaitEndOfEndedSession(id);
        if (sessions.signedIn(id)) {
            if (!takeOver)
                return {true, jsonResponse(json{{"ok", false},
                                                {"takeOver", true},
                                                {"refusal", id + " is signed in in another browser. Take that session "
                                                                 "over? Its windows come here as they are."}})};
            std::string token = sessions.takeOver(id, OfficeClock::now());
            if (token.empty())
                return {true, refusal("The session of " + id + " is starting or ending. Try again in a moment.")};
            std::cerr << "office server: " << id << " took the session over in another browser\n";
            answerTakenOverPolls();
            return {true, signedInAnswer(token)};
        }
        if (std::optional<HttpResponse> choose = companyToChoose(company)) return {true, std::move(*choose)};
        if (!sessions.reserve(id))
            return {true, refusal("The session of " + id + " is starting or ending. Try again in a moment.")};
        auto session = std::make_shared<OfficeSession>();
        session->user = id;
        session->workerToken = newSessionToken();
        StartedWorker started =
            startWorker(config.worker, WorkerSignIn{user, password, company, session->workerToken}, kWorkerStartLimit);
        if (started.pid < 0) {
            sessions.release(id);
            return {true, refusal(started.refusal)};
        }
        session->pid = started.pid;
        session->port = started.port;
        session->lane = std::make_shared<WorkLane>(4, 256);
        std::string token;
        {
            std::lock_guard lk(mu);
            if (stopping) {  // the workers are being ended: this one too
                ::kill(started.pid, SIGTERM);
                waitForWorker(started.pid);
                sessions.release(id);
                return {true, refusal("The server is stopping.")};
            }
            token = sessions.add(session, OfficeClock::now());
            ++watchedWorkers;
        }
        watchWorker(started.pid, id);
        return {true, signedInAnswer(token)};
    }

    // A session whose worker has ended (killed, say) or is ending is gone before the user signs in
    // again: the sign-in waits for its worker's end rather than offer a session that is no more.
    void awaitEndOfEndedSession(const std::string& user) {
        const pid_t worker = sessions.workerOf(user);
        if (worker > 0 && workerHasEnded(worker)) sessions.ending(worker);
        std::unique_lock lk(mu);
        changed.wait_for(lk, kWorkersEndGrace, [&] { return stopping || !sessions.isEnding(user); });
    }

    // ---- the workers' ends ------------------------------------------------------------------------

    // A thread of its own waits for the worker's end and takes its session off the table.
    // (counted in watchedWorkers by the caller).
    void watchWorker(pid_t pid, const std::string& user) {
        std::thread([this, pid, user] {
            const bool killed = waitForWorker(pid);
            removeUploadsOfEndedSessions(config.folders->home());  // a worker killed could not remove its own
            std::shared_ptr<OfficeSession> ended = sessions.ended(pid);
            ended.reset();  // its lane finishes what it holds (answered as ended)
            if (killed) std::cerr << "office server: the worker of " << user << " was ended by a signal\n";
            std::lock_guard lk(mu);
            --watchedWorkers;
            changed.notify_all();
        }).detach();
    }

    void endIdleSessions() {
        std::unique_lock lk(mu);
        const auto tick = std::min<std::chrono::milliseconds>(std::chrono::seconds(1), config.idleTime / 4);
        while (!stopping) {
            changed.wait_for(lk, std::max(tick, std::chrono::milliseconds(10)));
            if (stopping) break;
            for (pid_t pid : sessions.idleSince(OfficeClock::now() - config.idleTime)) {
                std::cerr << "office server: a session left unused ends (worker " << pid << ")\n";
                ::kill(pid, SIGTERM);
            }
        }
    }

    // Every worker closes its windows and ends; one that does not within the grace is killed.
    void endWorkers() {
        for (pid_t pid : sessions.workers()) {
            sessions.ending(pid);
            ::kill(pid, SIGTERM);
        }
        std::unique_lock lk(mu);
        if (!changed.wait_for(lk, kWorkersEndGrace, [this] { return watchedWorkers == 0; })) {
            for (pid_t pid : sessions.workers()) ::kill(pid, SIGKILL);
            changed.wait(lk, [this] { return watchedWorkers == 0; });
        }
    }
};

OfficeServer::OfficeServer(OfficeServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}
OfficeServer::~OfficeServer() = default;

void OfficeServer::stop() {
    std::lock_guard lk(impl_->mu);
    impl_->stopping = true;
    impl_->changed.notify_all();
    if (impl_->listener) impl_->listener->stop();
}

int OfficeServer::serve() {
    Impl& s = *impl_;
    {
        std::lock_guard lk(s.mu);
        s.listener = std::make_unique<HttpListener>(HttpLimits{}, s);
        if (!s.config.tls && !isThisMachine(s.config.address)) {
            std::cerr << "Serving " << s.config.address << " needs TLS: plain HTTP is served on this machine only.\n";
            return 1;
        }
        if (s.config.tls) {
            if (Result tls = s.listener->useTls(s.config.tls->certificateFile, s.config.tls->keyFile); tls.failed()) {
                std::cerr << "The certificate or its key cannot be used (" << s.config.tls->certificateFile << ", "
                          << s.config.tls->keyFile << "): " << tls.message() << "\n";
                return 1;
            }
        }
        if (!s.listener->listen(s.config.address, static_cast<uint16_t>(s.config.port))) {
            std::cerr << "The web display cannot listen on " << s.config.address << ":" << s.config.port
                      << " (is the address this machine's, and the port free?)\n";
            return 1;
        }
        s.port = s.listener->port();
        s.served = s.config.tls ? servedSecurelyAs(s.config.tls->serverName, s.port) : servedLocally(s.port);
        if (s.stopping) s.listener->stop();
    }
    removeUploadsOfEndedSessions(s.config.folders->home());  // of sessions that ended with the machine, say
    officeStopRequested = false;
    auto previousInt = std::signal(SIGINT, onOfficeStopSignal);
    auto previousTerm = std::signal(SIGTERM, onOfficeStopSignal);
    std::thread idle([&s] { s.endIdleSessions(); });
    std::thread signals([this, &s] {
        std::unique_lock lk(s.mu);
        while (!s.stopping) {
            s.changed.wait_for(lk, std::chrono::milliseconds(100));
            if (officeStopRequested) {
                lk.unlock();
                stop();
                lk.lock();
            }
        }
    });
    std::cout << "The ledger is served at " << s.served.scheme << "://" << s.served.hosts.front()
              << "/ (Ctrl+C ends it)" << std::endl;
    s.listener->run();
    stop();
    signals.join();
    idle.join();
    s.endWorkers();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    std::cout << "The web display has ended." << std::endl;
    return 0;
}

}  // namespace qrv
