/*
 * Runs a program's windows and dialogs without a screen, with procedure threads on one side and a
 * simulated user on the other. A procedure blocks in nextEvent or ask after recording what it
 * waits for; the user's side waits in settle, then calls post or answer to hand something over and
 * wake it. Whoever hands over marks the procedure Running at once, before its thread has woken, so
 * a settle that follows directly cannot mistake the old state for a new one. States, open windows
 * and records are guarded by mu_, and one condition variable serves both sides, so each wait
 * rechecks its own condition.
 */
#include "runtime/windows/headless_display.h"

#include <algorithm>
#include <sstream>

namespace qrv {

// ---- Display ------------------------------------------------------------------------------------

namespace {
void postCloseDown(Window& w) {
    Event e;
    e.code = Ev::CloseDown;
    w.queue().push(e);
}

// An exception_ptr shows its type only when rethrown, so the failure is thrown and caught again
// here. The pointer must not be null.
bool endsTheSession(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SessionAborted&) { return true; } catch (...) {
        return false;
    }
}
}  // namespace

void HeadlessDisplay::openWindow(Window& w) {
    std::lock_guard lk(mu_);
    // The calling thread becomes the window's owner, and frontProcedure later finds the procedure
    // by it, so a window has to be opened on the thread that will wait for its events.
    windows_.push_back({&w, std::this_thread::get_id()});
    // closeDown reaches only the windows open at that moment; one opened afterwards gets its
    // CloseDown here, or its procedure would wait for an event that never comes.
    if (closingDown_) postCloseDown(w);
}

void HeadlessDisplay::closeWindow(Window& w) {
    std::lock_guard lk(mu_);
    windows_.erase(
        std::remove_if(windows_.begin(), windows_.end(), [&](const OpenWindow& o) { return o.window == &w; }),
        windows_.end());
    // Without this, post and activeWindow could still follow a pointer to a window that has
    // closed.
    for (Procedure& p : procedures_)
        if (p.waiting == &w) p.waiting = nullptr;
}

// The first control with that equate counts. An unknown equate and a control that showed nothing
// both give an empty string.
std::string HeadlessDisplay::WindowShown::text(std::string_view equate) const {
    for (const auto& [name, shown] : controls)
        if (name == equate) return shown;
    return {};
}

void HeadlessDisplay::windowChanged(Window& w) {
    if (!options_.recordShown) return;
    WindowShown now{w.title(), {}};
    for (const auto& c : w.controls()) {
        // A control without an equate could not be looked up afterwards, so it is left out, as are
        // hidden ones.
        if (c->equate().empty() || !c->visible()) continue;
        if (c->kind() == ControlKind::Progress) now.controls.emplace_back(c->equate(), std::to_string(c->progress()));
        else if (!c->text().empty()) now.controls.emplace_back(c->equate(), c->text());
    }
    std::lock_guard lk(mu_);
    // Compared with the latest snapshot only: the contents A, A, B, A are kept as A, B, A.
    if (shown_.empty() || !(shown_.back() == now)) shown_.push_back(std::move(now));
}

std::vector<HeadlessDisplay::WindowShown> HeadlessDisplay::shownOverTime() const {
    std::lock_guard lk(mu_);
    return shown_;
}

// Expects mu_ held; the caller's lock is released as the exception unwinds. The flag is set and
// announced before the throw, so waitStopHeard learns of it even when the procedure's own ending
// takes long.
void HeadlessDisplay::throwIfAborted() {
    if (!aborting_) return;
    stopHeard_ = true;
    cv_.notify_all();
    throw SessionAborted();
}

// Finished entries stay in the list and are passed over here, because the system may give an ended
// thread's id to a new thread.
HeadlessDisplay::Procedure* HeadlessDisplay::procedureOf(std::thread::id thread) {
    for (Procedure& p : procedures_)
        if (p.thread == thread && p.state != State::Finished) return &p;
    return nullptr;
}

const HeadlessDisplay::Procedure* HeadlessDisplay::procedureOf(std::thread::id thread) const {
    for (const Procedure& p : procedures_)
        if (p.thread == thread && p.state != State::Finished) return &p;
    return nullptr;
}

// The reference stays valid while other threads add themselves, since procedures_ is a list and
// its entries never move. nextEvent and ask rely on this, holding it across their waits.
HeadlessDisplay::Procedure& HeadlessDisplay::thisProcedure() {
    if (Procedure* p = procedureOf(std::this_thread::get_id())) return *p;
    return procedures_.emplace_back(std::this_thread::get_id());
}

// The procedure whose window is in front; with no window open, the one waiting for an event, if any.
HeadlessDisplay::Procedure* HeadlessDisplay::frontProcedure() {
    // Once a window is open, only its own thread's procedure counts: the result is null when that
    // thread has none alive, even if another procedure waits.
    if (!windows_.empty()) return procedureOf(windows_.back().thread);
    for (Procedure& p : procedures_)
        if (p.state == State::Waiting) return &p;
    return nullptr;
}

const HeadlessDisplay::Procedure* HeadlessDisplay::frontProcedure() const {
    return const_cast<HeadlessDisplay*>(this)->frontProcedure();
}

// Numbers come from dialogsShown_, which only counts up, so of two open dialogs numbered 4 and 7
// the one numbered 7 is taken.
HeadlessDisplay::Procedure* HeadlessDisplay::newestDialog() {
    Procedure* newest = nullptr;
    for (Procedure& p : procedures_)
        if (p.dialog && (!newest || p.dialogShown > newest->dialogShown)) newest = &p;
    return newest;
}

const HeadlessDisplay::Procedure* HeadlessDisplay::newestDialog() const {
    return const_cast<HeadlessDisplay*>(this)->newestDialog();
}

// One running procedure outweighs all the others: Finished and Waiting together give Waiting, a
// Dialog added to them gives Dialog, and a single Running gives Running. Expects mu_ held.
HeadlessDisplay::State HeadlessDisplay::overallState() const {
    if (procedures_.empty()) return State::Running;  // the first has not begun yet
    bool dialog = false, waiting = false;
    for (const Procedure& p : procedures_) {
        if (p.state == State::Running) return State::Running;
        dialog = dialog || p.state == State::Dialog;
        waiting = waiting || p.state == State::Waiting;
    }
    return dialog ? State::Dialog : waiting ? State::Waiting : State::Finished;
}

// Registering the thread makes the overall state Running, so settle waits for it even before it
// reaches the display. A known id is not added twice, as the second entry would stay Running with
// no thread to change it.
void HeadlessDisplay::procedureStarted(std::thread::id thread) {
    std::lock_guard lk(mu_);
    if (!procedureOf(thread)) procedures_.emplace_back(thread);
}

// The entry is kept as Finished instead of being removed, because an empty list would read as
// Running in overallState.
void HeadlessDisplay::procedureEnded() {
    std::lock_guard lk(mu_);
    Procedure* p = procedureOf(std::this_thread::get_id());
    if (!p) return;
    p->state = State::Finished;
    p->waiting = nullptr;
    cv_.notify_all();
}

void HeadlessDisplay::procedureFailed(std::exception_ptr failure) {
    if (endsTheSession(failure)) return;
    std::lock_guard lk(mu_);
    failures_.push_back(std::move(failure));
}

// Hands out the oldest failure first, and each one once.
std::exception_ptr HeadlessDisplay::takeFailure() {
    std::lock_guard lk(mu_);
    if (failures_.empty()) return nullptr;
    std::exception_ptr first = failures_.front();
    failures_.erase(failures_.begin());
    return first;
}

Event HeadlessDisplay::nextEvent(Window& w) {
    std::unique_lock lk(mu_);
    Procedure& p = thisProcedure();
    for (;;) {
        throwIfAborted();
        // The queue is asked before the timer; otherwise a window whose timer fires on every call
        // would never get to its posted events.
        if (auto e = w.queue().tryPop()) {
            p.state = State::Running;
            p.waiting = nullptr;
            return *e;
        }
        // The timer event is returned without any wait, so the procedure never shows as Waiting
        // while this holds. settle goes on waiting until the window's timer is 0 or the procedure
        // stops elsewhere.
        if (options_.runTimers && w.timer() > 0) {
            p.state = State::Running;
            p.waiting = nullptr;
            Event timer;
            timer.code = Ev::Timer;
            return timer;
        }
        p.waiting = &w;
        p.state = State::Waiting;
        cv_.notify_all();
        // Waits without a condition, because a wake may be spurious or meant for another thread.
        // The loop then checks abort, queue and timer again and, finding nothing, goes back to
        // Waiting.
        cv_.wait(lk);
    }
}

HeadlessDisplay::Answer HeadlessDisplay::ask(Dialog d) {
    std::unique_lock lk(mu_);
    throwIfAborted();
    // Noted before the check below, so messages() also holds the boxes raised during closing down
    // that were never shown.
    if (d.kind == Dialog::Kind::Message) messages_.push_back(d.message);
    // After closeDown no dialog opens: the procedure gets the empty answer at once, with choice 0,
    // no path, no date and ok false.
    if (closingDown_) return Answer{};
    Procedure& p = thisProcedure();
    p.dialog = std::move(d);
    // A leftover answer would end the wait below immediately.
    p.answer.reset();
    p.dialogShown = ++dialogsShown_;
    p.state = State::Dialog;
    cv_.notify_all();
    cv_.wait(lk, [&] { return p.answer.has_value() || aborting_; });
    // When an answer and an abort have both arrived, the abort wins and the answer is dropped.
    throwIfAborted();
    Answer a = *p.answer;
    p.answer.reset();
    // From here on a pointer obtained from dialog() is no longer valid.
    p.dialog.reset();
    p.state = State::Running;
    return a;
}

// Like the other dialog methods, fills the one field that matches its kind, blocks in ask, and
// returns the one part of the Answer that concerns it. The choice comes back as the user's side
// gave it, without a check against the box's buttons.
int HeadlessDisplay::message(const MessageBox& box) {
    Dialog d;
    d.kind = Dialog::Kind::Message;
    d.message = box;
    return ask(std::move(d)).choice;
}

int HeadlessDisplay::popupMenu(const PopupMenu& menu) {
    Dialog d;
    d.kind = Dialog::Kind::Popup;
    d.popup = menu;
    return ask(std::move(d)).choice;
}

// Naming Display:: explicitly calls the base rule; a plain call would come back to this override
// without end. No lock is needed, as filesLike is not changed after construction.
std::optional<std::string> HeadlessDisplay::refusesFile(const std::filesystem::path& file, bool writing) const {
    return options_.filesLike ? options_.filesLike->refusesFile(file, writing) : Display::refusesFile(file, writing);
}

std::string HeadlessDisplay::fileShown(const std::filesystem::path& file) const {
    return options_.filesLike ? options_.filesLike->fileShown(file) : Display::fileShown(file);
}

std::optional<std::filesystem::path> HeadlessDisplay::broughtInAs(std::string_view shown) const {
    return options_.filesLike ? options_.filesLike->broughtInAs(shown) : Display::broughtInAs(shown);
}

std::optional<std::string> HeadlessDisplay::fileDialog(const FileDialog& f) {
    Dialog d;
    d.kind = Dialog::Kind::File;
    d.file = f;
    return ask(std::move(d)).path;
}

std::optional<std::string> HeadlessDisplay::folderDialog(const FolderDialog& f) {
    Dialog d;
    d.kind = Dialog::Kind::Folder;
    d.folder = f;
    return ask(std::move(d)).path;
}

std::optional<Date> HeadlessDisplay::calendar(const CalendarDialog& c) {
    Dialog d;
    d.kind = Dialog::Kind::Calendar;
    d.calendar = c;
    return ask(std::move(d)).date;
}

bool HeadlessDisplay::printerDialog(const PrinterDialog& p) {
    Dialog d;
    d.kind = Dialog::Kind::Printer;
    d.printer = p;
    return ask(std::move(d)).ok;
}

std::string HeadlessDisplay::clipboard() {
    std::lock_guard lk(mu_);
    // A refusal hides the text without erasing it, so it can be read again once the refusal is
    // lifted.
    return clipboardRefused_ ? std::string() : clipboard_;
}

bool HeadlessDisplay::setClipboard(std::string text) {
    std::lock_guard lk(mu_);
    if (clipboardRefused_) return false;
    clipboard_ = std::move(text);
    return true;
}

void HeadlessDisplay::refuseClipboard(bool refused) {
    std::lock_guard lk(mu_);
    clipboardRefused_ = refused;
}

void HeadlessDisplay::showHelp(const std::string& file, const std::string& topic) {
    std::lock_guard lk(mu_);
    help_.push_back({file, topic});
}

void HeadlessDisplay::beep() {
    std::lock_guard lk(mu_);
    ++beeps_;
}

bool HeadlessDisplay::offerFile(const OfferedFile& f) {
    std::lock_guard lk(mu_);
    offered_.push_back(f);
    return false;
}

std::vector<OfferedFile> HeadlessDisplay::offeredFiles() const {
    std::lock_guard lk(mu_);
    return offered_;
}

// ---- the user's side ----------------------------------------------------------------------------

HeadlessDisplay::State HeadlessDisplay::state() const {
    std::lock_guard lk(mu_);
    return overallState();
}

// May differ from state(): when the front window's procedure waits while another one works, this
// gives Waiting and state() gives Running. A front window whose thread has no live procedure
// counts as Finished.
HeadlessDisplay::State HeadlessDisplay::frontState() const {
    std::lock_guard lk(mu_);
    if (windows_.empty()) return overallState();
    const Procedure* p = frontProcedure();
    return p ? p->state : State::Finished;
}

void HeadlessDisplay::post(Event e) {
    std::lock_guard lk(mu_);
    Procedure* p = frontProcedure();
    if (!p || p->state != State::Waiting || !p->waiting)
        throw std::logic_error("the procedure does not wait for an event");
    p->waiting->queue().deliver(std::move(e));
    // Set here and not left to nextEvent: the thread may wake late, and a settle called in between
    // would still see Waiting and return before the event was handled.
    p->state = State::Running;
    cv_.notify_all();
}

// Goes through post, so it throws as post does when the front procedure does not wait.
void HeadlessDisplay::tick() {
    Event timer;
    timer.code = Ev::Timer;
    post(timer);
}

void HeadlessDisplay::setRunTimers(bool on) {
    std::lock_guard lk(mu_);
    options_.runTimers = on;
    // Notifying before the states change is harmless, as a woken thread cannot go on until mu_ is
    // released at the end of this method.
    cv_.notify_all();  // a waiting window with a timer runs on
    for (Procedure& p : procedures_)
        if (on && p.state == State::Waiting && p.waiting && p.waiting->timer() > 0) p.state = State::Running;
}

HeadlessDisplay::State HeadlessDisplay::settle() {
    std::unique_lock lk(mu_);
    if (!cv_.wait_for(lk, options_.timeout, [&] { return overallState() != State::Running; })) {
        // The text dates from the previous settle, since windows may be described only while their
        // procedures stand still.
        throw DisplayTimeout("the procedure did not settle within " + std::to_string(options_.timeout.count()) +
                             " ms (still working, or taking timer events endlessly); last seen:\n" + lastSeen_);
    }
    // describe takes mu_ itself, and locking a std::mutex twice on one thread is not allowed.
    lk.unlock();
    std::string seen = describe();
    lk.lock();
    lastSeen_ = std::move(seen);
    return overallState();
}

void HeadlessDisplay::answer(Answer a) {
    std::lock_guard lk(mu_);
    Procedure* p = newestDialog();
    // The dialog remains stored until its thread wakes, so the state is checked too: a second
    // answer straight after the first throws and does not overwrite it.
    if (!p || p->state != State::Dialog) throw std::logic_error("no dialog shows");
    p->answer = std::move(a);
    p->state = State::Running;
    cv_.notify_all();
}

const HeadlessDisplay::Dialog* HeadlessDisplay::dialog() const {
    std::lock_guard lk(mu_);
    const Procedure* p = newestDialog();
    // Points into the procedure's own entry, so it must not be used after the dialog has been
    // answered.
    return p ? &*p->dialog : nullptr;
}

Window* HeadlessDisplay::activeWindow() const {
    std::lock_guard lk(mu_);
    const Procedure* front = frontProcedure();
    if (front && front->waiting) return front->waiting;
    return windows_.empty() ? nullptr : windows_.back().window;
}

std::vector<Window*> HeadlessDisplay::windows() const {
    std::lock_guard lk(mu_);
    std::vector<Window*> open;
    for (const OpenWindow& o : windows_) open.push_back(o.window);
    return open;
}

void HeadlessDisplay::bringToFront(const Window& w) {
    std::lock_guard lk(mu_);
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const OpenWindow& o) { return o.window == &w; });
    if (it == windows_.end()) throw std::logic_error("the window \"" + w.title() + "\" is not open");
    const std::thread::id thread = it->thread;
    // Moves every window of that thread to the end and keeps both groups in order. With A1, B1, A2
    // open, bringing A1 forward gives B1, A1, A2, so A2 is in front and not A1.
    std::stable_partition(windows_.begin(), windows_.end(), [&](const OpenWindow& o) { return o.thread != thread; });
}

std::vector<MessageBox> HeadlessDisplay::messages() const {
    std::lock_guard lk(mu_);
    return messages_;
}

std::vector<HeadlessDisplay::HelpRequest> HeadlessDisplay::helpShown() const {
    std::lock_guard lk(mu_);
    return help_;
}

int HeadlessDisplay::beeps() const {
    std::lock_guard lk(mu_);
    return beeps_;
}

// The events are only queued; each window reads its CloseDown when its procedure next calls
// nextEvent for it.
void HeadlessDisplay::closeDown() {
    std::lock_guard lk(mu_);
    closingDown_ = true;
    for (const OpenWindow& o : windows_) postCloseDown(*o.window);
    for (Procedure& p : procedures_) {
        // The empty answer ends the wait in ask, which then returns as if the dialog had been
        // closed without a choice.
        if (p.state == State::Dialog) p.answer = Answer{};
        if (p.state != State::Finished) p.state = State::Running;
    }
    cv_.notify_all();
}

// The flag is never cleared. A procedure that is computing hears of it only at its next nextEvent
// or ask; one already blocked there is woken to throw.
void HeadlessDisplay::abort() {
    std::lock_guard lk(mu_);
    aborting_ = true;
    cv_.notify_all();
}

// With no procedure begun, the overall state is Running, so this waits out the whole limit.
bool HeadlessDisplay::waitStopHeard(std::chrono::milliseconds limit) {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, limit, [&] { return stopHeard_ || overallState() == State::Finished; });
}

// With no procedure begun there is nothing to wait for, and this returns true at once.
bool HeadlessDisplay::waitAllEnded(std::chrono::milliseconds limit) {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, limit, [&] {
        return std::all_of(procedures_.begin(), procedures_.end(),
                           [](const Procedure& p) { return p.state == State::Finished; });
    });
}

// ---- description ----------------------------------------------------------------------------------

std::string describeWindow(const Window& w) {
    std::ostringstream out;
    out << "window \"" << w.title() << "\"\n";
    for (const auto& c : w.controls()) {
        // A control without an equate is named by its number, such as #5 for id 5.
        out << "  " << (c->equate().empty() ? "#" + std::to_string(c->id()) : c->equate()) << " "
            << kindName(c->kind());
        if (!c->text().empty()) out << " \"" << c->text() << "\"";
        if (c->kind() == ControlKind::Check || c->kind() == ControlKind::Radio) out << (c->checked() ? " [x]" : " [ ]");
        if (!c->visible()) out << " hidden";
        if (!c->enabled()) out << " disabled";
        if (c->isReadOnly()) out << " read-only";
        if (w.focus() == c->id()) out << " focus";
        if (!c->status().empty()) out << " status \"" << c->status() << "\"";
        if (c->kind() == ControlKind::Sheet && c->tabHeadersHidden()) out << " tab-headers-hidden";
        if (c->kind() == ControlKind::List) {
            out << " rows=" << c->rowCount() << " selected=" << c->selectedRow();
            // Rows and columns count from 1, and at most 20 rows are written out: a list of 50
            // shows rows=50 followed by rows 1 to 20.
            for (int r = 1; r <= c->rowCount() && r <= 20; ++r) {
                out << "\n    " << r << ":";
                for (int col = 1; col <= static_cast<int>(c->listColumns().size()); ++col)
                    out << " | " << c->model()->cellText(r, col);
            }
        }
        out << "\n";
    }
    return out.str();
}

std::string HeadlessDisplay::describe() const {
    std::lock_guard lk(mu_);
    std::ostringstream out;
    switch (overallState()) {
        case State::Running: out << "running\n"; break;
        case State::Waiting: out << "waiting for an event\n"; break;
        case State::Dialog: out << "showing a dialog\n"; break;
        case State::Finished: out << "ended\n"; break;
    }
    // Windows are written from back to front, so the last one described is the one in front.
    for (const OpenWindow& o : windows_) out << describeWindow(*o.window);
    const Procedure* shown = newestDialog();
    const Dialog* dialog = shown ? &*shown->dialog : nullptr;
    if (dialog && dialog->kind == Dialog::Kind::Message) {
        const MessageBox& m = dialog->message;
        // Buttons follow the text in angle brackets, as in <Yes> <No>.
        out << "message \"" << m.title << "\": " << m.text << " [" << iconName(m.icon) << "]";
        for (const auto& b : m.buttons) out << " <" << b << ">";
        out << "\n";
    } else if (dialog && dialog->kind == Dialog::Kind::Popup) {
        out << "popup menu: " << dialog->popup.items << "\n";
    } else if (dialog) {
        out << "a dialog\n";
    }
    return out.str();
}

}  // namespace qrv
