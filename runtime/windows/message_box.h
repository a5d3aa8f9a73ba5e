#pragma once
// Message boxes: a text (with "|" between lines), a title, an icon and either standard buttons
// (answered with the button's value) or a list of button texts such as "&Yes|&No" (answered with
// the 1-based position of the button chosen). Standard buttons come as a set, shown in the runtime's
// order (OK, Yes, No, ...), or as a list shown in the order written.
//
//     if (qrv::message("Delete this period?", "Confirm", qrv::Icon::Question,
//                      qrv::Button::Yes | qrv::Button::No, qrv::Button::No) == qrv::Button::Yes) ...
//     if (qrv::message(text, "Confirm Remove", qrv::Icon::Question, {qrv::Button::No, qrv::Button::Yes},
//                      qrv::Button::No) == qrv::Button::Yes) ...
//     int k = qrv::message(text, "Delete All Unused?", qrv::Icon::Question, "&All|&Highlighted|&Cancel");

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

// Tick: a task done as asked (a batch created in full); Hand: a stop, drawn as a cross.
enum class Icon { None, Exclamation, Question, Information, Asterisk, Hand, Warning, Tick };
const char* iconName(Icon icon);  // "exclamation", ...

// Standard buttons and the values a message answers with.
namespace Button {
enum : unsigned { Ok = 1, Yes = 2, No = 4, Abort = 8, Retry = 16, Ignore = 32, Cancel = 64, Help = 128 };
}

// What a display shows: the buttons as texts, in order.
struct MessageBox {
    std::string text;  // "|" separates lines
    std::string title;
    Icon icon = Icon::None;
    std::vector<std::string> buttons;
    int defaultButton = 1;  // 1-based position among buttons
    bool beep = false;

    std::vector<std::string> lines() const;  // the text split at "|"
};

// Texts split at "|" (message lines, button lists, menu items); an empty text gives one empty part.
std::vector<std::string> splitAtBars(std::string_view text);
// The texts of a standard set, in the order Ok, Yes, No, Abort, Retry, Ignore, Cancel, Help.
std::vector<std::string> standardButtonTexts(unsigned buttons);
// The texts of standard buttons in the order given; a value that names no one button is left out.
std::vector<std::string> standardButtonTexts(const std::vector<unsigned>& buttonsInOrder);
// A button text without its access-key marks: "&Yes" -> "Yes", "A&&B" -> "A&B".
std::string withoutAccessKey(std::string_view text);

// Shows a message on the thread's display and waits for the answer. With standard buttons the
// answer is the button's value (the default is given as a value too; 0 = the first button); with
// a button list it is the 1-based position. Closed without a button (Esc, the program's end) it
// answers what changes nothing: Cancel, else No, else OK; of a list, its "Cancel" or "No", else 0.
unsigned message(std::string_view text, std::string_view title = {}, Icon icon = Icon::None,
                 unsigned buttons = Button::Ok, unsigned defaultButton = 0, bool beep = false);
// The same with the standard buttons shown in the order given ({Button::No, Button::Yes}).
unsigned message(std::string_view text, std::string_view title, Icon icon, const std::vector<unsigned>& buttonsInOrder,
                 unsigned defaultButton = 0, bool beep = false);
int message(std::string_view text, std::string_view title, Icon icon, std::string_view buttonList,
            int defaultButton = 1, bool beep = false);

}  // namespace qrv
