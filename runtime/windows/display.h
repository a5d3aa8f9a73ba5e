#pragma once
// The one interface through which a procedure shows its windows and asks its user: windows and
// their events, message boxes, popup menus, file, folder, calendar and printer dialogs, the
// clipboard and help. A display serves the procedure's thread; its dialogs are modal (the thread
// waits for the answer). The headless display drives tests; a browser display serves people.

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/windows/event.h"
#include "runtime/values/field_types.h"
#include "runtime/windows/message_box.h"

namespace qrv {

class Window;

// A popup menu's items in the runtime's menu syntax: "|" between items, "-" a separator, "~"
// before an item shows it disabled, "&" marks the access key.
struct PopupItem {
    std::string text;  // as given, without "~"
    bool enabled = true;
    bool separator = false;
    std::string icon;  // shown before the text ("~preview.ico"); blank: none
};
struct PopupMenu {
    std::string items;
    int x = -1, y = -1;  // where (dialog units of the window); -1 at the mouse
    std::vector<std::string> icons{};  // of the items by number (separators have none); blank: none
    // The items in order; separators are listed but not numbered: item k is the k-th non-separator.
    std::vector<PopupItem> parsed() const;
};

struct FileDialog {
    std::string title;
    std::string filter;  // "Text|*.TXT|All Files|*.*"
    std::string value;  // the name to start from
    bool save = false;
    bool keepFolder = false;  // keep the program's current folder
    bool multiple = false;  // several files may be chosen: the answer holds one path a line
    // Folders where a name typed without a folder is looked for as well when the dialog's own
    // folder does not hold it (to open; a report's definition shipped with the program), by the
    // dialog's rule (searchedFile, runtime/files/folder_file.h).
    std::vector<std::filesystem::path> searched = {};
    // (name, pattern) pairs of the filter
    std::vector<std::pair<std::string, std::string>> filters() const;
};

struct FolderDialog {
    std::string title;  // "Select a Folder"
    std::string value;
};

struct CalendarDialog {
    std::string title;  // "Select a Date"
    Date date;
};

struct PrinterDialog {
    std::string title;
};

// A file the program wrote for its user (a PDF, an exported list): `open` when the user asked to
// see it at once, otherwise it is only handed over to be kept.
struct OfferedFile {
    std::string path;
    bool open = false;
};

class Display {
public:
    virtual ~Display() = default;

    // The display of the calling thread, else the program's. Throws std::logic_error when none.
    static Display& current();
    static Display* currentOrNull();
    static void setProgramDisplay(Display* d);

    // ---- windows (called on the window's thread) ----
    virtual void openWindow(Window& w) = 0;
    virtual void closeWindow(Window& w) = 0;
    // Called on the window's thread each time before it waits for an event, when its controls
    // show their variables: the moment a display that draws from another thread takes its copy.
    virtual void windowChanged(Window&) {}
    // Waits for the window's next event. Events reach the window through its queue.
    virtual Event nextEvent(Window& w) = 0;
    // A procedure's thread has begun and has ended (both called on it): until it first waits for an
    // event, it is at work on what started it.
    virtual void procedureStarted(std::thread::id) {}
    virtual void procedureEnded() {}
    // What a procedure's thread ended with, told just before procedureEnded when it threw.
    virtual void procedureFailed(std::exception_ptr) {}

    // ---- dialogs (modal) ----
    virtual int message(const MessageBox& box) = 0;  // 1-based button chosen, 0 = closed without one
    virtual int popupMenu(const PopupMenu& menu) = 0;  // item chosen, 0 = none
    virtual std::optional<std::string> fileDialog(const FileDialog& d) = 0;
    virtual std::optional<std::string> folderDialog(const FolderDialog& d) = 0;
    virtual std::optional<Date> calendar(const CalendarDialog& d) = 0;
    virtual bool printerDialog(const PrinterDialog& d) = 0;

    // ---- services ----
    // The user's clipboard: its text, and text put there (false when the clipboard would not take
    // it: a browser keeps its clipboard from a page it does not trust). A clipboard that keeps
    // its text to itself reads as empty.
    virtual std::string clipboard() = 0;
    virtual bool setClipboard(std::string text) = 0;
    virtual void showHelp(const std::string& file, const std::string& topic) = 0;
    virtual void beep() {}
    // Hands a written file to a user who works elsewhere (the browser's machine): a download, or a
    // new tab that shows it. False when the display has no such way: the file stays where it was
    // written, for the desktop to open.
    virtual bool offerFile(const OfferedFile&) { return false; }
    // Whether the file was brought in by the user through this display (from the browser's machine):
    // a procedure that reads only its own folders may read such a file too, as the user chose it.
    virtual bool broughtIn(const std::filesystem::path&) const { return false; }

    // ---- the files a user names (runtime/files/user_file_name.h) ----
    // Why the user may not name the file (a full path) to read it or to write it; nothing when they
    // may. A display whose user reaches the files only through it holds every file the user names
    // to the rule of its file dialog; the others leave it to the file system.
    virtual std::optional<std::string> refusesFile(const std::filesystem::path&, bool /*writing*/) const {
        return std::nullopt;
    }
    // The name a field shows the user for a file they chose, and that names it again when typed.
    virtual std::string fileShown(const std::filesystem::path& file) const { return file.string(); }
    // The file the user brought in (broughtIn) that the display shows by that name; nothing for any
    // other name.
    virtual std::optional<std::filesystem::path> broughtInAs(std::string_view /*shown*/) const { return std::nullopt; }
};

// Makes a display the calling thread's for the scope's life.
class DisplayScope {
public:
    explicit DisplayScope(Display* d);
    ~DisplayScope();
    DisplayScope(const DisplayScope&) = delete;
    DisplayScope& operator=(const DisplayScope&) = delete;

private:
    Display* previous_;
};

// Short forms for procedures: the thread's display.
int popup(std::string_view items);  // at the mouse
std::optional<std::string> askFile(FileDialog d);
std::optional<std::string> askFolder(FolderDialog d);
std::optional<Date> askDate(std::string_view title, Date start);
std::string clipboardText();
bool setClipboardText(std::string text);
// Offers a file written for the user through the thread's display (Display::offerFile).
bool offerFileToUser(const std::string& path, bool open = false);
// Whether the thread's display brought the file in from the user (Display::broughtIn); false
// without a display.
bool broughtInByUser(const std::filesystem::path& file);

}  // namespace qrv
