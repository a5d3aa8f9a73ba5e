#pragma once
// A user's script run on the signed-in demo installation as `qrvhost script` runs it, with its
// transcript kept for the test to read.

#include <chrono>
#include <sstream>
#include <string>
#include <string_view>

#include "host/installation/script_runner.h"
#include "tests/host/signed_in_installation.h"

namespace qrv::test {

class ScriptedInstallation : public SignedInInstallation {
protected:
    // Runs the script; the transcript in `transcript`.
    int run(std::string_view script, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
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
