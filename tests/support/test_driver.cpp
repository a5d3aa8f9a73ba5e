#include "support/test_driver.h"

#include <gtest/gtest.h>

namespace {

const bool reportsAsTestFailures = [] {
    qrv::UiDriver::setProblemReporter([](const std::string& what) { ADD_FAILURE() << what; });
    return true;
}();

}  // namespace
