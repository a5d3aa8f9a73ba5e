#pragma once
// The standard warnings of the report procedures (they have no error manager of their own): one
// message box per warning number, built from fixed wording, up to two texts and the thread's last
// file error, answered with the value of the button pressed (OK 1, Yes 2, No 4, Retry 16,
// Cancel 64).
//
// A few warnings end the program (1, 3, 4, 5, 22, and 2 answered No). The module never ends the
// program itself: it hands the final text ("Invalid File!", ...) to the handler the host
// installed, and returns to its caller when the handler does.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/windows/message_box.h"

namespace qrv {

// What a warning number shows.
struct WarningMessage {
    std::string title;
    std::string text;
    Icon icon = Icon::Exclamation;
    unsigned buttons = Button::Ok;
    unsigned defaultButton = Button::Ok;
    std::string programEnds;  // the final text when the program must end afterwards ("" otherwise)
};

// The message of a warning number for the texts and the error part E (the last file error,
// "text (code)"); errorCode is that error's code. None for a number outside 1 to 38.
bool standardWarningMessage(int number, std::string_view text1, std::string_view text2, std::string_view error,
                            int errorCode, WarningMessage& out);

// The host's handler for "the program ends": it receives the final text. Without one installed
// the warning only returns (the module never exits the process).
using ProgramEndHandler = std::function<void(const std::string& finalText)>;
void setProgramEndHandler(ProgramEndHandler handler);

// Shows the warning on the thread's display; the button's value. Numbers outside 1 to 38 show
// nothing and answer 0; 34 to 36 answer the button too (their callers ignore it).
int StandardWarning(int number, std::string_view text1 = {}, std::string_view text2 = {});
int StandardWarningText(int number, std::string_view text);
int StandardWarningPlain(int number);

}  // namespace qrv
