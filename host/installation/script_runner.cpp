/*
 * Plays a parsed script of user acts against one procedure at a time and writes a transcript of
 * what happened. runUserScript hands each act to a ScriptRun, which echoes it, carries it out
 * through the UI driver and then reports what is new: previewed reports, message boxes, an open
 * file or folder dialog, and the procedure's end. The first exception stops the run, and finish
 * ends whatever is still going. While a ScriptRun lives, its own sink receives the report
 * previews; the one set before it comes back on destruction.
 */
#include "host/installation/script_runner.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "runtime/files/user_file_name.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/ui_driver.h"
#include "runtime/windows/window_request.h"
#include "host/installation/menu_entry_start.h"
#include "host/installation/main_menu.h"
#include "host/installation/screen_text.h"
#include "host/installation/sign_in_failures.h"
#include "host/installation/transcript_preview.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// An act the script asked for that the user could not do, or a procedure that failed.
struct ActRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string responseText(int response) {
    switch (response) {
        case RequestCompleted: return "1 (completed)";
        case RequestCancelled: return "2 (cancelled)";
        default: return std::to_string(response);
    }
}

// The text lines are joined with " / " to keep a box on one transcript line: title Post, lines A
// and B and a button OK give `message "Post": A / B [OK]`, followed by the icon's name when there
// is one.
std::string messageLine(const MessageBox& box) {
    std::string line = "message";
    if (!box.title.empty()) line += " \"" + box.title + "\"";
    line += ": ";
    std::vector<std::string> lines = box.lines();
    for (size_t i = 0; i < lines.size(); ++i) line += (i ? " / " : "") + lines[i];
    for (const std::string& b : box.buttons) line += " [" + withoutAccessKey(b) + "]";
    if (box.icon != Icon::None) line += " (" + std::string(iconName(box.icon)) + " icon)";
    return line;
}

std::string actLine(const ScriptAct& a) {
    std::string line = "[" + std::to_string(a.line) + "] " + std::string(actWord(a.kind));
    if (!a.target.empty()) line += " " + a.target;
    switch (a.kind) {
        case ActKind::Pick:
        case ActKind::DoubleClick:
        case ActKind::Header:
            line += " " + std::to_string(a.number);
            if (a.keys) line += a.keys == Key::Shift ? " shift" : " ctrl";
            break;
        case ActKind::Check: line += a.number ? " on" : " off"; break;
        // An empty text still shows here, as ""; the default case leaves it out.
        case ActKind::Type:
        case ActKind::Edit:
        case ActKind::Choose:
        case ActKind::Tab:
        case ActKind::Answer:
        case ActKind::File: line += " \"" + a.text + "\""; break;
        default:
            if (!a.text.empty()) line += " " + a.text;
    }
    return line;
}

// The menu entry of a menu key that asks something before its procedure starts ("PRINTGLTRANSSC/FILE",
// "VIEWFINANCIALPLACEMENT"); nullptr when none.
const MenuEntry* entryAskingFirst(const std::string& key) {
    // The pointer returned goes into the table itself and start's closure keeps it, so the table
    // has to outlive the procedure.
    for (const MenuEntry& e : mainMenuTable())
        if (menuEntryAsksFirst(e) && menuKey(e) == key && ProcedureRegistry::instance().contains(e.procedure))
            return &e;
    return nullptr;
}

// The files of a `file` act, one a line as a dialog that takes several answers them. A name that
// does not start at the root lies inside the installation, as the browser's dialog takes it.
std::string filesOf(const std::string& text, const FileDialog& dialog) {
    // With "a.txt | b.txt" the bar is found at 5, so the first name is characters 0 to 4 and the
    // next search starts at 8, past the three-character separator. When no further bar is found,
    // the rest is the last name; a text without a bar takes one pass.
    std::string out;
    size_t from = 0;
    for (size_t bar = text.find(" | ");; bar = text.find(" | ", from)) {
        const std::string named = text.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        out += (out.empty() ? "" : "\n") + dialogAnswerFile(dialog, named);
        if (bar == std::string::npos) break;
        from = bar + 3;
    }
    return out;
}

class ScriptRun {
public:
    ScriptRun(std::ostream& out, const ScriptRunOptions& options)
        : out_(out),
          options_(options),
          shows_(previewSink()),
          preview_(std::make_shared<TranscriptPreviewSink>(shows_)) {
        setPreviewSink(preview_);
    }
    ~ScriptRun() { setPreviewSink(shows_); }
    // A copy's destructor would put the earlier preview sink back while this run still needs its
    // own.
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    void act(const ScriptAct& a) {
        out_ << actLine(a) << "\n";
        if (a.kind == ActKind::Start) return start(a);
        if (a.kind == ActKind::Show) return show();
        UiDriver& ui = running();
        // Counted before the act, so that reportMessages writes only the boxes this act brought
        // up.
        size_t messagesBefore = ui.messages().size();
        switch (a.kind) {
            case ActKind::Press: ui.press(a.target); break;
            case ActKind::Type: ui.type(a.target, a.text); break;
            case ActKind::Edit: ui.edit(a.target, a.text); break;
            case ActKind::Check: ui.check(a.target, a.number != 0); break;
            case ActKind::Choose: ui.choose(a.target, a.text); break;
            case ActKind::Tab: ui.chooseTab(a.target, a.text); break;
            case ActKind::Focus: ui.focus(a.target); break;
            case ActKind::Pick:
                // Ctrl with a click on a row reaches the list as the browser sends it: a Ctrl+click on it.
                if (a.keys == Key::Ctrl) ui.click(a.target, Key::Ctrl + Key::MouseLeft);
                else if (a.keys == Key::Shift) ui.clickCell(a.target, a.number, 0, Key::Shift + Key::MouseLeft);
                else ui.pick(a.target, a.number);
                break;
            case ActKind::Header: ui.clickHeader(a.target, a.number, a.keys + Key::MouseLeft); break;
            case ActKind::File: ui.answerFile(filesOf(a.text, ui.dialog().file)); break;
            case ActKind::Cancel: ui.cancelDialog(); break;
            case ActKind::DoubleClick: ui.doubleClick(a.target, a.number); break;
            case ActKind::Key:
                if (a.target.empty()) ui.key(keyCode(a.text));
                else ui.key(a.target, keyCode(a.text));
                break;
            case ActKind::Answer: ui.answer(a.text); break;
            case ActKind::Dismiss: ui.dismiss(); break;
            case ActKind::Close: ui.closeWindow(); break;
            case ActKind::Wait:
                // Nothing is sent to the driver here: the act passes when the procedure has ended,
                // and otherwise fails with a description of what is on the screen.
                if (!ui.finished()) throw ActRefused("the procedure waits for the user:\n" + ui.describe());
                break;
            default: break;
        }
        reportMessages(messagesBefore);
        reportEnd();
    }

    // At the end of the script, or when it stops: a procedure still running is ended as the
    // program's end ends it, so its windows close as they do then (a form gives back what it
    // reserved). False when it failed while ending.
    bool finish() {
        bool ended = true;
        if (driver_ && !driver_->finished()) {
            out_ << procedure_ << " was still running; it is ended\n";
            const size_t messagesBefore = driver_->messages().size();
            // A failure is caught here because runUserScript also calls finish from its own
            // exception handler, and because the messages must still be reported before the driver
            // is dropped.
            try {
                driver_->closeDown();
            } catch (const std::exception& e) {
                out_ << procedure_ << " failed while ending: " << e.what() << "\n";
                ended = false;
            }
            reportMessages(messagesBefore);
        }
        driver_.reset();
        return ended;
    }

private:
    void start(const ScriptAct& a) {
        if (driver_ && !driver_->finished())
            throw ActRefused(procedure_ + " is still running: close it or wait for it first");
        // The ended driver must go first: emplace evaluates its argument before it destroys the
        // old value, so the new procedure would otherwise start while the old driver still exists.
        driver_.reset();
        std::function<void()> run;
        if (const MenuEntry* e = entryAskingFirst(a.target)) {
            // This runs inside the driver, like the procedure itself, so the script can answer
            // what the entry asks. When menuEntryPrepared returns false the procedure is not
            // called and the run simply ends.
            run = [e] {
                if (menuEntryPrepared(*e)) ProcedureRegistry::instance().call(e->procedure);
            };
        } else if (ProcedureRegistry::instance().contains(a.target)) {
            run = [name = a.target] { ProcedureRegistry::instance().call(name); };
        } else {
            throw ActRefused("there is no procedure " + a.target);
        }
        procedure_ = a.target;
        endReported_ = false;
        UiDriver::Options o;
        o.request = requestNamed(a.text);
        o.timeout = options_.timeout;
        driver_.emplace(UiDriver::start(
            [run = std::move(run)] {
                tellWhatTheSignInLeft();
                run();
            },
            o));
        reportMessages(0);
        reportEnd();
    }

    void show() {
        if (!driver_ || driver_->finished()) out_ << "(no window is open)\n";
        else out_ << screenText(*driver_);
    }

    // Requires only that a procedure was started; one that has already ended passes too, which is
    // what lets a wait act succeed after the end.
    UiDriver& running() {
        if (!driver_) throw ActRefused("no procedure was started");
        return *driver_;
    }

    // The reports previewed and the message boxes that appeared since `before`; the one that
    // shows now is the last.
    void reportMessages(size_t before) {
        for (const std::string& line : preview_->takeLines()) out_ << line << "\n";
        std::vector<MessageBox> shown = driver_->messages();
        // With 2 boxes before the act and 4 now, indexes 2 and 3 are written; start passes 0
        // because its driver is new.
        for (size_t i = before; i < shown.size(); ++i) out_ << messageLine(shown[i]) << "\n";
        if (driver_->display().state() != HeadlessDisplay::State::Dialog) return;
        const HeadlessDisplay::Dialog& d = driver_->dialog();
        if (d.kind == HeadlessDisplay::Dialog::Kind::File || d.kind == HeadlessDisplay::Dialog::Kind::Folder)
            out_ << fileDialogText(d) << "\n";
    }

    void reportEnd() {
        // Called after each act that reaches the driver, so the flag keeps the end from being
        // written again by a later wait; start clears it for the next procedure.
        if (!driver_->finished() || endReported_) return;
        endReported_ = true;
        out_ << procedure_ << " ended: response " << responseText(driver_->response()) << "\n";
    }

    std::ostream& out_;
    ScriptRunOptions options_;
    // Must stay declared before preview_: members are initialised in declaration order, and
    // preview_ is built from this one.
    std::shared_ptr<PreviewSink> shows_;
    std::shared_ptr<TranscriptPreviewSink> preview_;
    std::optional<UiDriver> driver_;
    std::string procedure_;
    bool endReported_ = false;
};

}  // namespace

std::vector<ScriptAct> readUserScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the script " + file.string());
    // One byte more than the limit is asked for, so that an oversized file shows itself without
    // being read whole: 1048576 bytes are accepted, while 1048577 fill the buffer and are refused.
    // A shorter file is cut to the count really read.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) throw std::runtime_error("the script " + file.string() + " is larger than 1 MB");
    return parseUserScript(text);
}

int runUserScript(const std::vector<ScriptAct>& acts, std::ostream& transcript, const ScriptRunOptions& options) {
    ScriptRun run(transcript, options);
    for (const ScriptAct& a : acts) {
        try {
            run.act(a);
        } catch (const std::exception& e) {
            // ActRefused, the driver's refusals (what the user would see follows the reason), a
            // time-out, or an exception that ended the procedure.
            transcript << "line " << a.line << ": " << e.what() << "\n";
            // The result is not needed, since the run has already failed; the call is for closing
            // the procedure and reporting its last messages.
            run.finish();
            return 1;
        }
    }
    return run.finish() ? 0 : 1;
}

}  // namespace qrv
