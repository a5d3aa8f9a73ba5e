/*
 * Runs a procedure on a thread of its own against a HeadlessDisplay and lets the calling thread
 * play the user in lockstep with it. An act is checked, turned into events and posted, and after
 * each event settle waits on the display before the caller goes on. Acts on a window need a
 * waiting procedure; dialogs are answered through answerDialog. Whatever cannot be done throws
 * with a description of the screen. The Session is shared by both threads, and the driver's
 * destructor stops the procedure, joins its thread and reports failures not yet thrown.
 */
#include "runtime/windows/ui_driver.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

#include "runtime/values/procedure_argument.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {
// A user names a button or item by what it says: "&Yes", "Yes" and "yes" are the same button.
bool namesText(std::string_view shown, std::string_view named) {
    return shown == named || sameTextNoCase(withoutAccessKey(shown), withoutAccessKey(named));
}

// The mutex and the reporter are local statics, built at first use, so they exist whenever they
// are asked for.
std::mutex& reporterMutex() {
    static std::mutex m;
    return m;
}
UiDriver::ProblemReporter& reporter() {
    static UiDriver::ProblemReporter r;
    return r;
}

void reportProblem(const std::string& what) {
    // The reporter is called with the mutex held, so reports come one at a time, and a reporter
    // must not itself report a problem or call setProblemReporter.
    std::lock_guard lock(reporterMutex());
    if (reporter()) reporter()(what);
    else std::cerr << what << "\n";
}

// The processor time a thread has used so far; nothing when the system cannot tell.
std::optional<std::chrono::nanoseconds> processorTimeOf(std::thread& t) {
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(t.native_handle(), &clock) != 0 || clock_gettime(clock, &used) != 0) return std::nullopt;
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}
}  // namespace

void UiDriver::setProblemReporter(ProblemReporter r) {
    std::lock_guard lock(reporterMutex());
    reporter() = std::move(r);
}

// State shared by the driver and the procedure's thread. The thread writes error and response
// before it sets ended, so a driver that reads ended as true may read both.
struct UiDriver::Session {
    explicit Session(HeadlessDisplay::Options o) : display(o) {}
    HeadlessDisplay display;
    std::thread thread;
    std::chrono::milliseconds timeout{30000};
    std::exception_ptr error;
    // Set once settle has thrown the error, so that the destructor does not report it a second
    // time.
    bool errorReported = false;
    int32_t response = NoResponse;
    std::atomic<bool> ended{false};  // the procedure the driver started (others it started may run on)

    bool heardStopBeforeATimeOutOfWork();
};

// Whether the procedure, told to stop, came to one of its waits (or ended) before it had worked a
// whole time-out of processor time without one. Its processor time, not the clock, counts: a
// loaded machine gives its thread less of the processor, so it comes to its wait later, never
// after more work. One that uses none (blocked) is given up on once the driver's usual time-out
// has passed on the clock.
bool UiDriver::Session::heardStopBeforeATimeOutOfWork() {
    constexpr std::chrono::milliseconds look(20);
    // The time used so far is the starting point, so work done before the stop does not count:
    // with a time-out of 500 ms, a thread that had used 3 s is given up on at 3.5 s.
    const std::optional<std::chrono::nanoseconds> before = processorTimeOf(thread);
    // Without a processor clock, all that is left is one plain wait of the time-out on the
    // display.
    if (!before) return display.waitStopHeard(timeout);
    // A driver given a very short time-out still allows a blocked procedure at least the default
    // one on the clock.
    const auto blocked = std::chrono::steady_clock::now() + std::max(timeout, Options{}.timeout);
    while (!display.waitStopHeard(look)) {
        const std::optional<std::chrono::nanoseconds> now = processorTimeOf(thread);
        // Three things end the wait without success: the thread's clock can no longer be read, the
        // processor time is used up, or the limit for a blocked thread has passed.
        if (!now || *now - *before >= timeout || std::chrono::steady_clock::now() >= blocked) return false;
    }
    return true;
}

UiDriver UiDriver::start(std::function<void()> procedure, Options options) {
    auto s = std::make_shared<Session>(
        HeadlessDisplay::Options{options.timeout, options.runTimers, options.filesLike, options.recordShown});
    s->timeout = options.timeout;
    // The display knows of the procedure before the driver first waits for it to settle.
    std::latch begun(1);
    // The closure holds its own shared_ptr to the session, which therefore lasts as long as the
    // thread needs it. InheritedArguments::ofThisThread runs here on the starting thread, and the
    // new thread then adopts the result. The latch is captured by reference and lives on this
    // stack, so the thread must not touch it after count_down.
    s->thread = std::thread([raw = s, procedure = std::move(procedure), request = options.request,
                             arguments = InheritedArguments::ofThisThread(), &begun] {
        raw->display.procedureStarted(std::this_thread::get_id());
        begun.count_down();
        arguments.adoptOnThisThread();
        DisplayScope scope(&raw->display);
        globalRequest() = request;
        // SessionAborted is an ordinary end and leaves no error. Any other exception is kept for
        // the driver, because one that leaves a thread's function ends the program.
        try {
            procedure();
        } catch (const SessionAborted&) {
        } catch (...) { raw->error = std::current_exception(); }
        // Read on the thread that ran the procedure. The order matters: response and error first,
        // then ended, and the display last, so a driver that goes on because the display reports
        // the end finds the rest in place.
        raw->response = globalResponse();
        raw->ended = true;
        raw->display.procedureEnded();
    });
    // Keeps the latch alive until the thread is done with it.
    begun.wait();
    UiDriver driver(std::move(s));
    // This can throw the procedure's own failure. The driver already owns the session by then, so
    // its destructor joins the thread on the way out.
    driver.settle();
    return driver;
}

// The source is left without a session, and its destructor then does nothing.
UiDriver::UiDriver(UiDriver&& o) noexcept : s_(std::move(o.s_)) {}

UiDriver::~UiDriver() {
    if (!s_) return;
    if (s_->display.state() != HeadlessDisplay::State::Finished) s_->display.abort();
    // A procedure still at work (a long write) ends at its next wait, and one at a wait ends at once;
    // either is waited for however long its end takes (on a busy machine, unwinding through code
    // and tables nothing touched before may take a while): left running, it would write on while
    // the program's end tears down what it uses. Only one that works on without coming to a wait is
    // reported.
    if (!s_->heardStopBeforeATimeOutOfWork())
        reportProblem("the procedure did not end when its driver was done with it: waiting for it to stop");
    // After the join nothing on the procedure's thread can still write error, so it can be read
    // below. A std::thread destroyed while still joinable would end the program.
    s_->thread.join();
    // The procedures it started on their own threads show on the same display: it stays until they
    // have ended too.
    if (!s_->display.waitAllEnded(std::max(s_->timeout, Options{}.timeout))) {
        // The first wait has a limit only so that the delay gets reported; the loop after it goes
        // on until the last procedure has ended.
        reportProblem("a procedure started by the driven one did not end with it: waiting for it to stop");
        while (!s_->display.waitAllEnded(s_->timeout)) {}
    }
    // Failures are reported and not thrown here, as an exception leaving a destructor ends the
    // program.
    const auto reportFailure = [](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            reportProblem(std::string("the procedure ended with an exception: ") + e.what());
        } catch (...) { reportProblem("the procedure ended with an exception"); }
    };
    if (s_->error && !s_->errorReported) reportFailure(s_->error);
    while (std::exception_ptr failure = s_->display.takeFailure()) reportFailure(failure);
}

// ---- lockstep ------------------------------------------------------------------------------------

void UiDriver::settle() {
    s_->display.settle();
    if (s_->ended && s_->error && !s_->errorReported) {
        // Marked before the throw, so the same failure is not thrown again by a later settle.
        s_->errorReported = true;
        std::rethrow_exception(s_->error);
    }
    // A procedure it started on a thread of its own failed.
    if (std::exception_ptr failure = s_->display.takeFailure()) std::rethrow_exception(failure);
}

// Always throws, so code after a failed check is not reached; callers rely on this when they use a
// pointer they have just tested.
void UiDriver::fail(const std::string& what) const { throw std::logic_error(what + "\nThe user sees:\n" + describe()); }

// Returns only in the Waiting state; each of the other three states fails with its own reason.
void UiDriver::requireWaiting() const {
    switch (s_->display.frontState()) {
        case HeadlessDisplay::State::Waiting: return;
        case HeadlessDisplay::State::Dialog: fail("a dialog is in the way");
        case HeadlessDisplay::State::Finished: fail("the procedure has ended");
        case HeadlessDisplay::State::Running: fail("the procedure is still running");
    }
}

// Finds a control the user could act on now. Existence is tested first, since the two later checks
// go through the pointer.
Control& UiDriver::usable(std::string_view equate) const {
    requireWaiting();
    Control* c = window().find(equate);
    if (!c) fail("there is no control " + std::string(equate));
    if (!c->visible()) fail(std::string(equate) + " is hidden");
    if (!c->enabled()) fail(std::string(equate) + " is disabled");
    return *c;
}

// Posts one event and settles before returning, so a failure it causes in the procedure surfaces
// from this very call.
void UiDriver::postTo(Event e) {
    s_->display.post(std::move(e));
    settle();
}

// ---- acts ----------------------------------------------------------------------------------------

UiDriver& UiDriver::act(const UserAct& a) {
    requireWaiting();
    std::vector<Event> events;
    // The events are worked out before any is posted, so an act that is refused leaves the
    // procedure untouched.
    if (Result refused = eventsForAct(actWindowOf(window()), a, events); refused.failed()) fail(refused.message());
    for (Event& e : events) postTo(std::move(e));
    return *this;
}

// Asks only that the control exists. Unlike usable, it lets hidden and disabled controls through
// to act.
int UiDriver::idOf(std::string_view equate) const {
    requireWaiting();
    const Control* c = window().find(equate);
    if (!c) fail("there is no control " + std::string(equate));
    return c->id();
}

UiDriver& UiDriver::press(std::string_view equate) { return act({.type = ActType::Press, .control = idOf(equate)}); }

UiDriver& UiDriver::focus(std::string_view equate) { return act({.type = ActType::Focus, .control = idOf(equate)}); }

UiDriver& UiDriver::type(std::string_view equate, std::string_view text) {
    return act({.type = ActType::Type, .control = idOf(equate), .text = std::string(text)});
}

UiDriver& UiDriver::edit(std::string_view equate, std::string_view text) {
    const int id = idOf(equate);
    const size_t characters = charCount(text);
    // Sends the text as it grows, one character at a time: "abc" gives three acts with "a", "ab"
    // and "abc". An empty text starts at 0 and still gives one act, which empties the field. If
    // one of them brings up a dialog, the next fails in requireWaiting.
    for (size_t typed = characters == 0 ? 0 : 1; typed <= characters; ++typed)
        act({.type = ActType::Edit, .control = id, .text = sub(text, 1, static_cast<long>(typed))});
    return *this;
}

UiDriver& UiDriver::check(std::string_view equate, bool on) {
    return act({.type = ActType::Check, .control = idOf(equate), .on = on});
}

// An option's radio by its text, or a drop list's item by its text (access keys and letter case aside).
UiDriver& UiDriver::choose(std::string_view equate, std::string_view item) {
    const Control& c = usable(equate);
    if (c.kind() == ControlKind::Option) {
        // The radios are controls of the window that name the option as their parent, and choosing
        // one is a press on that radio.
        for (const auto& r : window().controls())
            if (r->kind() == ControlKind::Radio && r->parentId() == c.id() && namesText(r->text(), item))
                return act({.type = ActType::Press, .control = r->id()});
        fail(std::string(equate) + " has no radio " + std::string(item));
    }
    // The act carries the item's text as the list holds it, not as the caller wrote it, so "yes"
    // for an item "&Yes" sends "&Yes".
    for (const std::string& t : c.itemTexts())
        if (namesText(t, item)) return act({.type = ActType::Choose, .control = c.id(), .text = t});
    fail(std::string(equate) + " offers no item " + std::string(item));
}

UiDriver& UiDriver::key(int key) {
    // A message box is handled before act, which would refuse the key because a dialog is in the
    // way. Enter takes the default button and Esc closes the box without one.
    if (showsMessage() && key == Key::Enter) return answer(message().defaultButton);
    if (showsMessage() && key == Key::Esc) return dismiss();
    return act({.type = ActType::Key, .key = key});
}

UiDriver& UiDriver::key(std::string_view equate, int key) {
    return act({.type = ActType::Key, .control = idOf(equate), .key = key});
}

UiDriver& UiDriver::click(std::string_view equate, int key) {
    return act({.type = ActType::Key, .control = idOf(equate), .key = key});
}

// The window's right mouse button over a visible control (a popup menu may stand over a disabled one).
UiDriver& UiDriver::rightClick(std::string_view equate) {
    requireWaiting();
    Control* c = window().find(equate);
    if (!c || !c->visible()) fail("there is no visible control " + std::string(equate));
    // The act names a point and no control: the middle of the control, so x 10 with width 40 gives
    // 30.
    return act(
        {.type = ActType::Key, .key = Key::MouseRight, .x = c->at().x + c->at().w / 2, .y = c->at().y + c->at().h / 2});
}

UiDriver& UiDriver::rightClickRow(std::string_view list, int row) {
    return act({.type = ActType::Key, .control = idOf(list), .key = Key::MouseRight, .row = row});
}

UiDriver& UiDriver::selectText(std::string_view equate, int start, int end) {
    usable(equate).select(start, end);  // the procedure waits: the control is the user's to change
    return *this;
}

UiDriver& UiDriver::pick(std::string_view list, int row) { return chooseRow(list, row, 0, 0); }

UiDriver& UiDriver::clickCell(std::string_view list, int row, int column, int key) {
    return chooseRow(list, row, column, key);
}

// A row clicked; in a column (1-based) or, with 0, in none in particular; `key` 0 for the left mouse
// button alone.
UiDriver& UiDriver::chooseRow(std::string_view list, int row, int column, int key) {
    const Control& c = usable(list);
    // The check comes before the act, so a row number is not sent to some other kind of control.
    if (c.kind() != ControlKind::List) fail(std::string(list) + " is not a list");
    return act({.type = ActType::Select, .control = c.id(), .key = key, .row = row, .column = column});
}

UiDriver& UiDriver::doubleClick(std::string_view list, int row) {
    // The row is selected and the procedure settled before the double click is sent, so the key
    // finds the row already chosen.
    pick(list, row);
    return click(list, Key::MouseLeft2);
}

UiDriver& UiDriver::clickHeader(std::string_view list, int column, int key) {
    return act({.type = ActType::Header, .control = idOf(list), .key = key, .column = column});
}

UiDriver& UiDriver::chooseTab(std::string_view tab) {
    Control& t = usable(tab);
    // The sheet is found through the tab's parent id; the test below covers both a control that is
    // no tab and a parent that is not in the window.
    Control* sheet = window().control(t.parentId());
    if (t.kind() != ControlKind::Tab || !sheet) fail(std::string(tab) + " is not a tab of a sheet");
    return showTab(*sheet, t);
}

UiDriver& UiDriver::chooseTab(std::string_view sheet, std::string_view caption) {
    Control& s = usable(sheet);
    if (s.kind() != ControlKind::Sheet) fail(std::string(sheet) + " is not a sheet");
    for (const auto& c : window().controls()) {
        // The first tab of this sheet with a matching caption decides. If it is hidden, the loop
        // ends and the call fails as for a missing tab; if it is disabled, the message says so.
        if (c->kind() != ControlKind::Tab || c->parentId() != s.id() || !namesText(c->text(), caption)) continue;
        if (!c->visible()) break;  // a hidden tab is no tab to the user
        if (!c->enabled()) fail("the tab \"" + c->text() + "\" of " + std::string(sheet) + " is disabled");
        return showTab(s, *c);
    }
    fail(std::string(sheet) + " has no tab \"" + std::string(caption) + "\"");
}

// The sheet hears which of its tabs (counting from 1, hidden ones too) the user clicked.
UiDriver& UiDriver::showTab(const Control& sheet, const Control& tab) {
    // Counts the sheet's tabs in window order up to the one given, found by address because
    // captions may repeat. With tabs A, a hidden B and C, choosing C sends 3.
    int position = 0;
    for (const auto& c : window().controls())
        if (c->kind() == ControlKind::Tab && c->parentId() == sheet.id()) {
            ++position;
            if (c.get() == &tab) break;
        }
    return act({.type = ActType::Select, .control = sheet.id(), .row = position});
}

UiDriver& UiDriver::dragAndDrop(std::string_view from, int fromRow, std::string_view to, int toRow) {
    return act({.type = ActType::Drag, .control = idOf(from), .row = fromRow, .toControl = idOf(to), .toRow = toRow});
}

UiDriver& UiDriver::closeWindow() { return act({.type = ActType::Close}); }

UiDriver& UiDriver::bringToFront(std::string_view title) {
    const std::vector<Window*> open = s_->display.windows();
    // Goes from the back of the display's list, so of two windows with the same title the later
    // one is taken.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->title() == title) {
            s_->display.bringToFront(**it);
            return *this;
        }
    fail("no window \"" + std::string(title) + "\" is open");
}

UiDriver& UiDriver::dropFiles(std::vector<std::string> paths) {
    return act({.type = ActType::DropFiles, .files = std::move(paths)});
}

UiDriver& UiDriver::resize(int width, int height) {
    return act({.type = ActType::Resize, .width = width, .height = height});
}

UiDriver& UiDriver::closeDown() {
    // A procedure that has ended has nothing to close. There is no check for a waiting procedure,
    // so this also works while a dialog shows.
    if (s_->display.state() == HeadlessDisplay::State::Finished) return *this;
    s_->display.closeDown();
    settle();
    return *this;
}

UiDriver& UiDriver::tick(int times) {
    for (int i = 0; i < times; ++i) {
        // Checked on every round: if one tick opens a dialog or ends the procedure, the next one
        // fails instead of going unnoticed.
        requireWaiting();
        s_->display.tick();
        settle();
    }
    return *this;
}

UiDriver& UiDriver::post(Event e) {
    requireWaiting();
    postTo(std::move(e));
    return *this;
}

// ---- dialogs -------------------------------------------------------------------------------------

const HeadlessDisplay::Dialog& UiDriver::dialog() const {
    // The display is asked for its dialog only in the Dialog state; in any other state the pointer
    // is null and the call fails.
    const HeadlessDisplay::Dialog* d =
        s_->display.state() == HeadlessDisplay::State::Dialog ? s_->display.dialog() : nullptr;
    if (!d) fail("no dialog shows");
    return *d;
}

// A question that does not fail when no dialog shows, which lets key use it to choose its path.
bool UiDriver::showsMessage() const {
    if (s_->display.state() != HeadlessDisplay::State::Dialog) return false;
    const auto* d = s_->display.dialog();
    return d && d->kind == HeadlessDisplay::Dialog::Kind::Message;
}

const MessageBox& UiDriver::message() const {
    if (!showsMessage()) fail("no message box shows");
    return dialog().message;
}

void UiDriver::answerDialog(HeadlessDisplay::Dialog::Kind kind, HeadlessDisplay::Answer a) {
    // A path answers a folder dialog as well as a file dialog, so File is accepted for both. Every
    // other kind must match exactly.
    bool fileOrFolder = kind == HeadlessDisplay::Dialog::Kind::File;
    HeadlessDisplay::Dialog::Kind shown = dialog().kind;
    if (shown != kind && !(fileOrFolder && shown == HeadlessDisplay::Dialog::Kind::Folder))
        fail("the dialog that shows is not the one answered");
    s_->display.answer(std::move(a));
    settle();
}

UiDriver& UiDriver::answer(std::string_view button) {
    const auto& buttons = message().buttons;
    // The first button whose text matches is taken, and its index becomes the 1-based position
    // that the other answer expects.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (namesText(buttons[i], button)) return answer(static_cast<int>(i) + 1);
    fail("the message box has no button " + std::string(button));
}

UiDriver& UiDriver::answer(int position) {
    // message() fails by itself when no message box shows, so a position in range cannot be given
    // to another kind of dialog.
    if (position < 1 || position > static_cast<int>(message().buttons.size()))
        fail("the message box has no button " + std::to_string(position));
    HeadlessDisplay::Answer a;
    a.choice = position;
    answerDialog(HeadlessDisplay::Dialog::Kind::Message, a);
    return *this;
}

UiDriver& UiDriver::dismiss() {
    // Called only for its check that a message box shows; the result is not needed.
    message();
    answerDialog(HeadlessDisplay::Dialog::Kind::Message, {});
    return *this;
}

bool UiDriver::showsPopup() const {
    if (s_->display.state() != HeadlessDisplay::State::Dialog) return false;
    const auto* d = s_->display.dialog();
    return d && d->kind == HeadlessDisplay::Dialog::Kind::Popup;
}

std::vector<std::string> UiDriver::popupItems() const {
    if (!showsPopup()) fail("no popup menu shows");
    std::vector<std::string> items;
    // A separator is given as "-" and a disabled item has "~" before its text, so "~&Delete" is a
    // Delete that cannot be chosen.
    for (const PopupItem& item : dialog().popup.parsed())
        items.push_back(item.separator ? "-" : (item.enabled ? "" : "~") + item.text);
    return items;
}

std::vector<std::string> UiDriver::popupIcons() const {
    if (!showsPopup()) fail("no popup menu shows");
    std::vector<std::string> icons;
    // Separators are included, so an icon has the same index here as its item has in popupItems.
    for (const PopupItem& item : dialog().popup.parsed()) icons.push_back(item.icon);
    return icons;
}

UiDriver& UiDriver::choosePopup(std::string_view name) {
    if (!showsPopup()) fail("no popup menu shows");
    // Numbers the items as the popup answers them: separators do not count, disabled items do.
    // With Copy, a separator and Paste, choosing Paste answers 2.
    int number = 0;
    for (const PopupItem& item : dialog().popup.parsed()) {
        if (item.separator) continue;
        ++number;
        if (!namesText(item.text, name)) continue;
        if (!item.enabled) fail("the menu item " + std::string(name) + " is disabled");
        HeadlessDisplay::Answer a;
        a.choice = number;
        answerDialog(HeadlessDisplay::Dialog::Kind::Popup, a);
        return *this;
    }
    fail("the popup menu has no item " + std::string(name));
}

UiDriver& UiDriver::dismissPopup() {
    if (!showsPopup()) fail("no popup menu shows");
    answerDialog(HeadlessDisplay::Dialog::Kind::Popup, {});
    return *this;
}

UiDriver& UiDriver::answerFile(std::string path) {
    HeadlessDisplay::Answer a;
    a.path = std::move(path);
    answerDialog(HeadlessDisplay::Dialog::Kind::File, a);
    return *this;
}

UiDriver& UiDriver::answerDate(Date date) {
    HeadlessDisplay::Answer a;
    a.date = date;
    answerDialog(HeadlessDisplay::Dialog::Kind::Calendar, a);
    return *this;
}

UiDriver& UiDriver::answerPrinter(bool ok) {
    HeadlessDisplay::Answer a;
    a.ok = ok;
    answerDialog(HeadlessDisplay::Dialog::Kind::Printer, a);
    return *this;
}

UiDriver& UiDriver::cancelDialog() {
    // Passes the kind that shows, so the match in answerDialog holds for every dialog, and gives
    // an answer with nothing filled in.
    answerDialog(dialog().kind, {});
    return *this;
}

std::vector<MessageBox> UiDriver::messages() const { return s_->display.messages(); }

// ---- what a user sees ----------------------------------------------------------------------------

HeadlessDisplay& UiDriver::display() const { return s_->display; }

Window& UiDriver::window() const {
    Window* w = s_->display.activeWindow();
    if (!w) fail("no window is open");
    return *w;
}

std::vector<std::string> UiDriver::windowTitles() const {
    std::vector<std::string> titles;
    for (const Window* w : s_->display.windows()) titles.push_back(w->title());
    return titles;
}

const Control& UiDriver::control(std::string_view equate) const {
    // Reading needs only an open window: the control may be hidden or disabled, and a dialog may
    // be showing.
    Control* c = window().find(equate);
    if (!c) fail("there is no control " + std::string(equate));
    return *c;
}

std::string UiDriver::cell(std::string_view list, int row, int column) const {
    const Control& c = control(list);
    // Rows run from 1 to the row count. The column is not checked here and goes to the model as it
    // is.
    if (row < 1 || row > c.rowCount()) fail(std::string(list) + " has no row " + std::to_string(row));
    return c.model()->cellText(row, column);
}

std::vector<std::string> UiDriver::row(std::string_view list, int row) const {
    std::vector<std::string> cells;
    // Each cell checks the row for itself, so a list without columns gives an empty result
    // whatever the row.
    for (int col = 1; col <= static_cast<int>(control(list).listColumns().size()); ++col)
        cells.push_back(cell(list, row, col));
    return cells;
}

std::string UiDriver::focusedEquate() const {
    const Control* c = window().focused();
    return c ? c->equate() : "";
}

std::string UiDriver::describe() const { return s_->display.describe(); }

bool UiDriver::finished() const { return s_->ended; }

int UiDriver::response() const {
    // The value is set when the procedure ends, so before that there is no response to give.
    if (!finished()) fail("the procedure has not ended");
    return s_->response;
}

}  // namespace qrv
