// Fuzz driver: scripts of user acts. Any text is either refused with a ScriptError naming a line of
// the script, or read into acts that each name a line of the script and carry what their act needs.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/installation/user_script.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "script fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qrv;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
    std::vector<ScriptAct> acts;
    try {
        acts = parseUserScript(script);
    } catch (const ScriptError& e) {
        if (e.line() < 1 || e.line() > lines) fault("a refusal names a line the script does not have");
        return 0;
    }
    int previous = 0;
    for (const ScriptAct& act : acts) {
        if (act.line <= previous || act.line > lines) fault("an act names a line out of order or past the end");
        previous = act.line;
        if (actWord(act.kind).empty()) fault("an act has no word");
        if (act.kind == ActKind::Key && keyCode(act.text) < 0) fault("a key act names no key");
        if (act.kind == ActKind::Start && (act.target.empty() || requestNamed(act.text) < 0))
            fault("a start act names no procedure or an unknown request");
        if ((act.kind == ActKind::Pick || act.kind == ActKind::DoubleClick) && act.number < 1)
            fault("a row below 1 was read");
    }
    return 0;
}
