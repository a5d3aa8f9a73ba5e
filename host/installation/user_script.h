#pragma once
// Scripts of user acts: what a user does in the ledger's windows, one act a line, for the host's
// script runner (host/installation/script_runner.h).
//
//     # the fiscal periods list, shown as a user sees it
//     start BROWSEGLFISCAL
//     show
//     press ?Change
//     type ?GLF:Description January 2025
//     press ?OK
//     answer &Yes
//     close
//     wait
//
// A line is an act word and its arguments, separated by blanks; blank lines and lines starting
// with "#" are skipped. A text argument (of type, choose, tab, answer) is the rest of the line after
// the blanks that follow the equate; put it in double quotes to keep leading or trailing blanks
// or to type nothing ("" inside quotes stands for one quote).
//
//     start NAME [insert|change|delete|select|view]   start an exported procedure (the request),
//                                   or a menu entry that asks first (PRINTGLTRANSSC/FILE asks for
//                                   the report file, VIEWFINANCIALPLACEMENT for the account)
//     press EQUATE                  press a button, check box or radio button
//     type EQUATE TEXT              type into an entry field and accept it
//     edit EQUATE TEXT              type into a field that acts as it is typed, one character after
//                                   the other, without leaving it (the text replaces what it held)
//     check EQUATE on|off           set a check box
//     choose EQUATE TEXT            choose an item of a drop list or an option
//     tab SHEET CAPTION             bring the sheet's tab with that caption to the front
//     focus EQUATE                  tab into a control
//     pick LIST ROW [shift|ctrl]    click a list row (1 is the first), with Shift or Ctrl held
//     dblclick LIST ROW             double-click a list row
//     header LIST COLUMN [shift]    click a list's column heading (1 is the first), with Shift held
//     key [EQUATE] KEY              press a key, on the focused control or on EQUATE
//                                   (Enter, Esc, Tab, Insert, Delete, F1..F12, Up, Down, Left,
//                                   Right, PgUp, PgDn, Home, End, Space, Backspace, Quote, a
//                                   letter or digit; Ctrl+, Alt+, Shift+ before the name)
//     answer BUTTON                 answer the message box by its button ("&Yes" or "Yes")
//     dismiss                       close the message box without a button
//     file PATH                     answer the file dialog with the file PATH (one a line of a
//                                   dialog that takes several: separate them with " | ")
//     cancel                        close the file dialog (or any other) without a choice
//     close                         the window's close box
//     show                          write what the user sees: the windows, their controls, list
//                                   rows and the message box
//     wait                          wait until the procedure has ended

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

enum class ActKind {
    Start,
    Press,
    Type,
    Edit,
    Check,
    Choose,
    Tab,
    Focus,
    Pick,
    DoubleClick,
    Key,
    Answer,
    Dismiss,
    Header,
    File,
    Cancel,
    Close,
    Show,
    Wait
};

struct ScriptAct {
    int line = 0;  // 1-based line of the script
    ActKind kind = ActKind::Show;
    std::string target;  // procedure name, equate or list
    std::string text;  // typed text, item, tab caption, button, key name, or the request of start
    int number = 0;  // the row of pick and dblclick, the column of header; 1/0 for check on/off
    int keys = 0;  // Shift or Ctrl held (the key codes' modifiers) with pick and header

    friend bool operator==(const ScriptAct&, const ScriptAct&) = default;
};

// A script that cannot be read: the message names the line.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// The acts of a script in order. ScriptError at the first line that is not an act.
std::vector<ScriptAct> parseUserScript(std::string_view script);

// The request codes that `start` accepts by name ("insert" -> 1 ...); -1 for an unknown name, 0
// for none.
int requestNamed(std::string_view name);

// The key code of a key name (letter case ignored): the key's virtual-key code plus 256 for Shift+,
// 512 for Ctrl+ and 1024 for Alt+; a single letter or digit stands for its key. -1 for a name that
// is no key.
int keyCode(std::string_view name);

// The name of an act as written in a script ("dblclick" ...).
std::string_view actWord(ActKind kind);

}  // namespace qrv
