#pragma once
// A procedure started on a web display as the host starts one: on a thread of its own whose display
// it is. A procedure the display's end ends (SessionAborted) simply ends.
#include <functional>
#include <latch>
#include <thread>

#include "host/web/web_display.h"
#include "runtime/windows/headless_display.h"

namespace qrv::test {

// The procedure's thread, once it runs.
inline std::thread startOnDisplay(WebDisplay& display, std::function<void()> procedure) {
    std::latch begun(1);
    std::thread thread([&display, &begun, procedure = std::move(procedure)] {
        DisplayScope scope(&display);
        begun.count_down();
        try {
            procedure();
        } catch (const SessionAborted&) {}
    });
    begun.wait();
    return thread;
}

}  // namespace qrv::test
