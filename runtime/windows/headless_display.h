#pragma once
// A display without a screen: a test (or any program) acts as the user. The procedure runs on its
// own thread; every act of the user is posted while the procedure waits, and the user's side then
// waits until the procedure has settled again: it waits for its next event, shows a dialog, or
// has ended. So a test proceeds in lockstep with the procedure, with no sleeps and no races.
//
// A procedure may start another on a thread of its own on the same display (procedureStarted), as
// the main program starts each of its menu's procedures: the display has settled only when every
// procedure thread on it waits for its next event, shows a dialog or has ended. The user acts on the
// window in front; bringToFront brings another procedure's windows there, as a click on one of them
// does.
//
// Timers: while the procedure would wait and its window has a timer, the timer fires at once (a
// process window runs through); with runTimers off the user fires them with tick().

#include <chrono>
#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/windows/display.h"
#include "runtime/windows/window.h"

namespace qrv {

// Thrown on the procedure's thread when the display ends the session (the user side gave up).
struct SessionAborted : std::runtime_error {
    SessionAborted() : std::runtime_error("the display ended the session") {}
};

// The procedure did not settle in time.
struct DisplayTimeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HeadlessDisplay : public Display {
public:
    struct Options {
        std::chrono::milliseconds timeout{30000};
        bool runTimers = true;
        // A display whose rules for the files a user names by typing (refusesFile, fileShown,
        // broughtInAs) this one follows, as a stand-in for that display's user; none: this
        // machine's user, whom no rule keeps out.
        const Display* filesLike = nullptr;
        // Keep what each window showed each time it changed (shownOverTime): a test may then look
        // at what a window showed while the procedure ran on, such as a report's progress.
        bool recordShown = false;
    };
    // What a window showed at one moment: its title, and the text of each visible control that has
    // one (a progress bar: its value), by equate.
    struct WindowShown {
        std::string title;
        std::vector<std::pair<std::string, std::string>> controls;
        // The control's text then; blank when it showed none.
        std::string text(std::string_view equate) const;
        bool operator==(const WindowShown&) const = default;
    };
    enum class State { Running, Waiting, Dialog, Finished };

    struct Dialog {
        enum class Kind { Message, Popup, File, Folder, Calendar, Printer };
        Kind kind = Kind::Message;
        MessageBox message;
        PopupMenu popup;
        FileDialog file;
        FolderDialog folder;
        CalendarDialog calendar;
        PrinterDialog printer;
    };
    struct Answer {
        int choice = 0;  // message button / popup item; 0 = none (closed)
        std::optional<std::string> path;  // file or folder chosen
        std::optional<Date> date;  // calendar
        bool ok = false;  // printer dialog
    };
    struct HelpRequest {
        std::string file, topic;
    };

    HeadlessDisplay() : HeadlessDisplay(Options{}) {}
    explicit HeadlessDisplay(Options options) : options_(options) {}

    // ---- Display: called on the procedure's thread ----
    void openWindow(Window& w) override;
    void closeWindow(Window& w) override;
    void windowChanged(Window& w) override;
    Event nextEvent(Window& w) override;
    // A procedure thread begins on this display (it runs until it first waits), or ends; a thread
    // that waits on the display without having been told of is taken as one too.
    void procedureStarted(std::thread::id thread) override;
    void procedureEnded() override;
    // Kept for the user's side (takeFailure); the end of the session (SessionAborted) is none.
    void procedureFailed(std::exception_ptr failure) override;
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
    // Notes the file (offeredFiles) and leaves it where it was written, as a desktop does.
    bool offerFile(const OfferedFile& f) override;
    std::optional<std::string> refusesFile(const std::filesystem::path& file, bool writing) const override;
    std::string fileShown(const std::filesystem::path& file) const override;
    std::optional<std::filesystem::path> broughtInAs(std::string_view shown) const override;

    // ---- the user's side ----
    // Of every procedure thread on the display: Running while one is at work (or none has begun),
    // else Dialog while one shows a dialog, else Waiting while one waits for an event, else Finished.
    State state() const;
    // What the procedure of the window in front does (the display's state when no window is open).
    State frontState() const;
    // Posts an event to the window in front, which waits for one; its procedure runs on. Throws
    // std::logic_error when that procedure does not wait for an event.
    void post(Event e);
    // The user's clipboard keeps the program out (as a browser does a page it does not trust): it
    // reads as empty and takes nothing.
    void refuseClipboard(bool refused);
    // Fires the timer of the window in front once.
    void tick();
    void setRunTimers(bool on);
    // Waits until every procedure thread waits, shows a dialog or has ended. Throws DisplayTimeout.
    State settle();
    // Answers the dialog that shows (the newest when several procedures show one). Throws
    // std::logic_error when none shows.
    void answer(Answer a);
    // The dialog that shows, the newest when several do (only while settled in State::Dialog).
    const Dialog* dialog() const;
    // The window in front's procedure: the window it waits on for events, else the window in front;
    // nullptr when none is open.
    Window* activeWindow() const;
    // The open windows, the one in front last.
    std::vector<Window*> windows() const;
    // Brings the windows of the window's procedure in front, in their order, as a user's click on
    // one of them does. Throws std::logic_error when the window is not open.
    void bringToFront(const Window& w);
    // A failure a procedure thread ended with that the user's side has not taken yet; nullptr
    // when none.
    std::exception_ptr takeFailure();
    std::vector<MessageBox> messages() const;  // every message box shown, in order
    std::vector<HelpRequest> helpShown() const;
    int beeps() const;
    std::vector<OfferedFile> offeredFiles() const;  // every file offered to the user, in order
    // With Options::recordShown, what the windows showed, in order: a moment for each change that
    // showed something else than the moment before.
    std::vector<WindowShown> shownOverTime() const;

    // Ends the session as the program's end does: every window open now or later receives
    // CloseDown and every dialog closes without a button, so each procedure ends through its own
    // close handling (a form gives back the record it reserved for an insert).
    void closeDown();
    // Ends the session: whatever a procedure waits for, or waits for next, throws SessionAborted.
    void abort();
    // Waits (up to the limit) until a procedure has heard that the session ended, at one of its
    // waits, or every one has ended; false while they are still at work. Once one has heard, it
    // ends by itself, however long its own ending takes.
    bool waitStopHeard(std::chrono::milliseconds limit);
    // Waits (up to the limit) until every procedure thread that began on the display has ended.
    bool waitAllEnded(std::chrono::milliseconds limit);

    // What a user would see now: windows, controls, lists and the dialog (for failure messages).
    // Call only while settled.
    std::string describe() const;

private:
    // A procedure thread on the display and what it does now.
    struct Procedure {
        explicit Procedure(std::thread::id t) : thread(t) {}
        std::thread::id thread;
        State state = State::Running;
        Window* waiting = nullptr;  // the window it waits on for an event
        std::optional<Dialog> dialog;
        std::optional<Answer> answer;
        long dialogShown = 0;  // the order in which its dialog showed: the newest is answered first
    };
    struct OpenWindow {
        Window* window;
        std::thread::id thread;
    };
    Answer ask(Dialog d);
    void throwIfAborted();
    // The following expect mu_ held.
    Procedure* procedureOf(std::thread::id thread);
    const Procedure* procedureOf(std::thread::id thread) const;
    Procedure& thisProcedure();  // the calling thread's, taken as begun when the display was not told
    Procedure* frontProcedure();
    const Procedure* frontProcedure() const;
    Procedure* newestDialog();
    const Procedure* newestDialog() const;
    State overallState() const;

    Options options_;
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::list<Procedure> procedures_;  // in the order they began, those ended too
    bool aborting_ = false;
    bool stopHeard_ = false;
    bool closingDown_ = false;
    long dialogsShown_ = 0;
    std::vector<OpenWindow> windows_;  // the one in front last
    std::vector<std::exception_ptr> failures_;
    std::vector<MessageBox> messages_;
    std::vector<HelpRequest> help_;
    std::vector<OfferedFile> offered_;
    std::vector<WindowShown> shown_;
    std::string clipboard_;
    bool clipboardRefused_ = false;
    int beeps_ = 0;
    std::string lastSeen_;
};

std::string describeWindow(const Window& w);

}  // namespace qrv
