#pragma once
// Events a window takes, the key codes they carry, and the levels its event operations answer.
//
// A key code is the virtual-key code of the key, plus 256 with Shift, 512 with Ctrl and 1024 with
// Alt held: Ctrl+' is 512 + 222 = 734, Ctrl+H is 512 + 72 = 584, Ctrl with the left mouse button 513.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qrv {

// Levels answered by the event operations of a window manager and its components (the same
// numbers as the file layer's Level::Benign and Level::Notify).
namespace Level {
constexpr int GoOn = 0;  // carry on with the event
constexpr int DealtWith = 5;  // the event is dealt with: stop its processing
}  // namespace Level

namespace Ev {
// Field events (the event names a control).
constexpr int Accepted = 0x01;  // a control's value was entered, a button pressed, a list row chosen
constexpr int NewSelection = 0x02;  // a list's highlight moved or a row was clicked, a drop list's choice changed
constexpr int Rejected = 0x03;  // typed text that the control's picture does not take
constexpr int Drag = 0x04;  // a drag left this control
constexpr int Drop = 0x05;  // something was dropped on this control
constexpr int MouseIn = 0x06;
constexpr int MouseOut = 0x07;
constexpr int TabChanging = 0x08;  // a sheet is about to show another tab
constexpr int HeaderPressed = 0x09;  // a list's column header was clicked (column in Event::column)
// An edit of a list's cell in place was left without being completed (Esc, or the focus moved
// elsewhere): the editing entry has hidden and its variable keeps its value.
constexpr int EditAbandoned = 0x0A;
constexpr int Selected = 0x101;  // a control got the focus
// Window events (the event names no control), or key events of a control.
constexpr int CloseWindow = 0x201;
constexpr int CloseDown = 0x202;  // the program is ending
constexpr int OpenWindow = 0x203;  // the window has opened (515)
constexpr int AlertKey = 0x206;  // an alerted key was pressed (Event::key); on a control or the window
constexpr int PreAlertKey = 0x207;  // before the alerted key's own action; answering DealtWith suppresses it
constexpr int Sized = 0x208;  // the window took a new size (Event::width, Event::height)
constexpr int Moved = 0x209;
constexpr int Timer = 0x20B;
constexpr int FilesDropped = 0x20C;  // files from outside were dropped on the window (Event::files)
constexpr int Completed = 0x220;  // a form's record was saved
// A key typed or a mouse button pressed, not yet turned into alert events or the key's own action;
// the window does that and never hands this event to the window manager.
constexpr int KeyPress = 0x3FF;
// Private events of a procedure start here.
constexpr int User = 0x400;
}  // namespace Ev

namespace Key {
constexpr int Shift = 256, Ctrl = 512, Alt = 1024;  // add to a key
constexpr int MouseLeft = 1, MouseRight = 2, MouseCenter = 4;
constexpr int MouseLeft2 = 7;  // double click with the left button
constexpr int Backspace = 8, Tab = 9, Enter = 13, ShiftKey = 16, Esc = 27, Space = 32;
constexpr int PgUp = 33, PgDn = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Insert = 45, Delete = 46;
constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121,
              F11 = 122, F12 = 123;
constexpr int Quote = 222;  // the ' key
constexpr int letter(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }  // 'H' -> 72
constexpr int ShiftTab = Shift + Tab;  // 265
constexpr int ShiftEnter = Shift + Enter;  // 269
constexpr int ShiftAlone = Shift + ShiftKey;  // 272
constexpr int CtrlQuote = Ctrl + Quote;  // 734, the history key
constexpr int CtrlH = Ctrl + 'H';  // 584
constexpr bool isMouse(int key) { return (key & 0xFF) >= 1 && (key & 0xFF) <= 7 && (key & 0xFF) != 3; }
}  // namespace Key

struct Event {
    int code = 0;
    int control = 0;  // the control's number; 0 for a window event
    int key = 0;  // key code of key events, of an accept made by a key or a double click, and of a
        // list's new selection made by a key or a click (MouseLeft, with Shift when held)
    int row = 0;  // list row (1-based) of a new selection, a drag, a drop or a mouse button pressed on the
        // list (0: beside its rows); a sheet's tab (1-based)
    int column = 0;  // list column (1-based) of a header click, or of a row clicked with the mouse (key
        // MouseLeft); 0 for a row chosen by a key or clicked in no column in particular
    int x = -1, y = -1;  // mouse position in dialog units, where the act has one
    int width = 0, height = 0;  // the size a Sized event asks for, and once taken the size it got
    // What a user typed or chose: put into the control (and its variable) on the window's thread
    // just before the event is handed to the procedure.
    std::optional<std::string> input;
    std::vector<std::string> files;  // the paths of the files dropped (FilesDropped), one each
    // The text the user had selected in the control when pressing a key or mouse button on it
    // (Control::select's start and end), put into the control before the key acts.
    std::optional<std::pair<int, int>> selection;

    bool isFieldEvent() const { return control != 0; }
};

}  // namespace qrv
