#pragma once
// The display for people: every window of every procedure thread, kept as a snapshot that a
// browser draws, and the user's acts from the browser delivered to the windows as the same events
// the headless display sends. Dialogs (message boxes, popup menus, file, folder, calendar and
// printer dialogs, the report preview) are modal: the procedure's thread waits until the browser
// answers. The clipboard is the browser's: reading it and putting text there are questions the
// browser answers at once, unseen ("clipboard": {"read": true} answered {"text"}, {"write": text}
// answered {"taken"}).
//
// One WebDisplay serves every thread of the host. The window's thread takes the snapshot in
// windowChanged (the only thread that may read the window); the browser's side (any thread) reads
// snapshots and posts acts under the display's lock.
//
// The browser's side:
//     state()            {"version", "windows": [...], "dialogs": [...], "notices": [...], "files": [...],
//                        "top": {...}} ("top" is what the top bar shows: top_bar.h; "files" the files
//                        written for the user, newest last: {"id", "name", "open"})
//     download(id)       an offered file's path and name, for the browser to fetch
//     upload(...)        a file from the browser's machine for the file dialog that shows, or for a
//                        window that takes dropped files: kept in the session's folder as it comes
//                        (beginUpload, then finishUpload once whole; session_uploads.h); the
//                        dialog's answer {"uploads": [id...]} or the act
//                        {"type": "drop", "files": [id...]} hands its path to the procedure
//     waitForChange(v)   blocks until the version passes v (a long poll)
//     act(json)          {"window", "type", "control", ...}: why not (empty for a click that does
//                        nothing at a desk), nothing when taken
//     answer(id, json)   answers a dialog
//     closeDown()        closes every window down (CloseDown) and cancels dialogs
//     abort()            ends whatever still waits with SessionAborted

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <set>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/windows/display.h"
#include "runtime/reports/preview.h"
#include "host/web/file_dialog_folder.h"
#include "host/web/session_uploads.h"

namespace qrv {

class WebDisplay : public Display {
public:
    // File and folder dialogs browse only inside `fileRoot`; files brought in from the browser's
    // machine are kept in a folder of the session inside it, within `limits`.
    explicit WebDisplay(std::filesystem::path fileRoot, UploadLimits limits = UploadLimits{});
    ~WebDisplay() override;

    // ---- Display: called on the procedure's thread ----
    void openWindow(Window& w) override;
    void closeWindow(Window& w) override;
    void windowChanged(Window& w) override;
    Event nextEvent(Window& w) override;
    void procedureStarted(std::thread::id thread) override;
    void procedureEnded() override;
    int message(const MessageBox& box) override;
    int popupMenu(const PopupMenu& menu) override;
    std::optional<std::string> fileDialog(const FileDialog& d) override;
    std::optional<std::string> folderDialog(const FolderDialog& d) override;
    std::optional<Date> calendar(const CalendarDialog& d) override;
    bool printerDialog(const PrinterDialog& d) override;
    std::string clipboard() override;
    bool setClipboard(std::string text) override;
    void showHelp(const std::string& file, const std::string& topic) override;
    void beep() override;
    // Lists the file among the state's "files" for the browser to fetch (download(id)): saved as a
    // download, or opened in a new tab when `open`.
    bool offerFile(const OfferedFile& f) override;
    bool broughtIn(const std::filesystem::path& file) const override;
    // The file dialog's rule (FileDialogFolder::refusal) for every file the user names; a file the
    // user brought in may be read.
    std::optional<std::string> refusesFile(const std::filesystem::path& file, bool writing) const override;
    // A file brought in by its own name, one inside the installation's folder as the dialog shows it.
    std::string fileShown(const std::filesystem::path& file) const override;
    std::optional<std::filesystem::path> broughtInAs(std::string_view shown) const override;

    // The report preview as a modal dialog of the calling thread (a PreviewSink forwards here).
    PreviewChoice showPages(const PreviewRequest& request);
    void previewNotice(const std::string& title, const std::string& text);
    // A preview sink that shows on this display; install it with setPreviewSink.
    std::shared_ptr<PreviewSink> previewSink();

    // ---- the browser's side ----
    long version() const;
    nlohmann::json state() const;
    // The state as the browser is sent it (JSON text): each window's snapshot is written out once
    // when it changes, not again for every request.
    std::string stateText() const;
    // Waits until the version is above `since` or the time passes; answers the version.
    long waitForChange(long since, std::chrono::milliseconds limit) const;
    // Ends every wait of waitForChange at once, now and from now on (the server is stopping).
    void releaseWaiters();
    // An act of the user on a window; why a user could not do it, nothing when it was posted. A click
    // on a control hidden or disabled, or on a tab header the sheet does not show, is refused with
    // nothing to say (an empty reason): at a desk it does nothing, and the page names no control.
    std::optional<std::string> act(const nlohmann::json& act);
    // Answers a dialog; why not, nothing when taken.
    std::optional<std::string> answer(long dialogId, const nlohmann::json& answer);
    // A folder's entries for a file or folder dialog that shows (folder relative to the root).
    std::optional<nlohmann::json> listFolder(long dialogId, const std::string& folder) const;
    // The picture file an image control of an open window shows (its snapshot's "pictureFile");
    // nothing for any other control.
    std::optional<std::filesystem::path> pictureOf(long windowId, int controlId) const;
    // One page of a preview that shows, as PNG bytes (1-based); nothing when there is none.
    std::optional<std::string> previewPage(long dialogId, int page) const;
    size_t openWindowCount() const;
    struct Download {
        std::filesystem::path path;
        std::string name;
    };
    // A file offered to the user (by its id in "files"); nothing for any other.
    std::optional<Download> download(long id) const;
    // The user signed out: the files offered so far are no longer theirs to fetch, and the files
    // brought in are removed.
    void forgetOfferedFiles();

    // A file brought in from the browser's machine for the open file dialog `dialog` (one that
    // opens a file) or for the window `window` that takes dropped files (the other 0).
    struct Uploaded {
        std::optional<std::string> refusal;  // why not, for the user; nothing when kept
        int status = 200;  // the refusal's HTTP status
        long id = 0;  // what the dialog's answer or the drop names it by
        std::string name;  // as kept
    };
    // The file starts to come (`length` bytes when the request said): refused at once when nothing
    // may be brought in for the question (session_uploads.h for the file's own refusals).
    std::variant<std::unique_ptr<IncomingUpload>, UploadRefusal> beginUpload(long dialog, long window,
                                                                             const std::string& name,
                                                                             std::optional<uint64_t> length);
    // The file has come whole: kept for the question, unless it closed meanwhile.
    Uploaded finishUpload(long dialog, long window, IncomingUpload& file);
    // The two in one, for a file whose bytes are all at hand.
    Uploaded upload(long dialog, long window, const std::string& name, std::string_view bytes);
    const UploadLimits& uploadLimits() const { return uploads_.limits(); }
    // Asks every window to close down and cancels dialogs, now and for windows and dialogs still to
    // come; acts are refused from now on.
    void closeDown();
    // Whatever still waits on the display, or comes to it, ends with SessionAborted.
    void abort();
    // closeDown(), then abort() once every window has closed or `grace` has passed.
    void shutdown(std::chrono::milliseconds grace);

private:
    struct OpenWindow {
        long id = 0;
        Window* window = nullptr;
        std::thread::id thread;
        nlohmann::json snapshot;
        std::string text;  // the snapshot as JSON text
    };
    struct Dialog {
        long id = 0;
        std::thread::id thread;
        std::string kind;
        nlohmann::json shown;
        std::vector<std::string> pageFiles;  // preview
        std::vector<std::pair<std::string, std::string>> filters;  // file dialog
        std::vector<std::filesystem::path> searched;  // file dialog: FileDialog::searched
        bool folders = false;
        std::optional<nlohmann::json> answer;
    };

    nlohmann::json ask(std::string kind, nlohmann::json shown);
    nlohmann::json ask(std::string kind, nlohmann::json shown, Dialog extra);
    OpenWindow* findWindow(long id);
    long topWindowOf(std::thread::id thread) const;
    bool waitsForAnother(const OpenWindow& w) const;
    void bump();
    void throwIfAborted() const;
    std::optional<std::string> checkAnswer(const Dialog& d, nlohmann::json& answer) const;
    std::string withFilesShown(std::string text) const;
    std::optional<UploadRefusal> uploadRefusal(long dialog, long window) const;
    std::optional<std::string> uploadedPaths(const nlohmann::json& ids, long dialog, long window,
                                             std::vector<std::string>& paths) const;

    FileDialogFolder files_;
    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    long version_ = 1;
    long nextId_ = 1;
    std::vector<OpenWindow> windows_;
    std::vector<Dialog> dialogs_;
    std::vector<nlohmann::json> notices_;
    // Threads given an act or an answer that they have not yet finished with: they are busy until
    // they wait for the next event (with no timer running) or ask the user something. The state says so, so that whoever
    // drives the browser can wait for an act's effect rather than for a quiet spell.
    std::set<std::thread::id> handling_;
    struct Offer {
        long id = 0;
        std::filesystem::path path;
        bool open = false;
        std::string anchor;  // where a help page opens (without the '#'); empty for its top
    };
    std::vector<Offer> offers_;
    SessionUploads uploads_;
    struct Upload {
        long id = 0;
        std::filesystem::path path;
        long dialog = 0, window = 0;  // what it was brought in for
    };
    std::vector<Upload> uploaded_;
    bool closingDown_ = false;
    bool aborting_ = false;
    bool waitersReleased_ = false;
    std::shared_ptr<PreviewSink> sink_;
};

}  // namespace qrv
