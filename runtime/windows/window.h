#pragma once
// A window: its controls (built from the procedure's control table), its properties, and its event
// queue. The thread that runs the window takes its events with next() and reports with finish()
// how far each was dealt with; the window itself carries out what the runtime does by default (a
// key's own action, focus moves, a choice in a list, the close of the window).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/event_alerts.h"
#include "runtime/windows/event_queue.h"

namespace qrv {

class Display;

// The sizes a resizable window may take, in dialog units; a most of 0 sets no bound.
struct SizeLimits {
    int minWidth = 0, minHeight = 0;
    int maxWidth = 0, maxHeight = 0;
};

class Window {
public:
    explicit Window(std::string title, Rect at = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // ---- control table, in window order (the order is the tab order) ----
    Control& add(ControlKind kind, std::string equate, std::string text, Rect at);
    Control& prompt(std::string equate, std::string text, Rect at);
    Control& string(std::string equate, std::string text, Rect at);
    Control& entry(std::string equate, Rect at, Binding variable, std::string picture = {});
    Control& text(std::string equate, Rect at, Binding variable);  // a text box (multi-line)
    Control& button(std::string equate, std::string text, Rect at);
    Control& check(std::string equate, std::string text, Rect at, Binding variable);
    Control& option(std::string equate, std::string text, Rect at, Binding variable);
    Control& radio(const Control& option, std::string equate, std::string text, Rect at, std::string stored);
    Control& spin(std::string equate, Rect at, Binding variable, std::string picture = {});
    Control& dropList(std::string equate, Rect at, Binding variable);
    Control& combo(std::string equate, Rect at, Binding variable);
    Control& dropCombo(std::string equate, Rect at, Binding variable);
    Control& list(std::string equate, Rect at);
    Control& sheet(std::string equate, Rect at);
    Control& tab(const Control& sheet, std::string equate, std::string text);
    Control& group(std::string equate, std::string text, Rect at);
    Control& box(std::string equate, Rect at);
    Control& panel(std::string equate, Rect at);
    Control& progress(std::string equate, Rect at);
    Control& image(std::string equate, std::string file, Rect at);
    Control& region(std::string equate, Rect at);
    Control& line(std::string equate, Rect at);
    Control& menuItem(std::string equate, std::string text);
    Control& toolButton(std::string equate, std::string text, Rect at);

    // ---- controls ----
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* find(std::string_view equate) const;  // equates compare regardless of letter case
    Control& operator[](std::string_view equate) const;  // throws std::out_of_range when absent
    Control* control(int id) const;  // by number; nullptr when out of range
    // The name a user knows a field by: the prompt right before it, or one on its row; else its
    // equate's last part ("?GLTB:Description" -> "Description").
    std::string fieldName(const Control& field) const;
    int id(std::string_view equate) const { return (*this)[equate].id(); }
    int firstControl() const { return controls_.empty() ? 0 : 1; }
    int lastControl() const { return static_cast<int>(controls_.size()); }
    const Control* defaultButton() const;

    // ---- properties ----
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    Rect at() const { return at_; }
    void moveTo(Rect r) { at_ = r; }
    // A resizable window takes a size its user asks for (a Sized event) within its limits; a fixed
    // window drops such events, and so does any window when the size would not change. Making a
    // window resizable brings its present size within the limits.
    bool resizable() const { return resizable_; }
    const SizeLimits& sizeLimits() const { return limits_; }
    void setResizable(SizeLimits limits);
    const Font& font() const { return font_; }
    void setFont(Font f) { font_ = std::move(f); }
    const std::string& helpFile() const { return helpFile_; }
    const std::string& helpTopic() const { return helpTopic_; }
    void setHelp(std::string file, std::string topic) {
        helpFile_ = std::move(file);
        helpTopic_ = std::move(topic);
    }
    int timer() const { return timer_; }  // hundredths of a second; 0 = no timer
    void setTimer(int hundredths) { timer_ = hundredths; }
    bool busy() const { return busy_; }  // the busy cursor
    void setBusy(bool on) { busy_ = on; }
    // Files from outside may be dropped on the window (a FilesDropped event brings their paths).
    bool takesFiles() const { return takesFiles_; }
    void takeFiles(bool on = true) { takesFiles_ = on; }

    // ---- focus and keys ----
    int focus() const { return focus_; }
    Control* focused() const { return control(focus_); }
    // The control that had the focus before the Selected event being taken moved it (0: the focus
    // the window gives itself as it opens).
    int focusBefore() const { return focusBefore_; }
    void select(int control);  // moves the focus there (a Selected event follows)
    void select(std::string_view equate) { select(id(equate)); }
    void selectFirst() { moveFocus(+1, focus_); }  // the first control that can take the focus
    // Where Tab (direction +1) or Shift+Tab (-1) takes the focus from `from` (0: from outside the
    // controls): the next control in tab order that takes it. An option's radios are one stop, its
    // chosen radio (the first one, when none is chosen or the chosen one cannot take the focus), and
    // Tab from one of them leaves the option; the arrow keys move among them. 0: none takes it.
    int nextTabStop(int from, int direction) const;
    void alert(int key, int slot = 0) { alerts_.add(key, slot); }  // an alert key of the window
    void clearAlert(int slot) { alerts_.clear(slot); }
    void clearAlerts() { alerts_.clearAll(); }
    bool alerted(int key) const { return alerts_.has(key); }
    void pressKey(int key);  // as if typed: into the window's keyboard buffer
    int mouseX() const { return mouseX_; }
    int mouseY() const { return mouseY_; }
    void beep() const;

    // ---- events ----
    void post(int code, int control = 0);
    void post(Event e);
    const Event& event() const { return current_; }
    int eventCode() const { return current_.code; }
    int field() const { return current_.control; }
    int keyCode() const { return current_.key; }
    EventQueue& queue() { return queue_; }
    // The window manager hands the procedure events of its own making (a second accept pass).
    void setEvent(Event e) { current_ = std::move(e); }
    int selectCount() const { return selects_; }  // how often the focus was moved by code

    // The next event for the window manager. Keys become alert events or their own action here, a
    // user's input is put into its control first; what the window deals with itself never leaves.
    Event next();
    // The window manager's level for the event next() gave: after a pre-alert it carries on with
    // the key's own action (unless dealt with) and the alert; after a close it closes the window.
    void finish(int level);

    // ---- lifecycle ----
    void open();  // shows the window on the thread's display; an OpenWindow event follows
    void close();  // takes it off the display
    bool isOpen() const { return display_ != nullptr; }
    bool closed() const { return closed_; }  // a close was taken: the event loop ends
    void displayAll();  // every control shows its variable
    void updateAll();  // every editing control's text goes into its variable
    void refresh();  // tells the display the window changed

private:
    bool prepare(Event& e);
    bool prepareKey(Event& e);
    void keyAction(int key, int target);
    void moveFocus(int direction, int from);  // to the next tab stop after `from`
    const Control* radioTabStop(int option) const;
    void chooseNextRadio(const Control& radio, int direction);
    void showTab(Control& sheet, int position);
    void moveListSelection(Control& list, int key);
    void applyField(Event& e);
    Event abandonCellEdit(Control& editor);
    void noteMouseRow(const Event& e);
    bool takeSize(Event& e);

    std::string title_;
    Rect at_;
    bool resizable_ = false;
    SizeLimits limits_;
    Font font_;
    std::string helpFile_, helpTopic_;
    int timer_ = 0;
    bool busy_ = false;
    bool takesFiles_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    AlertKeys alerts_;
    int focus_ = 0;
    int focusBefore_ = 0;
    int mouseX_ = -1, mouseY_ = -1;
    EventQueue queue_;
    Event current_;
    Display* display_ = nullptr;
    bool closed_ = false;
    int selects_ = 0;
    int selectsAtTake_ = 0;  // selects_ when the current event was handed out
};

}  // namespace qrv
