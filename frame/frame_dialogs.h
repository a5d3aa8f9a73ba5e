#pragma once
// The frame's own dialogs, shown as windows on the thread's display over the procedure's window.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace qrv {

class SpellCheckSession;

// The "Calculator": buttons for the digits, ".", "+", "-", "*", "/", "=", "C", "CE", "%", "+/-"
// (equates "?0".."?9", "?Point", "?Add", "?Subtract", "?Multiply", "?Divide", "?Equals",
// "?Clear", "?ClearEntry", "?Percent", "?Sign"), the display "?Display", OK and Cancel. OK gives
// the result; Cancel, the close box or a result in error give none.
struct CalculatorResult {
    Decimal value;
    std::string text;  // as the display shows it
};
std::optional<CalculatorResult> runCalculatorDialog(std::string_view seed);

// The "Spelling" dialog over a session: the word "?NotInDictionary", "?ChangeTo" (the first
// suggestion, or the word), the list "?Suggestions" (picking one puts it into "?ChangeTo"), and
// the buttons "?Ignore", "?IgnoreAll", "?Add", "?Change" and "?Cancel". It steps until the
// session is complete (true) or the user cancels (false); the session keeps what was replaced.
bool runSpellingDialog(SpellCheckSession& session);

}  // namespace qrv
