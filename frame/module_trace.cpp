/*
 * Writes the networking kit's load and unload lines and decides from the command line whether they
 * are wanted. The lines share one prefix and go out through NetDebugTrace. The writers do not
 * check the switches themselves, so the caller asks netTraceAskedFor first.
 */
#include "frame/module_trace.h"

#include <string>

#include "runtime/values/text.h"
#include "suite/services/net_trace.h"

namespace qrvgl {

namespace {

constexpr std::string_view kPrefix = "[Nettalk Template] ";
constexpr std::string_view kKitVersion = "8.25";
constexpr int kRuntimeBuild = 8000;

// The runtime's version as the trace gives it: the build number's first digit, ".", its second.
std::string runtimeVersion() {
    // 8000 gives "8.0"; the build number needs at least two digits.
    const std::string build = std::to_string(kRuntimeBuild);
    return build.substr(0, 1) + "." + build.substr(1, 1);
}

void trace(const std::string& text) { qrv::NetDebugTrace(std::string(kPrefix) + text); }

void writeVersionLines() {
    trace("NetTalk Template version " + std::string(kKitVersion));
    trace("NetTalk Template using Zantrel " + runtimeVersion());
}

}  // namespace

bool commandLineHasFlag(std::string_view commandLine, std::string_view flag) {
    size_t i = 0;
    while (i < commandLine.size()) {
        while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
        std::string arg;
        bool quoted = false;
        // Blanks inside quotes do not end the argument, and the quote marks are dropped: "/netall"
        // in quotes still matches, but "a /netall" in quotes is one argument and does not.
        while (i < commandLine.size() && (quoted || (commandLine[i] != ' ' && commandLine[i] != '\t'))) {
            if (commandLine[i] == '"') {
                quoted = !quoted;
            } else {
                arg += commandLine[i];
            }
            ++i;
        }
        // Trailing blanks or an empty pair of quotes leave an empty argument, which matches
        // nothing.
        if (!arg.empty() && qrv::sameTextNoCase(arg, flag)) return true;
    }
    return false;
}

bool netTraceAskedFor(std::string_view commandLine) {
    // Tested first so that it overrides the other switches wherever it stands.
    if (commandLineHasFlag(commandLine, "/netnolog")) return false;
    for (std::string_view f : {"/nettalklog", "/nettalklogerrors", "/neterrors", "/netall"}) {
        if (commandLineHasFlag(commandLine, f)) return true;
    }
    return false;
}

void writeStartupTrace() {
    writeVersionLines();
    trace("NetTalk Object version " + std::string(kKitVersion));
    trace("Ovik Template Chain");
}

void writeShutdownTrace() {
    writeVersionLines();
    trace("Closing Down NetTalk (Object) version " + std::string(kKitVersion));
}

}  // namespace qrvgl
