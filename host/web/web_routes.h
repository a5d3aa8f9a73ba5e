#pragma once
// The web display's requests (the table in web_server.h) and where each is worked on:
//   - requests that carry the session run on the session's own lane of threads, which no one else
//     reaches, so the signed-in browser is answered however busy other clients keep the server;
//   - a long poll (GET /api/state?since=N) holds no thread while it waits: it is parked and answered
//     when the display's version passes N, after 20 s (route_holds.h), or at once when the server
//     stops;
//   - the client's files and the signed-out session answer run on a public lane;
//   - sign-in checks run on a lane of their own, one client at a time (sign_in_throttle.h); a failed
//     check is answered half a second later, without a thread waiting, and never touches the session.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/installation/display_server.h"
#include "host/web/browser_sessions.h"
#include "host/web/http_listener.h"
#include "host/web/route_holds.h"
#include "host/web/sign_in_throttle.h"
#include "host/web/work_lane.h"

namespace qrv {

class WebDisplay;

class WebRoutes : public HttpHandler {
public:
    WebRoutes(DisplayServerContext& context, WebDisplay& display, std::filesystem::path webRoot, RouteHolds holds);
    ~WebRoutes() override;

    // Starts answering through `listener`, whose requests name `port` as this server's.
    void start(HttpListener& listener, int port);
    // The server stops: every long poll is answered now, and any that comes later at once.
    void release();

    HeadVerdict onHead(const HttpRequest& head) override;
    void onRequest(HttpRequest request, HttpReply reply) override;

private:
    struct Poll {
        long id;
        long since;
        HttpReply reply;
    };

    bool holdsSession(const HttpRequest& r) const { return sessions_.holds(r.cookie); }
    void onLane(WorkLane& lane, HttpReply reply, std::function<HttpResponse()> work);
    HttpResponse publicRequest(const HttpRequest& r);
    HttpResponse sessionRequest(const HttpRequest& r);
    HttpResponse sessionInfo(bool holder);
    HttpResponse signOut();
    HttpResponse startProcedure(const HttpRequest& r);
    HttpResponse startFavourite(const nlohmann::json& favourite);
    HttpResponse act(const HttpRequest& r);
    HttpResponse answer(const HttpRequest& r);
    HttpResponse files(const HttpRequest& r);
    HttpResponse preview(const HttpRequest& r);
    HttpResponse download(const HttpRequest& r);
    HttpResponse upload(const HttpRequest& r);
    HttpResponse picture(const HttpRequest& r);

    void signIn(const HttpRequest& r, HttpReply reply);
    void checkSignIn(std::string client, std::string user, std::string password, std::string company, HttpReply reply);
    void signInChecked(const std::string& client, std::optional<SessionInfo> opened, HttpReply reply);

    void longPoll(const HttpRequest& r, HttpReply reply);
    void answerState(HttpReply reply);
    template <class Pred>
    void finishPolls(Pred pred);
    void watchChanges();

    DisplayServerContext& context_;
    WebDisplay& display_;
    const std::filesystem::path webRoot_;
    HttpListener* listener_ = nullptr;
    int port_ = 0;

    BrowserSessions sessions_;
    mutable std::mutex sessionMu_;
    std::optional<SessionInfo> session_;  // the signed-in user, as the browser sees it

    const std::chrono::milliseconds longPollHold_;
    SignInThrottle throttle_;  // the listener's thread only
    std::vector<Poll> polls_;  // the listener's thread only
    long lastPoll_ = 0;
    std::atomic<bool> released_{false};
    std::thread watcher_;

    WorkLane sessionLane_;
    WorkLane publicLane_;
    WorkLane signInLane_;
};

}  // namespace qrv
