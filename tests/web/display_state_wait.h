#pragma once
// Waits, as the browser's long poll does, until a web display's state satisfies `ok`; the limit is
// for a display that never gets there, not for a slow machine (the test fails then).
#include <gtest/gtest.h>

#include <chrono>

#include "host/web/web_display.h"

namespace qrv::test {

template <class F>
nlohmann::json waitForState(const WebDisplay& display, F ok) {
    using namespace std::chrono_literals;
    for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
        nlohmann::json s = display.state();
        if (ok(s)) return s;
        display.waitForChange(s["version"].get<long>(), 500ms);
    }
    ADD_FAILURE() << "the state never came: " << display.state().dump(1);
    return display.state();
}

}  // namespace qrv::test
