#pragma once
// A user's act in the browser turned into the events the window takes, by the one set of rules the
// headless driver follows too (runtime/windows/user_act.h). The act is checked against the window's
// snapshot (what the user saw): a control that does not exist, is hidden or disabled, or does not
// take that act is refused.
//
//   {"type": "focus",  "control": id}                       the control takes the focus
//   {"type": "type",   "control": id, "text": "...", "key"?}  text entered into an editing control (on a
//                                                           list: its locator), and
//                                                           left with Tab, Shift+Tab or Enter (key code)
//   {"type": "press",  "control": id}                       button, check box, radio, tool button
//   {"type": "check",  "control": id, "on": true}           a check box set
//   {"type": "choose", "control": id, "text": "item"}       a drop list's item
//   {"type": "key",    "control": id?, "key": code, "x"?, "y"?, "selection"?: [start, end]}
//                                                           a key or mouse button (event.h codes), with the
//                                                           text selected in the control (Control::select)
//   {"type": "select", "control": id, "row": n}             a list row, or a sheet's tab (1-based)
//   {"type": "header", "control": id, "column": n}          a list's column header clicked
//   {"type": "drag",   "control": id, "row": n, "to": id, "toRow": m}   drag and drop between lists
//   {"type": "drop",   "files": [path...]}                  files dropped on a window that takes files (the
//                                                           display puts the paths of files brought in)
//   {"type": "close"}                                       the window's close box
//   {"type": "resize", "width": w, "height": h}             the window's border dragged (dialog units); the
//                                                           window keeps the size within its limits

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/windows/event.h"
#include "runtime/values/result.h"

namespace qrv {

// Fills `events`; or fails with why the act cannot be done (events untouched).
Result eventsForAct(const nlohmann::json& window, const nlohmann::json& act, std::vector<Event>& events);

}  // namespace qrv
