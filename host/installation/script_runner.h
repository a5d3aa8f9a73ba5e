#pragma once
// Runs a script of user acts (user_script.h) through the headless display and writes a transcript
// of what the user sees: each act as it is done, the message boxes that appear (with their title,
// text and buttons), the screen where the script says "show" (windows, controls, list rows), and
// how each procedure ended.
//
// One procedure runs at a time: "start" while another still runs is an error, as is an act the
// user could not do (a hidden or disabled control, a message box in the way, a procedure that has
// ended). The transcript then names the script's line, says why and shows the screen, and the run
// stops. A procedure still running at the end is ended as the program's end ends it: its windows
// receive CloseDown and its dialogs close without a button.

#include <chrono>
#include <filesystem>
#include <ostream>
#include <vector>

#include "host/installation/user_script.h"

namespace qrv {

inline constexpr size_t kMaxScriptBytes = 1 << 20;

// The acts of a script file: ScriptError for a line that is not an act; std::runtime_error when
// the file cannot be read or is larger than kMaxScriptBytes.
std::vector<ScriptAct> readUserScript(const std::filesystem::path& file);

struct ScriptRunOptions {
    std::chrono::milliseconds timeout{30000};  // for each act to settle
};

// 0 when every act was done; 1 when one could not be, or a procedure failed.
int runUserScript(const std::vector<ScriptAct>& acts, std::ostream& transcript, const ScriptRunOptions& options = {});

}  // namespace qrv
