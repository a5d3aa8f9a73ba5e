#pragma once
// The web display's HTTP server: the browser client's files and a JSON API, on 127.0.0.1 only.
//
//   GET  /, /app.js, /icons/...     the client's files (static_files.h)
//   GET  /api/session               {"signedIn", "user", "company", "companyName"}
//   POST /api/signin                {"user", "password", "company"} -> {"ok", "refusal"}; sets the cookie
//   POST /api/signout               ends the sign-in (refused while windows are open)
//   GET  /api/menu                  [{"group", "caption", "procedure"}]
//   POST /api/start                 {"procedure"}: starts a menu entry on a thread of its own
//   GET  /api/state?since=N         the display's state (web_display.h) once its version passes N
//                                   (waits up to 20 s; without since: at once)
//   POST /api/act                   an act on a window (web_act.h) -> {"ok", "refusal"}
//   POST /api/answer                {"dialog": id, ...answer} -> {"ok", "refusal"}
//   GET  /api/files?dialog=ID&folder=REL   a folder for a file or folder dialog
//   GET  /api/preview?dialog=ID&page=N     a preview page as PNG
//
// Everything but the client's files and /api/session, /api/signin needs the session cookie.
// Requests from other sites are refused (request_guard.h). The transport (http_listener.h) keeps
// slow, idle and flooding clients from holding anything up; web_routes.h says which thread answers
// what.

#include <cstdint>
#include <memory>

#include "host/installation/display_server.h"
#include "host/web/route_holds.h"

namespace qrv {

class WebServer : public DisplayServer {
public:
    explicit WebServer(RouteHolds holds = {});
    ~WebServer() override;
    // Serves until stop() or SIGINT/SIGTERM; then closes every window down. 0, or 1 when the port
    // cannot be had. Port 0 in the context: any free port (see port()).
    int serve(DisplayServerContext& context) override;
    // From any thread: ends serve(); long polls are answered at once.
    void stop();
    // The port served on; 0 until serve() listens.
    uint16_t port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qrv
