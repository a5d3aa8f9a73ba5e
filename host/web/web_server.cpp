#include "host/web/web_server.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

#include "runtime/reports/preview.h"
#include "host/web/http_listener.h"
#include "host/web/session_uploads.h"
#include "host/web/static_files.h"
#include "host/web/web_display.h"
#include "host/web/web_routes.h"

namespace qrv {
namespace {

constexpr auto kCloseDownGrace = std::chrono::seconds(10);

std::atomic<bool> stopRequested{false};

extern "C" void onStopSignal(int) { stopRequested = true; }

// A stop closes every procedure down, waits for their threads and only then lets the display go: a
// procedure still starting opens its window on a display that tells it to close down, never on one
// that is gone.
void endProcedures(DisplayServerContext& context, WebDisplay& display) {
    if (!context.waitForProcedures || !context.joinProcedures) {
        display.shutdown(kCloseDownGrace);
        return;
    }
    display.closeDown();
    if (!context.waitForProcedures(kCloseDownGrace)) display.abort();
    context.joinProcedures();
}

}  // namespace

struct WebServer::Impl {
    std::mutex mu;  // guards the three parts while serve() makes and ends them
    std::unique_ptr<WebDisplay> display;
    std::unique_ptr<WebRoutes> routes;
    std::unique_ptr<HttpListener> listener;
    std::atomic<uint16_t> port{0};
    std::atomic<bool> stopping{false};
    RouteHolds holds;
};

WebServer::WebServer(RouteHolds holds) : impl_(std::make_unique<Impl>()) { impl_->holds = holds; }
WebServer::~WebServer() = default;

uint16_t WebServer::port() const { return impl_->port; }

void WebServer::stop() {
    std::lock_guard lk(impl_->mu);
    impl_->stopping = true;
    if (impl_->routes) impl_->routes->release();  // a long poll would hold the stop up
    if (impl_->listener) impl_->listener->stop();
}

int WebServer::serve(DisplayServerContext& context) {
    Impl& s = *impl_;
    {
        std::lock_guard lk(s.mu);
        s.display =
            std::make_unique<WebDisplay>(context.folders->home(), uploadLimitsOf(context.folders->hostSettingsFile()));
        s.routes = std::make_unique<WebRoutes>(context, *s.display, findWebRoot(), s.holds);
        s.listener = std::make_unique<HttpListener>(HttpLimits{}, *s.routes);
        if (!s.listener->listen("127.0.0.1", static_cast<uint16_t>(context.port))) {
            std::cerr << "The web display cannot listen on 127.0.0.1:" << context.port << " (is the port in use?)\n";
            s.listener.reset();
            s.routes.reset();
            s.display.reset();
            return 1;
        }
        s.port = s.listener->port();
        s.routes->start(*s.listener, s.port);
        if (s.stopping) s.listener->stop();
    }
    WebDisplay& display = *s.display;
    setPreviewSink(display.previewSink());
    stopRequested = false;
    auto previousInt = std::signal(SIGINT, onStopSignal);
    auto previousTerm = std::signal(SIGTERM, onStopSignal);
    std::atomic<bool> served{false};
    std::thread watcher([&] {
        while (!served && !s.stopping) {
            if (stopRequested) {
                stop();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    if (context.listening) {
        context.listening(s.port);
    } else {
        if (context.session)
            std::cout << "Started for user " << context.session->userId << "; sign in in the browser.\n";
        std::cout << "The ledger is served at http://127.0.0.1:" << s.port << "/ (Ctrl+C ends it)" << std::endl;
    }
    s.listener->run();
    served = true;
    watcher.join();
    {
        std::lock_guard lk(s.mu);
        s.routes.reset();  // its lanes finish what they hold; answers no longer go out; no procedure starts
        s.listener.reset();
    }
    endProcedures(context, display);
    setPreviewSink(nullptr);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    // The display stays until the server goes: a procedure thread tells it of its end as its last
    // act, after the host may already have seen the procedure as ended.
    s.port = 0;
    if (!context.listening) std::cout << "The web display has ended." << std::endl;
    return 0;
}

namespace {
const DisplayServerRegistrar registrar([] { return std::make_unique<WebServer>(); });
}  // namespace

}  // namespace qrv
