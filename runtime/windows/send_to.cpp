/*
 * Turns a list into tab-separated text and sends it to the clipboard or a text file, as the user
 * picks from a popup. sendTo has the caller's function make the text once, after the choice, and
 * the same text then serves either way. A clipboard that refuses it leads, if the user agrees,
 * into the path for a text file, where sendToFileName proposes the name.
 */
#include "runtime/windows/send_to.h"

#include <optional>

#include "runtime/windows/display.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/file_replace.h"
#include "runtime/files/output_file.h"
#include "runtime/values/text.h"
#include "runtime/windows/window.h"

namespace qrv {

std::string listText(const Control& list) {
    std::string text;
    const auto& headings = list.listColumns();
    for (size_t c = 0; c < headings.size(); ++c) text += (c ? "\t" : "") + headings[c].header;
    if (!headings.empty()) text += "\n";
    for (int r = 1; r <= list.rowCount(); ++r) {
        // Rows and the model's columns count from 1 while the headings are indexed from 0, hence c
        // + 1.
        for (size_t c = 0; c < headings.size(); ++c)
            text += (c ? "\t" : "") + clip(list.model()->cellText(r, static_cast<int>(c) + 1));
        text += "\n";
    }
    return text;
}

std::string sendToFileName(std::string_view header) {
    constexpr std::string_view kNotInAName = "\\/:*?\"<>|";
    std::string name;
    for (char c : header) {
        const bool blank =
            c == ' ' || static_cast<unsigned char>(c) < 0x20 || kNotInAName.find(c) != std::string_view::npos;
        // A blank or forbidden character adds one space at most, and none at the start: in "a: b"
        // the colon adds the space and the blank after it adds nothing, giving "a b".
        if (!blank) name += c;
        else if (!name.empty() && name.back() != ' ') name += ' ';
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return (name.empty() ? std::string("List") : name) + ".txt";
}

namespace {

// Where the user's clipboard will not take the list, the user may keep it as a text file instead.
bool keepInAFileInstead() {
    return message(
               "The list could not be put on the clipboard: the clipboard would not take it.\n"
               "Save the list as a text file instead?",
               "Send To", Icon::Exclamation, Button::Yes | Button::No, Button::Yes) == Button::Yes;
}

}  // namespace

void sendTo(Window& window, const std::function<std::string()>& makeText, std::string_view name) {
    const int where = popup("&Clipboard|&Text File...");
    if (where == 0) return;
    window.setBusy(true);
    // Every list goes out under its header: the header's line, then the list's.
    const std::string text = std::string(name) + "\n" + makeText();
    window.setBusy(false);
    // The clipboard is tried for the first item only. The function ends here when it took the text
    // or the user declined a file; otherwise control goes on to the file dialog, as it does for
    // the second item.
    if (where == 1 && (setClipboardText(text) || !keepInAFileInstead())) return;
    FileDialog d;
    d.title = "Send To";
    d.filter = "Text Files|*.txt|All Files|*.*";
    d.value = sendToFileName(name);
    d.keepFolder = true;
    const std::optional<HeldFile> file = askOutputFile(d);
    if (!file) return;
    if (replaceFileContents(*file, text)) offerFileToUser(file->path().string());
    else message("The list could not be written to " + file->path().string() + ".", "Send To", Icon::Exclamation);
}

}  // namespace qrv
