/*
 * Finds the display that serves the calling thread and passes the short dialog and clipboard calls
 * on to it. A display set by a DisplayScope on the thread comes before the program-wide one. Also
 * splits the bar-separated strings of menus and file filters into items and pairs.
 */
#include "runtime/windows/display.h"

#include <atomic>
#include <stdexcept>

namespace qrv {
namespace {
thread_local Display* threadDisplay = nullptr;
// Atomic because any thread without a display of its own reads it, possibly while another sets it.
std::atomic<Display*> programDisplay{nullptr};

}  // namespace

std::vector<PopupItem> PopupMenu::parsed() const {
    std::vector<PopupItem> out;
    if (items.empty()) return out;
    size_t number = 0;
    for (std::string& part : splitAtBars(items)) {
        PopupItem item;
        if (part == "-") {
            item.separator = true;
        } else if (!part.empty() && part[0] == '~') {
            item.enabled = false;
            item.text = part.substr(1);
        } else {
            item.text = std::move(part);
        }
        // Icons follow the item number, which separators do not advance: in "Open|-|~Print", Open
        // takes icons[0] and Print, though disabled, icons[1].
        if (!item.separator && number < icons.size()) item.icon = icons[number];
        if (!item.separator) ++number;
        out.push_back(std::move(item));
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> FileDialog::filters() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (filter.empty()) return out;
    auto parts = splitAtBars(filter);
    // Steps by pairs, so a last name without a pattern is dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], parts[i + 1]);
    return out;
}

Display* Display::currentOrNull() { return threadDisplay ? threadDisplay : programDisplay.load(); }

Display& Display::current() {
    Display* d = currentOrNull();
    if (!d) throw std::logic_error("no display serves this thread");
    return *d;
}

void Display::setProgramDisplay(Display* d) { programDisplay = d; }

// Saves the thread's former display before replacing it, so nested scopes unwind in order. The
// display is not owned and must outlive the scope.
DisplayScope::DisplayScope(Display* d) : previous_(threadDisplay) { threadDisplay = d; }
DisplayScope::~DisplayScope() { threadDisplay = previous_; }

int popup(std::string_view items) { return Display::current().popupMenu(PopupMenu{std::string(items)}); }
std::optional<std::string> askFile(FileDialog d) { return Display::current().fileDialog(d); }
std::optional<std::string> askFolder(FolderDialog d) { return Display::current().folderDialog(d); }
std::optional<Date> askDate(std::string_view title, Date start) {
    return Display::current().calendar(CalendarDialog{std::string(title), start});
}
std::string clipboardText() { return Display::current().clipboard(); }
bool setClipboardText(std::string text) { return Display::current().setClipboard(std::move(text)); }
bool offerFileToUser(const std::string& path, bool open) { return Display::current().offerFile({path, open}); }

bool broughtInByUser(const std::filesystem::path& file) {
    // With no display, `current` throws std::logic_error, which here just means no.
    try {
        return Display::current().broughtIn(file);
    } catch (const std::logic_error&) { return false; }
}

}  // namespace qrv
