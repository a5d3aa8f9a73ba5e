#pragma once
// The networking kit's trace lines that the module writes at load and unload, and the
// command-line switches that ask for them.

#include <string_view>

namespace qrvgl {

// True when the command line holds `flag` as an argument of its own (letter case ignored;
// quoted arguments count as one).
bool commandLineHasFlag(std::string_view commandLine, std::string_view flag);

// Tracing is asked for by any of "/nettalklog", "/nettalklogerrors", "/neterrors", "/netall",
// unless "/netnolog" is there too.
bool netTraceAskedFor(std::string_view commandLine);

void writeStartupTrace();  // four lines
void writeShutdownTrace();  // three lines

}  // namespace qrvgl
