#include "host/web/web_server.h"

#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "runtime/preview.h"
#include "host/installation/host_session.h"
#include "host/web/browser_sessions.h"
#include "host/web/request_guard.h"
#include "host/web/static_files.h"
#include "host/web/web_display.h"

namespace qrv {
namespace {

using nlohmann::json;

constexpr auto kLongPoll = std::chrono::seconds(20);
constexpr auto kCloseDownGrace = std::chrono::seconds(10);
constexpr size_t kLongestField = 256;   // user ids, passwords, company ids, procedure names

std::atomic<bool> stopRequested{false};

extern "C" void onStopSignal(int) { stopRequested = true; }

void sendJson(httplib::Response& res, const json& body, int status = 200) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

void sendRefusal(httplib::Response& res, const std::string& why, int status = 200) {
    sendJson(res, json{{"ok", false}, {"refusal", why}}, status);
}

std::optional<json> bodyOf(const httplib::Request& req) {
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

std::string fieldOf(const json& body, const char* name) {
    if (!body.contains(name) || !body[name].is_string()) return "";
    std::string s = body[name].get<std::string>();
    return s.size() > kLongestField ? "" : s;
}

}  // namespace

struct WebServer::Impl {
    httplib::Server server;
    std::unique_ptr<WebDisplay> display;
    BrowserSessions sessions;
    std::mutex signInMutex;
    std::optional<SessionInfo> session;   // the signed-in user, as the browser sees it
    std::atomic<bool> stopping{false};
};

WebServer::WebServer() : impl_(std::make_unique<Impl>()) {}
WebServer::~WebServer() = default;

void WebServer::stop() {
    impl_->stopping = true;
    if (impl_->display) impl_->display->releaseWaiters();   // a long poll would hold the stop up
    impl_->server.stop();
}

int WebServer::serve(DisplayServerContext& context) {
    Impl& s = *impl_;
    const int port = context.port;
    s.display = std::make_unique<WebDisplay>(context.folders->home());
    WebDisplay& display = *s.display;
    const std::filesystem::path webRoot = findWebRoot();

    auto signedIn = [&s](const httplib::Request& req) { return s.sessions.holds(req.get_header_value("Cookie")); };

    s.server.set_payload_max_length(1 << 20);
    s.server.set_pre_routing_handler([port](const httplib::Request& req, httplib::Response& res) {
        RequestHeaders h{req.method, req.get_header_value("Host"), req.get_header_value("Origin"),
                         req.get_header_value("Content-Type")};
        if (std::string why = refuseRequest(h, port); !why.empty()) {
            std::cerr << "web display: refused " << req.method << " " << req.path << ": " << why << "\n";
            res.status = 403;
            res.set_content("Forbidden", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("X-Frame-Options", "DENY");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Content-Security-Policy",
                       "default-src 'self'; img-src 'self' data:; style-src 'self'; script-src 'self'; frame-ancestors 'none'");
    });

    auto serveStatic = [webRoot](const httplib::Request& req, httplib::Response& res) {
        std::optional<StaticFile> f = readStaticFile(webRoot, req.path);
        if (!f) {
            res.status = 404;
            res.set_content("Not found", "text/plain");
            return;
        }
        res.set_content(f->body, f->contentType.c_str());
    };
    s.server.Get("/", serveStatic);
    s.server.Get("/index.html", serveStatic);
    s.server.Get("/app.js", serveStatic);
    s.server.Get("/style.css", serveStatic);

    s.server.Get("/api/session", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lk(s.signInMutex);
        if (!signedIn(req) || !s.session) return sendJson(res, json{{"signedIn", false}});
        sendJson(res, json{{"signedIn", true},
                           {"user", s.session->userId},
                           {"company", s.session->companyId},
                           {"companyName", s.session->companyName},
                           {"period", s.session->currentLabel}});
    });

    s.server.Post("/api/signin", [&](const httplib::Request& req, httplib::Response& res) {
        std::optional<json> body = bodyOf(req);
        if (!body) return sendRefusal(res, "The request cannot be read.", 400);
        std::lock_guard lk(s.signInMutex);
        if (s.sessions.active() && !signedIn(req) && display.openWindowCount() > 0)
            return sendRefusal(res, "Another browser is signed in and has windows open. Sign out there first.");
        if (display.openWindowCount() > 0)
            return sendRefusal(res, "Close the open windows before signing in again.");
        std::string user = fieldOf(*body, "user"), password = fieldOf(*body, "password");
        std::optional<SessionInfo> opened;
        if (!user.empty() && !password.empty()) {
            try {
                opened = context.signIn(user, password, fieldOf(*body, "company"));
            } catch (const std::exception& e) {
                std::cerr << "web display: sign-in failed: " << e.what() << "\n";
            }
        }
        if (!opened) {
            s.sessions.end();
            s.session.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));   // slows guessing
            return sendRefusal(res, kSignInRefused);
        }
        s.session = opened;
        res.set_header("Set-Cookie", BrowserSessions::setCookie(s.sessions.begin()));
        sendJson(res, json{{"ok", true}});
    });

    s.server.Post("/api/signout", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lk(s.signInMutex);
        if (!signedIn(req)) return sendRefusal(res, "You are not signed in.", 401);
        if (display.openWindowCount() > 0) return sendRefusal(res, "Close the open windows before signing out.");
        s.sessions.end();
        s.session.reset();
        if (context.signOut) context.signOut();
        res.set_header("Set-Cookie", BrowserSessions::setCookie(""));
        sendJson(res, json{{"ok", true}});
    });

    // Everything below needs the session.
    auto guarded = [&](auto handler) {
        return [&, handler](const httplib::Request& req, httplib::Response& res) {
            if (!signedIn(req)) return sendRefusal(res, "Sign in first.", 401);
            handler(req, res);
        };
    };

    s.server.Get("/api/menu", guarded([&](const httplib::Request&, httplib::Response& res) {
        json menu = json::array();
        for (const MenuEntry& e : context.menu)
            menu.push_back({{"group", e.group}, {"caption", e.caption}, {"procedure", e.procedure}});
        sendJson(res, menu);
    }));

    s.server.Post("/api/start", guarded([&](const httplib::Request& req, httplib::Response& res) {
        std::optional<json> body = bodyOf(req);
        if (!body) return sendRefusal(res, "The request cannot be read.", 400);
        std::string name = fieldOf(*body, "procedure");
        bool offered = false;
        for (const MenuEntry& e : context.menu) offered = offered || e.procedure == name;
        if (!offered) return sendRefusal(res, "The menu offers no such procedure.");
        try {
            context.startProcedure(name, &display);
        } catch (const std::exception& e) {
            return sendRefusal(res, e.what());
        }
        sendJson(res, json{{"ok", true}});
    }));

    s.server.Get("/api/state", guarded([&](const httplib::Request& req, httplib::Response& res) {
        if (req.has_param("since")) {
            long since = 0;
            try {
                since = std::stol(req.get_param_value("since"));
            } catch (const std::exception&) {
                return sendRefusal(res, "since must be a number.", 400);
            }
            if (!s.stopping) display.waitForChange(since, kLongPoll);
        }
        sendJson(res, display.state());
    }));

    s.server.Post("/api/act", guarded([&](const httplib::Request& req, httplib::Response& res) {
        std::optional<json> body = bodyOf(req);
        if (!body) return sendRefusal(res, "The request cannot be read.", 400);
        std::string why = display.act(*body);
        if (!why.empty()) return sendRefusal(res, why);
        sendJson(res, json{{"ok", true}});
    }));

    s.server.Post("/api/answer", guarded([&](const httplib::Request& req, httplib::Response& res) {
        std::optional<json> body = bodyOf(req);
        if (!body || !(*body)["dialog"].is_number_integer()) return sendRefusal(res, "The request cannot be read.", 400);
        std::string why = display.answer((*body)["dialog"].get<long>(), *body);
        if (!why.empty()) return sendRefusal(res, why);
        sendJson(res, json{{"ok", true}});
    }));

    s.server.Get("/api/files", guarded([&](const httplib::Request& req, httplib::Response& res) {
        long dialog = 0;
        try {
            dialog = std::stol(req.get_param_value("dialog"));
        } catch (const std::exception&) {
            return sendRefusal(res, "dialog must be a number.", 400);
        }
        std::optional<json> listing = display.listFolder(dialog, req.get_param_value("folder"));
        if (!listing) return sendRefusal(res, "That folder cannot be shown.", 404);
        sendJson(res, *listing);
    }));

    s.server.Get("/api/preview", guarded([&](const httplib::Request& req, httplib::Response& res) {
        long dialog = 0;
        int page = 0;
        try {
            dialog = std::stol(req.get_param_value("dialog"));
            page = std::stoi(req.get_param_value("page"));
        } catch (const std::exception&) {
            return sendRefusal(res, "dialog and page must be numbers.", 400);
        }
        std::optional<std::string> png = display.previewPage(dialog, page);
        if (!png) return sendRefusal(res, "There is no such page.", 404);
        res.set_content(*png, "image/png");
    }));

    if (!s.server.bind_to_port("127.0.0.1", port)) {
        std::cerr << "The web display cannot listen on 127.0.0.1:" << port << " (is the port in use?)\n";
        return 1;
    }
    setPreviewSink(display.previewSink());
    stopRequested = false;
    auto previousInt = std::signal(SIGINT, onStopSignal);
    auto previousTerm = std::signal(SIGTERM, onStopSignal);
    std::thread watcher([&] {
        while (!s.stopping) {
            if (stopRequested) {
                stop();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    if (context.session) std::cout << "Started for user " << context.session->userId << "; sign in in the browser.\n";
    std::cout << "The ledger is served at http://127.0.0.1:" << port << "/ (Ctrl+C ends it)" << std::endl;
    s.server.listen_after_bind();
    s.stopping = true;
    watcher.join();
    display.shutdown(kCloseDownGrace);
    setPreviewSink(nullptr);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    std::cout << "The web display has ended." << std::endl;
    return 0;
}

namespace {
const DisplayServerRegistrar registrar([] { return std::make_unique<WebServer>(); });
}  // namespace

}  // namespace qrv
