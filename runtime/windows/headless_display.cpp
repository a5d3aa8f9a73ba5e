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
}  // namespace

void HeadlessDisplay::openWindow(Window& w) {
    std::lock_guard lk(mu_);
    windows_.push_back(&w);
    if (closingDown_) postCloseDown(w);
}

void HeadlessDisplay::closeWindow(Window& w) {
    std::lock_guard lk(mu_);
    windows_.erase(std::remove(windows_.begin(), windows_.end(), &w), windows_.end());
    if (waiting_ == &w) waiting_ = nullptr;
}

std::string HeadlessDisplay::WindowShown::text(std::string_view equate) const {
    for (const auto& [name, shown] : controls)
        if (name == equate) return shown;
    return {};
}

void HeadlessDisplay::windowChanged(Window& w) {
    if (!options_.recordShown) return;
    WindowShown now{w.title(), {}};
    for (const auto& c : w.controls()) {
        if (c->equate().empty() || !c->visible()) continue;
        if (c->kind() == ControlKind::Progress) now.controls.emplace_back(c->equate(), std::to_string(c->progress()));
        else if (!c->text().empty()) now.controls.emplace_back(c->equate(), c->text());
    }
    std::lock_guard lk(mu_);
    if (shown_.empty() || !(shown_.back() == now)) shown_.push_back(std::move(now));
}

std::vector<HeadlessDisplay::WindowShown> HeadlessDisplay::shownOverTime() const {
    std::lock_guard lk(mu_);
    return shown_;
}

void HeadlessDisplay::throwIfAborted() {
    if (!aborting_) return;
    stopHeard_ = true;
    cv_.notify_all();
    throw SessionAborted();
}

Event HeadlessDisplay::nextEvent(Window& w) {
    std::unique_lock lk(mu_);
    for (;;) {
        throwIfAborted();
        if (auto e = w.queue().tryPop()) {
            state_ = State::Running;
            waiting_ = nullptr;
            return *e;
        }
        if (options_.runTimers && w.timer() > 0) {
            state_ = State::Running;
            waiting_ = nullptr;
            Event timer;
            timer.code = Ev::Timer;
            return timer;
        }
        waiting_ = &w;
        state_ = State::Waiting;
        cv_.notify_all();
        cv_.wait(lk);
    }
}

HeadlessDisplay::Answer HeadlessDisplay::ask(Dialog d) {
    std::unique_lock lk(mu_);
    throwIfAborted();
    if (d.kind == Dialog::Kind::Message) messages_.push_back(d.message);
    if (closingDown_) return Answer{};
    dialog_ = std::move(d);
    answer_.reset();
    state_ = State::Dialog;
    cv_.notify_all();
    cv_.wait(lk, [&] { return answer_.has_value() || aborting_; });
    throwIfAborted();
    Answer a = *answer_;
    answer_.reset();
    dialog_.reset();
    state_ = State::Running;
    return a;
}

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
    return state_;
}

void HeadlessDisplay::post(Event e) {
    std::lock_guard lk(mu_);
    if (state_ != State::Waiting || !waiting_) throw std::logic_error("the procedure does not wait for an event");
    waiting_->queue().deliver(std::move(e));
    state_ = State::Running;
    cv_.notify_all();
}

void HeadlessDisplay::tick() {
    Event timer;
    timer.code = Ev::Timer;
    post(timer);
}

void HeadlessDisplay::setRunTimers(bool on) {
    std::lock_guard lk(mu_);
    options_.runTimers = on;
    cv_.notify_all();  // a waiting window with a timer runs on
    if (on && state_ == State::Waiting && waiting_ && waiting_->timer() > 0) state_ = State::Running;
}

HeadlessDisplay::State HeadlessDisplay::settle() {
    std::unique_lock lk(mu_);
    if (!cv_.wait_for(lk, options_.timeout, [&] { return state_ != State::Running; })) {
        throw DisplayTimeout("the procedure did not settle within " + std::to_string(options_.timeout.count()) +
                             " ms (still working, or taking timer events endlessly); last seen:\n" + lastSeen_);
    }
    lk.unlock();
    std::string seen = describe();
    lk.lock();
    lastSeen_ = std::move(seen);
    return state_;
}

void HeadlessDisplay::answer(Answer a) {
    std::lock_guard lk(mu_);
    if (state_ != State::Dialog || !dialog_) throw std::logic_error("no dialog shows");
    answer_ = std::move(a);
    state_ = State::Running;
    cv_.notify_all();
}

const HeadlessDisplay::Dialog* HeadlessDisplay::dialog() const {
    std::lock_guard lk(mu_);
    return dialog_ ? &*dialog_ : nullptr;
}

Window* HeadlessDisplay::activeWindow() const {
    std::lock_guard lk(mu_);
    if (waiting_) return waiting_;
    return windows_.empty() ? nullptr : windows_.back();
}

std::vector<Window*> HeadlessDisplay::windows() const {
    std::lock_guard lk(mu_);
    return windows_;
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

void HeadlessDisplay::finished() {
    std::lock_guard lk(mu_);
    state_ = State::Finished;
    waiting_ = nullptr;
    cv_.notify_all();
}

void HeadlessDisplay::closeDown() {
    std::lock_guard lk(mu_);
    closingDown_ = true;
    for (Window* w : windows_) postCloseDown(*w);
    if (state_ == State::Dialog) answer_ = Answer{};
    if (state_ != State::Finished) state_ = State::Running;
    cv_.notify_all();
}

void HeadlessDisplay::abort() {
    std::lock_guard lk(mu_);
    aborting_ = true;
    cv_.notify_all();
}

bool HeadlessDisplay::waitStopHeard(std::chrono::milliseconds limit) {
    std::unique_lock lk(mu_);
    return cv_.wait_for(lk, limit, [&] { return stopHeard_ || state_ == State::Finished; });
}

// ---- description ----------------------------------------------------------------------------------

std::string describeWindow(const Window& w) {
    std::ostringstream out;
    out << "window \"" << w.title() << "\"\n";
    for (const auto& c : w.controls()) {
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
    switch (state_) {
        case State::Running: out << "running\n"; break;
        case State::Waiting: out << "waiting for an event\n"; break;
        case State::Dialog: out << "showing a dialog\n"; break;
        case State::Finished: out << "ended\n"; break;
    }
    for (const Window* w : windows_) out << describeWindow(*w);
    if (dialog_ && dialog_->kind == Dialog::Kind::Message) {
        const MessageBox& m = dialog_->message;
        out << "message \"" << m.title << "\": " << m.text << " [" << iconName(m.icon) << "]";
        for (const auto& b : m.buttons) out << " <" << b << ">";
        out << "\n";
    } else if (dialog_ && dialog_->kind == Dialog::Kind::Popup) {
        out << "popup menu: " << dialog_->popup.items << "\n";
    } else if (dialog_) {
        out << "a dialog\n";
    }
    return out.str();
}

}  // namespace qrv
