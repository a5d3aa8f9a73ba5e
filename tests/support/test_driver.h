#pragma once
// Tests drive window procedures with the runtime's user-interface driver (runtime/windows/ui_driver.h),
// which they know as TestDriver; it also starts a procedure by its exported name, as the main
// program does. A procedure left running or failing unseen when a test ends fails the test.
//
//     auto ui = qrv::TestDriver::start(UpdateGLFiscal, qrv::ChangeRecord);   // or "UPDATEGLFISCAL"

#include <functional>
#include <string_view>
#include <utility>

#include "runtime/windows/ui_driver.h"

namespace qrv {

class TestDriver : public UiDriver {
public:
    TestDriver(UiDriver&& driver) : UiDriver(std::move(driver)) {}  // NOLINT: what UiDriver::start gives

    static TestDriver start(std::function<void()> procedure, Options options) {
        return UiDriver::start(std::move(procedure), options);
    }
    static TestDriver start(std::function<void()> procedure, int32_t request = NoRequest) {
        return UiDriver::start(std::move(procedure), request);
    }
    // A procedure by its exported name ("BROWSEGLFISCAL"), as the main program starts it.
    static TestDriver start(std::string_view exportedName, Options options);
    static TestDriver start(std::string_view exportedName, int32_t request = NoRequest) {
        Options o;
        o.request = request;
        return start(exportedName, o);
    }
};

}  // namespace qrv
