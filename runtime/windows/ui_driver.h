#pragma once
// Drives a window procedure as a user would, through the headless display (tests, and the host's
// script runner). The procedure runs on a thread of its own; each act waits until the procedure
// has settled (waits for its next event, shows a dialog, or has ended), so a test reads as a
// script:
//
//     auto ui = qrv::UiDriver::start(UpdateGLFiscal, qrv::ChangeRecord);
//     ui.type("?GLF:Description", "January");
//     ui.press("?OK");
//     EXPECT_EQ(ui.message().text, "The ending date must be equal to or later than the beginning date.");
//     ui.answer("&OK");
//
// Each act follows the rules the web display follows (runtime/windows/user_act.h), so a test does only what a
// user in the browser can do. An act that a user could not do (a hidden or disabled control, a
// message box in the way, a procedure that has ended) throws std::logic_error with what the user
// would see; a procedure that
// does not settle within the time-out throws qrv::DisplayTimeout; an exception that escapes the
// procedure is thrown again by the act during which it ended. What goes wrong after the last act
// (a procedure that does not end, or ended with an exception nobody saw) goes to the problem
// reporter: standard error, or what setProblemReporter installs (tests make it a test failure).
//
// A procedure the driven one starts on a thread of its own (the display hears of it) shows its
// windows on the same display: each act waits until every procedure thread has settled, and the acts
// go to the window in front, whichever procedure it belongs to; bringToFront reaches another's. Its
// failure is thrown by the act during which it ended, and the driver ends it with the driven one.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/headless_display.h"
#include "runtime/windows/user_act.h"
#include "runtime/windows/window_request.h"

namespace qrv {

class UiDriver {
public:
    struct Options {
        int32_t request = NoRequest;  // the procedure's GLOBALREQUEST
        // How long an act may take to settle before the driver calls it stuck: long enough for a
        // password's deliberately slow hashing in a sanitizer build on a busy machine.
        std::chrono::milliseconds timeout{120000};
        bool runTimers = true;
        const Display* filesLike = nullptr;  // HeadlessDisplay::Options::filesLike
        bool recordShown = false;  // HeadlessDisplay::Options::recordShown
    };

    static UiDriver start(std::function<void()> procedure, Options options);
    static UiDriver start(std::function<void()> procedure, int32_t request = NoRequest) {
        Options o;
        o.request = request;
        return start(std::move(procedure), o);
    }
    UiDriver(UiDriver&&) noexcept;
    UiDriver& operator=(UiDriver&&) = delete;
    ~UiDriver();  // a procedure still running is ended; one still at work is waited for

    using ProblemReporter = std::function<void(const std::string&)>;
    static void setProblemReporter(ProblemReporter reporter);  // an empty one: standard error

    // ---- acts on the window on top ----
    UiDriver& press(std::string_view equate);  // button, check box, radio
    UiDriver& type(std::string_view equate, std::string_view text);  // focus, text, accept
    // Types into a field that acts as it is typed (Control::immediate) one character after the other,
    // without leaving it: the text replaces what the field held (selected as it takes the focus).
    UiDriver& edit(std::string_view equate, std::string_view text);
    UiDriver& check(std::string_view equate, bool on = true);
    UiDriver& choose(std::string_view equate, std::string_view item);  // drop list item, option's radio
    UiDriver& focus(std::string_view equate);  // tab into the control
    // To the focused control; on a message box Enter presses its default button and Esc closes it.
    UiDriver& key(int key);
    UiDriver& key(std::string_view equate, int key);  // focuses the control first
    UiDriver& click(std::string_view equate, int key = Key::MouseLeft);  // mouse on a control
    UiDriver& rightClick(std::string_view equate);  // the window's right mouse button over the control
    UiDriver& rightClickRow(std::string_view list, int row);  // on a list's row; the highlight stays
    UiDriver& selectText(std::string_view equate, int start, int end);  // the text selection of a control
    UiDriver& pick(std::string_view list, int row);  // click a row
    // Clicks a row in one of its columns (0: in none in particular); `key` Shift + MouseLeft holds Shift.
    UiDriver& clickCell(std::string_view list, int row, int column, int key = Key::MouseLeft);
    UiDriver& doubleClick(std::string_view list, int row);
    UiDriver& clickHeader(std::string_view list, int column, int key = Key::MouseLeft);
    UiDriver& chooseTab(std::string_view tab);  // bring a sheet's tab to the front
    UiDriver& chooseTab(std::string_view sheet, std::string_view caption);  // the same, by what the tab says
    // Drags a row of one list onto a row of another (or the same) list; the source's drag id must
    // be among the target's drop ids, as a user could not drop it otherwise.
    UiDriver& dragAndDrop(std::string_view from, int fromRow, std::string_view to, int toRow);
    UiDriver& closeWindow();  // the window's close box
    // Clicks on another open window (by its title): its procedure's windows come in front.
    UiDriver& bringToFront(std::string_view title);
    UiDriver& dropFiles(std::vector<std::string> paths);  // files from outside dropped on the window
    // Drags the window's border to the size (dialog units); a fixed window cannot be resized.
    UiDriver& resize(int width, int height);
    // Ends the procedure as the program's end does (HeadlessDisplay::closeDown); one that still
    // waits for the user afterwards is ended by the destructor.
    UiDriver& closeDown();
    UiDriver& tick(int times = 1);  // fire the window's timer
    UiDriver& post(Event e);  // anything else

    // ---- dialogs ----
    bool showsMessage() const;
    const MessageBox& message() const;  // the message box that shows
    UiDriver& answer(std::string_view button);  // by its text, with or without "&", any letter case
    UiDriver& answer(int position);  // 1-based
    UiDriver& dismiss();  // closes the box without a button (Esc)
    bool showsPopup() const;
    std::vector<std::string> popupItems() const;  // the items a user can see (separators as "-")
    std::vector<std::string> popupIcons() const;  // their icons, blank for none
    UiDriver& choosePopup(std::string_view item);
    UiDriver& dismissPopup();
    const HeadlessDisplay::Dialog& dialog() const;  // any dialog that shows
    UiDriver& answerFile(std::string path);  // file or folder dialog
    UiDriver& answerDate(Date date);  // calendar
    UiDriver& answerPrinter(bool ok);
    UiDriver& cancelDialog();
    std::vector<MessageBox> messages() const;  // every message shown so far

    // ---- what a user sees ----
    Window& window() const;  // the window on top
    std::vector<std::string> windowTitles() const;
    std::string title() const { return window().title(); }
    const Control& control(std::string_view equate) const;
    std::string text(std::string_view equate) const { return control(equate).text(); }
    bool visible(std::string_view equate) const { return control(equate).visible(); }
    bool enabled(std::string_view equate) const { return control(equate).enabled(); }
    bool checked(std::string_view equate) const { return control(equate).checked(); }
    int rowCount(std::string_view list) const { return control(list).rowCount(); }
    int selectedRow(std::string_view list) const { return control(list).selectedRow(); }
    std::string cell(std::string_view list, int row, int column) const;
    std::vector<std::string> row(std::string_view list, int row) const;
    std::string focusedEquate() const;
    std::vector<HeadlessDisplay::HelpRequest> helpShown() const { return display().helpShown(); }
    // What the windows showed as the procedure ran (Options::recordShown).
    std::vector<HeadlessDisplay::WindowShown> shownOverTime() const { return display().shownOverTime(); }
    HeadlessDisplay& display() const;
    std::string describe() const;

    // ---- the procedure ----
    bool finished() const;  // the procedure the driver started (not those it started) has ended
    int response() const;  // the thread's GLOBALRESPONSE when the procedure ended

private:
    struct Session;
    explicit UiDriver(std::shared_ptr<Session> s) : s_(std::move(s)) {}
    void settle();
    void requireWaiting() const;
    Control& usable(std::string_view equate) const;  // visible and enabled on the window on top
    int idOf(std::string_view equate) const;  // a control of the window on top
    UiDriver& act(const UserAct& a);  // by the rules a user in the browser meets
    void postTo(Event e);
    UiDriver& chooseRow(std::string_view list, int row, int column, int key);
    UiDriver& showTab(const Control& sheet, const Control& tab);
    void answerDialog(HeadlessDisplay::Dialog::Kind kind, HeadlessDisplay::Answer a);
    [[noreturn]] void fail(const std::string& what) const;

    std::shared_ptr<Session> s_;
};

}  // namespace qrv
