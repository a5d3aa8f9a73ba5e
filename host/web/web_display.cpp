/*
 * Shows a program's windows and dialogs in a browser. Procedures run on their own threads and
 * block in nextEvent for input or in ask for a dialog's answer; the browser's side calls act and
 * answer, which deliver events or fill in the answer and wake them. One mutex guards the windows,
 * dialogs, offers, uploads and busy threads, and one condition variable serves both sides. Changes
 * the page should see go through bump, whose version number lets waitForChange hold a request
 * until there is news. The end comes in two steps: closeDown asks the procedures to finish, then
 * abort makes the waiting ones throw SessionAborted.
 */
#include "host/web/web_display.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "runtime/files/private_temp.h"
#include "pdf/wmf_render.h"
#include "runtime/values/date.h"
#include "runtime/windows/headless_display.h"
#include "runtime/windows/help_topic.h"
#include "runtime/files/folder_file.h"
#include "runtime/files/path_within.h"
#include "runtime/files/output_file.h"
#include "runtime/windows/window.h"
#include "host/web/top_bar.h"
#include "host/web/web_act.h"
#include "host/web/web_api.h"
#include "host/web/window_snapshot.h"

namespace qrv {
namespace {

using nlohmann::json;

constexpr size_t kFilesOffered = 10;  // the newest files written for the user stay to be fetched
constexpr const char* kLedgersOwnFile = "That file is one of the ledger's own. Choose another file.";
constexpr const char* kInLedgersOwnFolder =
    "That file lies in a folder the ledger keeps its own files in. Choose a file outside its control and settings "
    "folders.";
constexpr const char* kAmongBroughtInFiles =
    "That file is among the files brought in from the browsers' machines. Bring a file in with \"From this "
    "computer\".";
constexpr const char* kOutsideTheInstallation = "Choose a file inside the installation's folder.";

// What the page is told of a refused act: nothing where the control's look already says it takes no
// click (that refusal names the control, for a script's transcript).
std::string refusalOf(const Result& refused) { return refused.wasTold() ? std::string() : refused.text(); }

// Why a path answered at a dialog names nothing the user may choose, in words the user can act on:
// where it leads, else the folder it names that is not there.
std::string unreachablePath(const FileDialogFolder& files, const std::string& asked) {
    const std::filesystem::path given(asked);
    // A relative answer is taken from the dialog's root, an absolute one as it stands.
    const std::filesystem::path full = given.is_absolute() ? given : files.root() / given;
    if (const std::optional<FileDialogFolder::Refusal> refused = files.refusal(full)) {
        // A database file gets its own wording ahead of the folder's reason. A path outside the
        // root skips this and is told only to stay inside.
        if (*refused != FileDialogFolder::Refusal::Outside && isLedgerDatabaseFile(full)) return kLedgersOwnFile;
        switch (*refused) {
            case FileDialogFolder::Refusal::OwnFolder: return kInLedgersOwnFolder;
            case FileDialogFolder::Refusal::SessionFiles: return kAmongBroughtInFiles;
            case FileDialogFolder::Refusal::Outside: break;
        }
        return kOutsideTheInstallation;
    }
    // Reached when nothing is held against the path itself, though it could not be resolved: the
    // folder it names is then what is missing.
    return "There is no folder \"" + files.shown(full.parent_path()) + "\" in the installation's folder.";
}

std::string isoDate(Date d) {
    // A day of zero or less stands for no date and is sent as an empty text.
    if (d.day <= 0) return "";
    YMD ymd = splitDate(d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", ymd.year, ymd.month, ymd.day);
    return text;
}

std::optional<Date> dateFromIso(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The %c catches anything after the day: "2024-03-05x" fills four fields and is refused. The
    // widths are upper limits, so "2024-3-5" is read as well.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    // Keeps fields that are plainly out of range from makeDate. A day too large for its month
    // still passes here and is caught by the month comparison below.
    if (y < 1801 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    Date date = makeDate(m, d, y);
    if (monthOf(date) != m) return std::nullopt;  // 31 April
    return date;
}

WebDisplay::Uploaded notTaken(UploadRefusal why) {
    WebDisplay::Uploaded out;
    out.refusal = std::move(why.why);
    out.status = why.status;
    return out;
}

// Takes "<folder>/" out of the text wherever it stands, and with `numbered` the numbered folder
// after it as well ("<folder>/3/").
void takeOutFolder(std::string& text, const std::string& folder, bool numbered) {
    const std::string prefix = folder + "/";
    // The search goes on from the same place after an erase, since the text has closed up there.
    // With folder "/s/up" and `numbered`, "Open /s/up/3/a.txt" becomes "Open a.txt".
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        size_t end = at + prefix.size();
        if (numbered) {
            size_t digits = end;
            while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
            // No digits, or digits without a slash after them, are not a numbered folder:
            // "/s/up/a.txt" stays as it is. Moving `at` past the prefix is needed, or the same
            // match would be found again without end.
            if (digits == end || digits == text.size() || text[digits] != '/') {
                at = end;
                continue;
            }
            end = digits + 1;
        }
        text.erase(at, end - at);
    }
}

// Passes the preview calls on to the display. It holds a plain reference, so a shared_ptr to it
// must not be used once the display is gone.
class WebPreviewSink : public PreviewSink {
public:
    explicit WebPreviewSink(WebDisplay& d) : display_(d) {}
    PreviewChoice showPages(const PreviewRequest& request) override { return display_.showPages(request); }
    void notice(const std::string& title, const std::string& text) override { display_.previewNotice(title, text); }
    bool showsPageFrames() const override { return false; }  // the browser is sent the page files

private:
    WebDisplay& display_;
};

}  // namespace

WebDisplay::WebDisplay(std::filesystem::path fileRoot, UploadLimits limits)
    : files_(fileRoot), uploads_(fileRoot, limits) {}

WebDisplay::~WebDisplay() = default;

// Made on the first call; later calls return the same sink.
std::shared_ptr<PreviewSink> WebDisplay::previewSink() {
    std::lock_guard lk(mu_);
    if (!sink_) sink_ = std::make_shared<WebPreviewSink>(*this);
    return sink_;
}

// Call with mu_ held. It must be notify_all: procedures and the browser's waiting requests sleep
// on the same cv_ for different reasons, and waking a single one could wake the wrong one.
void WebDisplay::bump() {
    ++version_;
    cv_.notify_all();
}

// Call with mu_ held, as aborting_ is set under it.
void WebDisplay::throwIfAborted() const {
    if (aborting_) throw SessionAborted();
}

// The pointer leads into windows_, so it holds only while mu_ is held and no window is added or
// removed.
WebDisplay::OpenWindow* WebDisplay::findWindow(long id) {
    for (OpenWindow& w : windows_)
        if (w.id == id) return &w;
    return nullptr;
}

// windows_ is in order of opening, so the search runs from the back. If thread A opened windows 3
// and 5 and thread B window 4, A's top window is 5: window 3 waits, 4 does not. The answer is 0
// for a thread without windows.
long WebDisplay::topWindowOf(std::thread::id thread) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (it->thread == thread) return it->id;
    return 0;
}

// A window whose procedure opened another window on the same thread takes no event until that one
// closes: what reached it meanwhile would act later, on a window the user no longer looks at.
bool WebDisplay::waitsForAnother(const OpenWindow& w) const { return topWindowOf(w.thread) != w.id; }

// ---- windows ------------------------------------------------------------------------------------

void WebDisplay::openWindow(Window& w) {
    // The snapshot is taken and written as text before the lock, so the browser's requests are not
    // held up by it.
    json snapshot = windowSnapshot(w);
    std::string text = jsonText(snapshot);
    std::lock_guard lk(mu_);
    throwIfAborted();
    windows_.push_back({nextId_++, &w, std::this_thread::get_id(), std::move(snapshot), std::move(text)});
    // A window opened after closeDown missed the event posted there, so it gets its own at once.
    if (closingDown_) w.post(Ev::CloseDown);
    bump();
}

// windows_ keeps plain pointers, so a window must stay alive until this has returned. After that
// act, uploadRefusal and closeDown can no longer reach it, since they find windows only through
// the list and under the same mutex.
void WebDisplay::closeWindow(Window& w) {
    std::lock_guard lk(mu_);
    windows_.erase(
        std::remove_if(windows_.begin(), windows_.end(), [&](const OpenWindow& o) { return o.window == &w; }),
        windows_.end());
    // A procedure whose last window closed is done with what it was given.
    if (!topWindowOf(std::this_thread::get_id())) handling_.erase(std::this_thread::get_id());
    bump();
}

// The texts are compared so that a call without a visible difference does not raise the version
// and wake the waiting requests for nothing. A window that is not in the list is passed over.
void WebDisplay::windowChanged(Window& w) {
    json snapshot = windowSnapshot(w);
    std::string text = jsonText(snapshot);
    std::lock_guard lk(mu_);
    for (OpenWindow& o : windows_) {
        if (o.window != &w || o.text == text) continue;
        o.snapshot = std::move(snapshot);
        o.text = std::move(text);
        bump();
        return;
    }
}

// Takes the thread's id, so it may be called from another thread; procedureEnded, by contrast,
// must run on the procedure's own thread.
void WebDisplay::procedureStarted(std::thread::id thread) {
    std::lock_guard lk(mu_);
    handling_.insert(thread);
    bump();
}

void WebDisplay::procedureEnded() {
    std::lock_guard lk(mu_);
    if (handling_.erase(std::this_thread::get_id())) bump();
}

// Blocks the procedure's thread until there is an event for the window. A wake-up says only that
// something in the display changed, perhaps for another window, so each pass looks at the abort
// flag and the queue again. An abort comes before events still queued.
Event WebDisplay::nextEvent(Window& w) {
    std::unique_lock lk(mu_);
    for (;;) {
        throwIfAborted();
        if (auto e = w.queue().tryPop()) return *e;
        // A window running its timer (a report's progress, a wait for work done elsewhere) is still
        // at work on what it was given: its procedure stays busy until the timer stops.
        if (w.timer() == 0 && handling_.erase(std::this_thread::get_id())) bump();
        // timer() counts hundredths of a second: a timer of 100 waits 1000 ms. After a timeout the
        // queue and aborting_ are looked at once more, so that an event or an abort arriving at
        // the last moment is not overtaken by a Timer event.
        if (w.timer() > 0) {
            // The timer fires when nothing else comes within its period.
            if (cv_.wait_for(lk, std::chrono::milliseconds(w.timer() * 10)) == std::cv_status::timeout &&
                w.queue().empty() && !aborting_) {
                Event timer;
                timer.code = Ev::Timer;
                return timer;
            }
        } else {
            cv_.wait(lk);
        }
    }
}

// ---- dialogs --------------------------------------------------------------------------------------

json WebDisplay::ask(std::string kind, json shown) { return ask(std::move(kind), std::move(shown), Dialog{}); }

// Puts a dialog up and blocks the procedure's thread until answer fills it in or closeDown cancels
// it; abort ends the wait with SessionAborted. A cancelled dialog yields an empty object, which is
// why the callers read their fields with a default or test for them first. `extra` carries what
// the server needs to check the answer and is not sent to the browser.
json WebDisplay::ask(std::string kind, json shown, Dialog extra) {
    std::unique_lock lk(mu_);
    throwIfAborted();
    Dialog d = std::move(extra);
    d.id = nextId_++;
    d.thread = std::this_thread::get_id();
    d.kind = std::move(kind);
    // The browser names the dialog by this id when it answers. "window" is the thread's top
    // window, or 0 when it has none.
    shown["id"] = d.id;
    shown["kind"] = d.kind;
    shown["window"] = topWindowOf(d.thread);
    d.shown = std::move(shown);
    // The procedure now waits for the user, so it no longer counts as busy; answer marks it busy
    // again.
    handling_.erase(d.thread);
    if (closingDown_) d.answer = json::object();  // the program ends: every dialog is cancelled
    long id = d.id;
    dialogs_.push_back(std::move(d));
    bump();
    // Looked up by id each time, because other threads may add or remove dialogs during the wait,
    // and a kept iterator or reference would not survive that. The entry is there to be found,
    // since only this function removes it.
    auto mine = [&] {
        return std::find_if(dialogs_.begin(), dialogs_.end(), [&](const Dialog& x) { return x.id == id; });
    };
    cv_.wait(lk, [&] { return aborting_ || mine()->answer.has_value(); });
    auto it = mine();
    json answer = it->answer.value_or(json::object());
    // Removed before the abort check, so that the exception leaves no dialog behind and shutdown
    // can see the list become empty.
    dialogs_.erase(it);
    bump();
    throwIfAborted();
    return answer;
}

// Works on a copy, as the server's paths in the text are shortened for the user. A cancelled box
// returns 0.
int WebDisplay::message(const MessageBox& given) {
    MessageBox box = given;
    box.text = withFilesShown(std::move(box.text));
    json shown{{"title", box.title},
               {"lines", box.lines()},
               {"icon", iconName(box.icon)},
               {"buttons", box.buttons},
               {"default", box.defaultButton}};
    return ask("message", std::move(shown)).value("choice", 0);
}

int WebDisplay::popupMenu(const PopupMenu& menu) {
    json items = json::array();
    // Separators go to the browser with the rest, but checkAnswer does not count them as choices.
    for (const PopupItem& i : menu.parsed())
        items.push_back({{"text", i.text}, {"enabled", i.enabled}, {"separator", i.separator}, {"icon", i.icon}});
    return ask("popup", json{{"items", items}, {"x", menu.x}, {"y", menu.y}}).value("choice", 0);
}

std::optional<std::string> WebDisplay::fileDialog(const FileDialog& f) {
    Dialog extra;
    // Kept on the server's side too: listFolder takes its patterns from the dialog's entry and
    // checkAnswer the folders to search, so neither depends on what the browser sends.
    extra.filters = f.filters();
    extra.searched = f.searched;
    json filters = json::array();
    for (const auto& [name, pattern] : extra.filters) filters.push_back({name, pattern});
    // Only the file name is sent as the starting value, not the server's folder.
    std::string start = std::filesystem::path(f.value).filename().string();
    json shown{{"title", f.title},
               {"filters", filters},
               {"value", start},
               {"save", f.save},
               {"multiple", f.multiple && !f.save}};
    // The dialog opens in the folder of the name it starts from, where that is one the user may browse.
    const std::filesystem::path startFolder = std::filesystem::path(f.value).parent_path();
    std::error_code ec;
    // "folder" is sent only when the start folder is absolute, resolves, exists and is not the
    // root itself; otherwise the key is left out.
    if (startFolder.is_absolute())
        if (const std::optional<std::filesystem::path> folder = files_.resolve(startFolder.string());
            folder && *folder != files_.root() && std::filesystem::is_directory(*folder, ec))
            shown["folder"] = files_.shown(*folder);
    json a = ask("file", std::move(shown), std::move(extra));
    // An answer without a path is a cancel. Several files brought in come back as one text, a path
    // to a line, as checkAnswer joined them.
    if (!a.contains("path")) return std::nullopt;
    return a["path"].get<std::string>();
}

// The mark in `extra` makes listFolder ask for folders alone.
std::optional<std::string> WebDisplay::folderDialog(const FolderDialog& f) {
    Dialog extra;
    extra.folders = true;
    json a = ask("folder", json{{"title", f.title}, {"value", ""}}, std::move(extra));
    if (!a.contains("path")) return std::nullopt;
    return a["path"].get<std::string>();
}

// A calendar opened without a date sends an empty text. Nothing comes back when the dialog is
// cancelled.
std::optional<Date> WebDisplay::calendar(const CalendarDialog& c) {
    json a = ask("calendar", json{{"title", c.title}, {"date", isoDate(c.date)}});
    if (!a.contains("date")) return std::nullopt;
    return dateFromIso(a["date"].get<std::string>());
}

bool WebDisplay::printerDialog(const PrinterDialog& p) {
    return ask("printer", json{{"title", p.title}}).value("ok", false);
}

// The browser is told how many pages there are, not where they lie. The page files stay in the
// dialog's entry, from which previewPage serves them one at a time while the dialog is up.
PreviewChoice WebDisplay::showPages(const PreviewRequest& request) {
    Dialog extra;
    extra.pageFiles = request.pageFiles;
    json buttons = json::array();
    for (const PreviewButton& b : request.buttons) buttons.push_back(b.caption);
    json shown{{"title", request.title.empty() ? request.jobName : request.title},
               {"pages", request.pageFiles.size()},
               {"buttons", buttons},
               {"copies", request.copies},
               {"zoom", request.zoom}};
    json a = ask("preview", std::move(shown), std::move(extra));
    PreviewChoice choice;
    choice.print = a.value("print", false);
    choice.copies = a.value("copies", 0);
    // Positions in request.buttons counted from 0; checkAnswer has already dropped those that name
    // no button.
    if (a.contains("pressed"))
        for (const json& i : a["pressed"]) choice.pressed.push_back(i.get<size_t>());
    return choice;
}

// Goes through message, so the caller waits here until the user has answered.
void WebDisplay::previewNotice(const std::string& title, const std::string& text) {
    MessageBox box;
    box.title = title;
    box.text = text;
    box.icon = Icon::Exclamation;
    box.buttons = {"&OK"};
    message(box);
}

// The user's clipboard is the browser's: the browser is asked for its text, or given text to put
// there, and answers whether it could (it keeps its clipboard from a page it does not trust).
std::string WebDisplay::clipboard() { return ask("clipboard", json{{"read", true}}).value("text", ""); }

// The key "read" or "write" tells checkAnswer which answer to expect. A cancelled dialog counts as
// text not taken.
bool WebDisplay::setClipboard(std::string text) {
    return ask("clipboard", json{{"write", std::move(text)}}).value("taken", false);
}

// The window's help page opens in a tab of its own at the topic's anchor when it is installed;
// otherwise the user is told in words, not shown the page's file name.
void WebDisplay::showHelp(const std::string& file, const std::string& topic) {
    // Looked up before the lock is taken, so the other threads are not held up meanwhile.
    const std::optional<HelpPage> page = resolveHelpTopic(file, topic);
    std::lock_guard lk(mu_);
    if (page && page->exists) {
        offers_.push_back({nextId_++, std::filesystem::absolute(page->file).lexically_normal(), true, page->anchor});
        // The oldest offer stands first: the eleventh pushes it out, and download then no longer
        // knows its id.
        if (offers_.size() > kFilesOffered) offers_.erase(offers_.begin());
        bump();
        return;
    }
    // A notice is not answered; it stays in the state until ten newer ones have pushed it out.
    notices_.push_back({{"id", nextId_++}, {"kind", "help"}, {"text", "No help is installed for this window."}});
    if (notices_.size() > 10) notices_.erase(notices_.begin());
    bump();
}

bool WebDisplay::offerFile(const OfferedFile& f) {
    std::lock_guard lk(mu_);
    // The path is made absolute now, so that a later change of the working directory does not lead
    // the download elsewhere.
    offers_.push_back({nextId_++, std::filesystem::absolute(f.path).lexically_normal(), f.open, {}});
    if (offers_.size() > kFilesOffered) offers_.erase(offers_.begin());
    bump();
    return true;
}

bool WebDisplay::broughtIn(const std::filesystem::path& file) const { return liesWithin(file, uploads_.folder()); }

// A file brought in may be read even where the dialog's folder rules would refuse it. Writing gets
// no such exception and goes through the rules.
std::optional<std::string> WebDisplay::refusesFile(const std::filesystem::path& file, bool writing) const {
    if (!writing && broughtIn(file)) return std::nullopt;
    const std::optional<FileDialogFolder::Refusal> refused = files_.refusal(file);
    return refused ? std::optional(std::string(FileDialogFolder::reasonOf(*refused))) : std::nullopt;
}

std::string WebDisplay::fileShown(const std::filesystem::path& file) const {
    return broughtIn(file) ? file.filename().string() : files_.shown(file);
}

std::optional<std::filesystem::path> WebDisplay::broughtInAs(std::string_view shown) const {
    std::lock_guard lk(mu_);
    // Searched from the newest, so that of two files brought in under the same name the later one
    // is found.
    for (auto it = uploaded_.rbegin(); it != uploaded_.rend(); ++it)
        if (it->path.filename() == shown) return it->path;
    return std::nullopt;
}

// The server's own paths in a text for the user: a file brought in is named by its own name, one
// inside the installation's folder as the file dialog shows it.
std::string WebDisplay::withFilesShown(std::string text) const {
    // The uploads folder lies two levels below the root, so two steps up give the root as uploads_
    // spells it. files_ may spell the same root differently, so both spellings are taken out
    // below.
    const std::filesystem::path root = uploads_.folder().parent_path().parent_path();
    // The uploads folders must go first: with the root taken out before them, the rest of their
    // path would no longer match and would stay in the text.
    for (const std::filesystem::path& uploads :
         {uploads_.folder(), uploadsFolder(files_.root()) / uploads_.folder().filename()})
        takeOutFolder(text, uploads.string(), true);
    for (const std::filesystem::path& folder : {root, files_.root()}) takeOutFolder(text, folder.string(), false);
    return text;
}

// The browser names an offer by its id and not by a path, so only files offered to this user can
// be fetched. Nothing comes back once the offer was pushed out or forgotten.
std::optional<WebDisplay::Download> WebDisplay::download(long id) const {
    std::lock_guard lk(mu_);
    for (const Offer& o : offers_)
        if (o.id == id) return Download{o.path, o.path.filename().string()};
    return std::nullopt;
}

// Ids given out before this call lead nowhere afterwards, both for downloads and for files brought
// in.
void WebDisplay::forgetOfferedFiles() {
    std::lock_guard lk(mu_);
    offers_.clear();
    uploaded_.clear();
    uploads_.clear();
    bump();
}

// ---- files brought in from the browser's machine --------------------------------------------------

// Why nothing may be brought in for the dialog or window now; nothing when it may.
std::optional<UploadRefusal> WebDisplay::uploadRefusal(long dialog, long window) const {
    // Call with mu_ held. Exactly one of the two must be given: (5, 0) and (0, 3) go on, while (0,
    // 0) and (5, 3) are refused.
    if ((dialog != 0) == (window != 0))
        return UploadRefusal{400, "Name the file question or the window the file is for."};
    if (closingDown_) return UploadRefusal{503, "The program is closing down."};
    auto now = [](const char* why) { return UploadRefusal{409, why}; };
    if (dialog) {
        for (const Dialog& d : dialogs_)
            if (d.id == dialog && !d.answer && d.kind == "file" && !d.shown.value("save", false)) return std::nullopt;
        return now("No file question of yours is open: the file was not taken.");
    }
    for (const OpenWindow& w : windows_) {
        if (w.id != window) continue;
        if (!w.window->takesFiles()) return now("This window takes no files.");
        if (waitsForAnother(w)) return now("That window waits for the window in front of it.");
        // The window's procedure is blocked in ask while its dialog is open, so it could not take
        // the files now.
        for (const Dialog& d : dialogs_)
            if (d.thread == w.thread && !d.answer) return now("Answer the dialog first.");
        return std::nullopt;
    }
    return now("That window is not open.");
}

std::variant<std::unique_ptr<IncomingUpload>, UploadRefusal> WebDisplay::beginUpload(long dialog, long window,
                                                                                     const std::string& name,
                                                                                     std::optional<uint64_t> length) {
    {
        // The lock covers the check alone and not the start of the file. The question may
        // therefore close while the file comes, which is why finishUpload checks again.
        std::lock_guard lk(mu_);
        if (std::optional<UploadRefusal> why = uploadRefusal(dialog, window)) return *why;
    }
    return uploads_.begin(name, length);
}

WebDisplay::Uploaded WebDisplay::finishUpload(long dialog, long window, IncomingUpload& file) {
    // Renamed without the lock: the display goes on meanwhile.
    std::variant<IncomingUpload::Stored, UploadRefusal> kept = file.keep();
    if (const UploadRefusal* why = std::get_if<UploadRefusal>(&kept)) return notTaken(*why);
    const IncomingUpload::Stored& stored = std::get<IncomingUpload::Stored>(kept);
    std::lock_guard lk(mu_);
    if (std::optional<UploadRefusal> gone = uploadRefusal(dialog, window)) {
        uploads_.remove(stored.path);  // the question went while the file came: it leaves, and its count
        return notTaken(std::move(*gone));
    }
    Uploaded out;
    out.id = nextId_++;
    out.name = stored.name;
    // The dialog and window are kept with the file, so that uploadedPaths accepts its id for that
    // question alone.
    uploaded_.push_back({out.id, stored.path, dialog, window});
    return out;
}

// The whole file in one call, by the same steps as one that arrives in pieces: beginUpload, write,
// finishUpload. `begun` owns the incoming file until the return.
WebDisplay::Uploaded WebDisplay::upload(long dialog, long window, const std::string& name, std::string_view bytes) {
    std::variant<std::unique_ptr<IncomingUpload>, UploadRefusal> begun =
        beginUpload(dialog, window, name, bytes.size());
    if (const UploadRefusal* why = std::get_if<UploadRefusal>(&begun)) return notTaken(*why);
    IncomingUpload& file = *std::get<std::unique_ptr<IncomingUpload>>(begun);
    if (std::optional<UploadRefusal> why = file.write(bytes)) return notTaken(*why);
    return finishUpload(dialog, window, file);
}

// The paths of the files brought in for the dialog or window, named by their ids; why not, nothing
// when each is.
std::optional<std::string> WebDisplay::uploadedPaths(const json& ids, long dialog, long window,
                                                     std::vector<std::string>& paths) const {
    // Call with mu_ held. After a refusal `paths` may already hold some of the files, so a caller
    // must not use it then.
    if (!ids.is_array() || ids.empty()) return "No file was brought in.";
    for (const json& id : ids) {
        // The type is tested first, because get<long>() would throw on an id sent as a text.
        auto it = std::find_if(uploaded_.begin(), uploaded_.end(), [&](const Upload& u) {
            return id.is_number_integer() && u.id == id.get<long>() && u.dialog == dialog && u.window == window;
        });
        if (it == uploaded_.end()) return "That file was not brought in for this question.";
        paths.push_back(it->path.string());
    }
    return std::nullopt;
}

void WebDisplay::beep() {
    std::lock_guard lk(mu_);
    notices_.push_back({{"id", nextId_++}, {"kind", "beep"}});
    if (notices_.size() > 10) notices_.erase(notices_.begin());
    bump();
}

// ---- the browser's side -----------------------------------------------------------------------------

long WebDisplay::version() const {
    std::lock_guard lk(mu_);
    return version_;
}

// Parsed from stateText, so that the two forms cannot differ.
json WebDisplay::state() const { return json::parse(stateText()); }

std::string WebDisplay::stateText() const {
    // One lock covers the whole state, so the version in it belongs to exactly these windows and
    // dialogs. A client that waits for a change since that version therefore misses none that bump
    // announced.
    std::lock_guard lk(mu_);
    // Each window is its snapshot's text with its id (and whether it waits) put in front.
    std::string windows = "[";
    for (const OpenWindow& w : windows_) {
        // A size above 1 means that a window already follows the opening bracket.
        if (windows.size() > 1) windows += ',';
        windows += "{\"id\":" + std::to_string(w.id);
        if (waitsForAnother(w)) windows += ",\"waiting\":true";
        // The window's text loses its own opening brace: with id 7, {"title":"A"} becomes
        // {"id":7,"title":"A"}. An empty object is two characters long and adds only the closing
        // brace, as a comma would spoil the JSON.
        windows += w.text.size() > 2 ? "," + w.text.substr(1) : "}";
    }
    windows += ']';
    json dialogs = json::array();
    // An answered dialog stays in the list until its thread wakes and removes it, but the browser
    // should no longer see it.
    for (const Dialog& d : dialogs_)
        if (!d.answer) dialogs.push_back(d.shown);
    json files = json::array();
    for (const Offer& o : offers_)
        files.push_back({{"id", o.id}, {"name", o.path.filename().string()}, {"open", o.open}, {"anchor", o.anchor}});
    const std::string rest = jsonText(json{{"version", version_},
                                           {"dialogs", dialogs},
                                           {"notices", notices_},
                                           {"files", files},
                                           {"top", topBarSnapshot()},
                                           {"busy", !handling_.empty()}});
    // Both halves are objects: the second loses its opening brace and continues the first after
    // the windows.
    return "{\"windows\":" + windows + "," + rest.substr(1);
}

// Returns at once when the version is already past `since`. After the limit, a release or an abort
// the version may be unchanged, so the caller has to compare it.
long WebDisplay::waitForChange(long since, std::chrono::milliseconds limit) const {
    std::unique_lock lk(mu_);
    cv_.wait_for(lk, limit, [&] { return version_ > since || aborting_ || waitersReleased_; });
    return version_;
}

// The flag matters as well as the wake-up: a request that starts to wait afterwards finds it set
// and returns at once.
void WebDisplay::releaseWaiters() {
    std::lock_guard lk(mu_);
    waitersReleased_ = true;
    cv_.notify_all();
}

size_t WebDisplay::openWindowCount() const {
    std::lock_guard lk(mu_);
    return windows_.size();
}

// Returns why the act was refused, and nothing when it was taken. An empty text is still a
// refusal, one the user is told nothing about (refusalOf), so a caller must test the optional and
// not the text.
std::optional<std::string> WebDisplay::act(const json& act) {
    std::lock_guard lk(mu_);
    if (closingDown_) return "The program is closing down.";
    OpenWindow* w =
        act.contains("window") && act["window"].is_number_integer() ? findWindow(act["window"].get<long>()) : nullptr;
    if (!w) return "That window is not open.";
    if (waitsForAnother(*w)) return "That window waits for the window in front of it.";
    for (const Dialog& d : dialogs_)
        if (d.thread == w->thread && !d.answer) return "Answer the dialog first.";
    std::vector<Event> events;
    // Compared as json, so that a type that is not a text simply differs from "drop" and does not
    // throw.
    if (act.value("type", json()) == "drop") {  // files brought in for this window: their paths
        std::vector<std::string> paths;
        // The browser sends ids; the paths are put in their place here. With ids that must belong
        // to this window, the browser cannot name a path on the server itself.
        if (std::optional<std::string> why = uploadedPaths(act.value("files", json()), 0, w->id, paths)) return why;
        json withPaths = act;
        withPaths["files"] = paths;
        if (Result refused = eventsForAct(w->snapshot, withPaths, events); refused.failed()) return refusalOf(refused);
    } else if (Result refused = eventsForAct(w->snapshot, act, events); refused.failed()) {
        return refusalOf(refused);
    }
    // The events are delivered and the thread marked busy under one lock, so no state can show the
    // act taken and its procedure idle.
    for (Event& e : events) w->window->queue().deliver(std::move(e));
    handling_.insert(w->thread);
    bump();
    return std::nullopt;
}

// Checks an answer by the dialog's kind and rewrites `a` into the form the waiting caller reads;
// fields it does not expect are dropped on the way. Call with mu_ held. A file, folder or calendar
// answer without its field is accepted as a cancel.
std::optional<std::string> WebDisplay::checkAnswer(const Dialog& d, json& a) const {
    if (!a.is_object()) return "The answer is not an object.";
    if (d.kind == "message" || d.kind == "popup") {
        int choice = a.value("choice", 0);
        // 0 means no choice, and the count itself is the last one. A menu of Open, a separator and
        // Close counts 2, so 0, 1 and 2 are accepted and 3 is refused.
        size_t count = d.kind == "message" ? d.shown["buttons"].size() : 0;
        if (d.kind == "popup")
            for (const json& i : d.shown["items"]) count += i["separator"].get<bool>() ? 0 : 1;
        if (choice < 0 || static_cast<size_t>(choice) > count) return "There is no such choice.";
        a = json{{"choice", choice}};
    } else if (d.kind == "file" && a.contains("uploads")) {
        std::vector<std::string> paths;
        if (std::optional<std::string> why = uploadedPaths(a["uploads"], d.id, 0, paths)) return why;
        if (paths.size() > 1 && !d.shown.value("multiple", false)) return "Choose one file.";
        // One path to a line, without a newline at the end; a single file gives its path alone.
        std::string joined;
        for (const std::string& p : paths) joined += (joined.empty() ? "" : "\n") + p;
        a = json{{"path", joined}};
    } else if (d.kind == "file" || d.kind == "folder") {
        if (!a.contains("path")) return std::nullopt;
        if (!a["path"].is_string()) return "The path is not a text.";
        const std::string asked = a["path"].get<std::string>();
        std::optional<std::filesystem::path> full = files_.resolve(asked);
        // resolve says only that the path will not do, so the reason is worked out separately for
        // the user.
        if (!full) return unreachablePath(files_, asked);
        std::error_code ec;
        if (d.kind == "folder" && !std::filesystem::is_directory(*full, ec)) return "That is not a folder.";
        const bool saving = d.kind == "file" && d.shown.value("save", false);
        if (d.kind == "file" && !saving && !std::filesystem::is_regular_file(*full, ec)) {
            // A name typed alone may be one of the folders the procedure searches as well, by the
            // dialog's rule: never a database's file nor one of the ledger's own folders.
            full = searchedFile(d.searched, asked);
            // The search found nothing, so there is no full path to test, and the typed name alone
            // decides which message the user gets.
            if (!full && isDatabaseFileName(std::filesystem::path(asked).filename().string())) return kLedgersOwnFile;
            if (!full) return "That file does not exist.";
        }
        // Saving and opening are held to different tests: a file to be written must not be any of
        // the ledger's own, one to be read must not be a database file.
        if (d.kind == "file" && (saving ? isLedgersOwnFile(*full) : isLedgerDatabaseFile(*full)))
            return kLedgersOwnFile;
        if (saving && refuseOutputFile(*full)) return kInLedgersOwnFolder;
        a = json{{"path", full->string()}};
    } else if (d.kind == "calendar") {
        if (!a.contains("date")) return std::nullopt;
        // Tested with the parser that calendar uses afterwards, so an accepted date can be read
        // there.
        if (!a["date"].is_string() || !dateFromIso(a["date"].get<std::string>())) return "That is not a date.";
        a = json{{"date", a["date"]}};
    } else if (d.kind == "clipboard") {
        if (d.shown.contains("read"))
            a = a.contains("text") && a["text"].is_string() ? json{{"text", a["text"]}} : json::object();
        else a = json{{"taken", a.contains("taken") && a["taken"].is_boolean() && a["taken"].get<bool>()}};
    } else if (d.kind == "printer") {
        a = json{{"ok", a.value("ok", false)}};
    } else if (d.kind == "preview") {
        json pressed = json::array();
        // Positions that name no button are dropped without a refusal: with three buttons, [0, 5]
        // becomes [0]. The unsigned test also keeps negative numbers out.
        size_t buttons = d.shown["buttons"].size();
        if (a.contains("pressed") && a["pressed"].is_array())
            for (const json& i : a["pressed"])
                if (i.is_number_unsigned() && i.get<size_t>() < buttons) pressed.push_back(i);
        int copies = a.contains("copies") && a["copies"].is_number_integer() ? a["copies"].get<int>() : 0;
        // 0 passes, as it stands for an answer that names no number of copies.
        if (copies < 0 || copies > 999) return "Copies must be from 1 to 999.";
        a = json{{"print", a.value("print", false)}, {"pressed", pressed}, {"copies", copies}};
    }
    return std::nullopt;
}

std::optional<std::string> WebDisplay::answer(long dialogId, const json& given) {
    std::lock_guard lk(mu_);
    for (Dialog& d : dialogs_) {
        // A dialog already answered is passed over, so the first accepted answer stands and a
        // second is told the dialog is not showing.
        if (d.id != dialogId || d.answer) continue;
        // Checked on a copy. A refused answer leaves the dialog open, and the user can answer
        // again.
        json a = given;
        std::optional<std::string> refusal;
        try {
            refusal = checkAnswer(d, a);
        } catch (const json::exception&) { refusal = "The answer cannot be read."; }
        if (refusal) return refusal;
        d.answer = std::move(a);
        // Marked busy before the thread wakes, so the page does not see it idle between the answer
        // and its next step.
        handling_.insert(d.thread);
        bump();
        return std::nullopt;
    }
    return "That dialog is not showing.";
}

std::optional<json> WebDisplay::listFolder(long dialogId, const std::string& folder) const {
    std::vector<std::string> patterns;
    bool foldersOnly = false, saving = false;
    {
        // The dialog's rules are copied under the lock and the folder is read after it is
        // released, so a slow disk does not hold up the display.
        std::lock_guard lk(mu_);
        auto it = std::find_if(dialogs_.begin(), dialogs_.end(), [&](const Dialog& d) { return d.id == dialogId; });
        if (it == dialogs_.end() || (it->kind != "file" && it->kind != "folder")) return std::nullopt;
        foldersOnly = it->folders;
        saving = it->kind == "file" && it->shown.value("save", false);
        for (const auto& f : it->filters) {
            // One filter may hold several patterns: "*.txt;*.csv" gives two. The patterns of all
            // the dialog's filters are gathered into one list.
            std::istringstream each(f.second);
            for (std::string p; std::getline(each, p, ';');) patterns.push_back(p);
        }
    }
    return files_.list(folder, patterns, foldersOnly, saving);
}

// The browser names a window and a control, and the path comes from the window's last snapshot. A
// picture that is hidden, or a control that shows no picture file, gives nothing.
std::optional<std::filesystem::path> WebDisplay::pictureOf(long windowId, int controlId) const {
    std::lock_guard lk(mu_);
    for (const OpenWindow& w : windows_) {
        if (w.id != windowId) continue;
        for (const json& c : w.snapshot["controls"])
            if (c["id"] == controlId && c.value("pictureFile", false) && c.value("visible", false))
                return std::filesystem::path(c["text"].get<std::string>());
    }
    return std::nullopt;
}

std::optional<std::string> WebDisplay::previewPage(long dialogId, int page) const {
    std::string pageFile;
    {
        std::lock_guard lk(mu_);
        auto it = std::find_if(dialogs_.begin(), dialogs_.end(), [&](const Dialog& d) { return d.id == dialogId; });
        if (it == dialogs_.end() || it->kind != "preview" || page < 1 || page > static_cast<int>(it->pageFiles.size()))
            return std::nullopt;
        // Pages count from 1, so page 3 is pageFiles[2]; the range was checked above. The name is
        // copied because the dialog may close once the lock is released.
        pageFile = it->pageFiles[page - 1];
    }
    std::string png = createPrivateTempFile("preview", ".png");
    // An empty name means that no temporary file could be made.
    if (png.empty()) return std::nullopt;
    std::optional<std::string> bytes;
    if (renderPageFileToPng(pageFile, png, 96)) {
        std::ifstream in(png, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }
    std::error_code ec;
    // Removed whether or not the page could be drawn; a failed removal is ignored, as the picture
    // is already in memory.
    std::filesystem::remove(png, ec);
    return bytes;
}

// Asks the procedures to end: each open window gets a CloseDown event and each open dialog is
// cancelled. closingDown_ extends this to what is opened later, in openWindow and ask, and makes
// act and uploadRefusal turn the user's requests away.
void WebDisplay::closeDown() {
    std::lock_guard lk(mu_);
    closingDown_ = true;
    for (OpenWindow& w : windows_) w.window->post(Ev::CloseDown);
    for (Dialog& d : dialogs_)
        if (!d.answer) d.answer = json::object();
    bump();
}

// Wakes the waiting threads without a new version: nextEvent and ask then throw SessionAborted,
// and waitForChange returns.
void WebDisplay::abort() {
    std::lock_guard lk(mu_);
    aborting_ = true;
    cv_.notify_all();
}

// Gives the procedures up to `grace` to close their windows and dialogs, and goes on sooner when
// none are left. abort follows in either case, for threads that still wait or come back to the
// display later.
void WebDisplay::shutdown(std::chrono::milliseconds grace) {
    closeDown();
    {
        // The block ends the lock before abort, which takes mu_ itself.
        std::unique_lock lk(mu_);
        cv_.wait_for(lk, grace, [&] { return windows_.empty() && dialogs_.empty(); });
    }
    abort();
}

}  // namespace qrv
