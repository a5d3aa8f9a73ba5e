#pragma once
// A user's script run on the signed-in demo installation as `qrvhost script` runs it, with its
// transcript kept for the test to read.

#include <chrono>
#include <sstream>
#include <string>
#include <string_view>

#include "host/installation/script_runner.h"
#include "runtime/windows/ui_driver.h"
#include "tests/host/signed_in_installation.h"

namespace qrv::test {

// How long each act of a test's script may take to settle before the run calls it stuck: the limit
// is for a procedure that never settles, not for a slow machine (the driver's own).
inline ScriptRunOptions testScriptOptions() {
    ScriptRunOptions o;
    o.timeout = UiDriver::Options{}.timeout;
    return o;
}

class ScriptedInstallation : public SignedInInstallation {
protected:
    // Runs the script; the transcript in `transcript`.
    int run(std::string_view script, std::chrono::milliseconds timeout = testScriptOptions().timeout) {
        std::ostringstream out;
        ScriptRunOptions o;
        o.timeout = timeout;
        const int rc = runUserScript(parseUserScript(script), out, o);
        transcript = out.str();
        return rc;
    }
    bool says(std::string_view text) const { return transcript.find(text) != std::string::npos; }

    std::string transcript;
};

}  // namespace qrv::test
