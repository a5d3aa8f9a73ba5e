#pragma once
// The office server: one process serving the web display to everyone in the office, each signed-in
// user's session in a worker process of its own (session_worker.h), so that the module's
// process-wide state stays one user's, and users meet each other only where stations do (the
// company's database, its file locks, the logged-in users).
//
//   - It answers the client's files and signed-out questions itself, checks a sign-in's password,
//     starts the user's worker and hands the browser its session cookie; every request that
//     carries the cookie goes on to that session's worker (worker_forward.h), a few at a time per
//     session, so one user's work never waits on another's.
//   - A sign-out the worker accepts ends the worker. A worker that ends otherwise (killed, failed)
//     ends only its session: that browser is asked to sign in again, and the user can.
//   - A session unused (no act, no start, no answer; the long poll does not count) for the idle
//     time ends: its worker closes its windows as at a shutdown (a form keeps nothing, a batch in
//     use is released) and ends.
//   - A user signs in once: signing in from another browser, with the right password, is offered
//     to take the session over; taking it over moves the session, windows and all, to the new
//     browser, and the old one is asked to sign in.
// The transport, the request guard and the sign-in throttle are the web display's own.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/installation/installation_folders.h"
#include "host/web/session_uploads.h"
#include "host/web/session_worker.h"

namespace qrv {

inline constexpr auto kDefaultIdleTime = std::chrono::minutes(30);

// Serving the office's network: HTTPS only, with the certificate chain and private key of these PEM
// files, answering to the name the browsers use (the certificate's).
struct OfficeTls {
    std::string certificateFile;
    std::string keyFile;
    std::string serverName;
};

struct OfficeServerConfig {
    const InstallationFolders* folders = nullptr;
    std::string address = "127.0.0.1";  // another address only with tls
    int port = 0;  // 0: any free port
    std::optional<OfficeTls> tls;
    WorkerProgram worker;
    std::chrono::milliseconds idleTime = kDefaultIdleTime;
    size_t uploadLimit = kDefaultUploadLimit;  // the largest file a browser may bring in
};

class OfficeServer {
public:
    explicit OfficeServer(OfficeServerConfig config);
    ~OfficeServer();
    OfficeServer(const OfficeServer&) = delete;
    OfficeServer& operator=(const OfficeServer&) = delete;

    // Serves until stop() or SIGINT/SIGTERM, then ends every worker; 0, or 1 when the address
    // cannot be had, when the certificate or key does not serve, or when another address than this
    // machine's own would be served without TLS.
    int serve();
    // From any thread.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The idle time of the installation's settings: section [Web], SessionIdleMinutes (a decimal
// number; the default when absent, unreadable or not above 0).
std::chrono::milliseconds idleTimeSetting(const std::string& minutesText);

}  // namespace qrv
