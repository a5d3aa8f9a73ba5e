/*
 * Starts procedures by exported name through the registry, and turns the problems the driver
 * reports into test failures.
 */
#include "support/test_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "suite/services/procedure_registry.h"

namespace qrv {

TestDriver TestDriver::start(std::string_view exportedName, Options options) {
    // The name is copied, since the view may be gone when the procedure runs.
    return start([name = std::string(exportedName)] { ProcedureRegistry::instance().call(name); }, options);
}

namespace {

const bool reportsAsTestFailures = [] {
    UiDriver::setProblemReporter([](const std::string& what) { ADD_FAILURE() << what; });
    return true;
}();

}  // namespace

}  // namespace qrv
