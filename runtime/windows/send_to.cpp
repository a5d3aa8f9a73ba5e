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
        for (size_t c = 0; c < headings.size(); ++c)
            text += (c ? "\t" : "") + clip(list.model()->cellText(r, static_cast<int>(c) + 1));
        text += "\n";
    }
    return text;
}

void sendTo(Window& window, const std::function<std::string()>& makeText, std::string_view name) {
    const int where = popup("&Clipboard|&Text File...");
    if (where == 0) return;
    window.setBusy(true);
    const std::string text = makeText();
    window.setBusy(false);
    if (where == 1) return setClipboardText(text);
    FileDialog d;
    d.title = "Send To";
    d.filter = "Text Files|*.txt|All Files|*.*";
    d.value = clip(name) + ".txt";
    d.keepFolder = true;
    std::optional<std::string> file = askOutputFile(d);
    if (!file) return;
    if (replaceFileContents(*file, text)) offerFileToUser(*file);
    else message("The list could not be written to " + *file + ".", "Send To", Icon::Exclamation);
}

}  // namespace qrv
