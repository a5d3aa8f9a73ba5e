/*
 * Keeps one display factory behind a mutex, the last one registered replacing any before it.
 */
#include "host/installation/display_server.h"

#include <mutex>

namespace qrv {

namespace {

struct Registered {
    std::mutex mutex;
    DisplayServerFactory factory;
};

Registered& registered() {
    // Built on first use, so registrars running during static initialization in other files find
    // it ready.
    static Registered r;
    return r;
}

}  // namespace

std::unique_ptr<DisplayServer> makeDisplayServer() {
    Registered& r = registered();
    std::lock_guard lock(r.mutex);
    return r.factory ? r.factory() : nullptr;
}

void registerDisplayServer(DisplayServerFactory factory) {
    Registered& r = registered();
    std::lock_guard lock(r.mutex);
    r.factory = std::move(factory);
}

void clearDisplayServer() { registerDisplayServer(nullptr); }

}  // namespace qrv
