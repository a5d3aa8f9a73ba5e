#pragma once
// How long the web display's routes hold a client back: a client that keeps failing to sign in
// (sign_in_throttle.h), and a long poll whose change does not come. The defaults are the server's
// own; a test holds for longer than any machine is slow.

#include <chrono>

#include "host/web/sign_in_throttle.h"

namespace qrv {

struct RouteHolds {
    SignInThrottle::Clock::duration firstSignInPause = SignInThrottle::kFirstPause;
    std::chrono::milliseconds longPoll = std::chrono::seconds(20);  // then answered unchanged
};

}  // namespace qrv
