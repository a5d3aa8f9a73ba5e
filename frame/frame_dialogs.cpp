/*
 * Runs two modal dialogs, a calculator and a spelling check, each as a window built on the spot
 * and driven by a local window manager. The managers hold references to the function's own locals,
 * so a button press changes the calculator or session directly and the window is then refreshed
 * from it. Setting a response ends a dialog. The calculator hands back a value, while the spelling
 * check answers only whether the session was finished.
 */
#include "frame/frame_dialogs.h"

#include <array>

#include "runtime/windows/calculator.h"
#include "runtime/windows/spell_checker.h"
#include "runtime/windows/window_manager.h"

namespace qrv {
namespace {

// A dialog's window manager: the frame's dialogs take no part in the procedure's request and
// response and get no frame of their own.
struct DialogManager : WindowManager {
    using WindowManager::WindowManager;
    // Only opens the window and leaves out the base class's own Init, so a dialog that needs more
    // must do it in its override and then call this one.
    int Init() override {
        Open();
        return Level::GoOn;
    }
};

// One key of the calculator: the control's name, its caption and the key it presses.
struct CalculatorButton {
    const char* equate;
    const char* text;
    Calculator::Key key;
};
using CK = Calculator::Key;
// The order is the layout, five keys to a row from the top left. TakeAccepted finds the pressed
// key by its equate, so the equates must differ from each other and from "?OK" and "?Cancel".
constexpr std::array<CalculatorButton, 20> kCalculatorButtons{{
    {"?7", "7", CK::D7},
    {"?8", "8", CK::D8},
    {"?9", "9", CK::D9},
    {"?Divide", "/", CK::Divide},
    {"?Clear", "C", CK::Clear},
    {"?4", "4", CK::D4},
    {"?5", "5", CK::D5},
    {"?6", "6", CK::D6},
    {"?Multiply", "*", CK::Multiply},
    {"?ClearEntry", "CE", CK::ClearEntry},
    {"?1", "1", CK::D1},
    {"?2", "2", CK::D2},
    {"?3", "3", CK::D3},
    {"?Subtract", "-", CK::Subtract},
    {"?Percent", "%", CK::Percent},
    {"?0", "0", CK::D0},
    {"?Point", ".", CK::Point},
    {"?Sign", "+/-", CK::Sign},
    {"?Add", "+", CK::Add},
    {"?Equals", "=", CK::Equals},
}};

}  // namespace

std::optional<CalculatorResult> runCalculatorDialog(std::string_view seed) {
    Calculator calculator(seed);
    Window w("Calculator", {0, 0, 130, 120});
    w.string("?Display", calculator.display(), {6, 6, 118, 12});
    for (size_t i = 0; i < kCalculatorButtons.size(); ++i) {
        // Index 7, the "6" key, falls in column 2 of row 1 and so stands at 54, 40. The fourth row
        // ends at 92, just above OK and Cancel at 100; a fifth would run into them.
        int column = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        w.button(kCalculatorButtons[i].equate, kCalculatorButtons[i].text, {6 + column * 24, 22 + row * 18, 22, 16});
    }
    w.button("?OK", "OK", {40, 100, 40, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {84, 100, 40, 14});

    struct M : DialogManager {
        M(Window& w, Calculator& c) : DialogManager(w), calculator(c) {}
        Calculator& calculator;
        // Stays empty unless OK is accepted with a valid value, so every other way out gives no
        // result.
        std::optional<CalculatorResult> result;
        int TakeAccepted() override {
            Window& w = window();
            const Control* c = w.control(w.field());
            if (!c) return Level::GoOn;
            for (const CalculatorButton& b : kCalculatorButtons)
                if (c->equate() == b.equate) calculator.press(b.key);
            if (c->equate() == "?OK") {
                // A calculator in error accepts nothing: the dialog still closes, with the result
                // left empty.
                if (std::optional<Decimal> v = calculator.accept()) result = CalculatorResult{*v, calculator.display()};
                SetResponse(RequestCompleted);
            }
            if (c->equate() == "?Cancel") SetResponse(RequestCancelled);
            // Runs after every accepted control, so the display follows each key press.
            w["?Display"].setText(calculator.display());
            return Level::GoOn;
        }
    } m(w, calculator);
    m.Run();
    return m.result;
}

bool runSpellingDialog(SpellCheckSession& session) {
    // A session with nothing left to ask shows no window. show() needs a current word, so this
    // test must come first.
    if (session.complete()) return true;
    // The entry edits this string and the list reads the model below, while the manager refers to
    // both. They are declared ahead of the window so that they outlive it.
    std::string changeTo;
    TextListModel suggestions;
    Window w("Spelling", {0, 0, 220, 140});
    w.prompt("?NotInDictionary:Prompt", "Not in Dictionary:", {6, 6, 70, 10});
    w.string("?NotInDictionary", "", {80, 6, 130, 10});
    w.prompt("?ChangeTo:Prompt", "Change &To:", {6, 20, 70, 10});
    w.entry("?ChangeTo", {80, 20, 130, 10}, changeTo);
    w.list("?Suggestions", {6, 34, 140, 96}).columns({{"Suggestions", 140}}).rows(&suggestions);
    w.button("?Ignore", "&Ignore", {160, 34, 54, 14});
    w.button("?IgnoreAll", "I&gnore All", {160, 50, 54, 14});
    w.button("?Add", "&Add", {160, 66, 54, 14});
    w.button("?Change", "&Change", {160, 82, 54, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {160, 116, 54, 14});

    struct M : DialogManager {
        M(Window& w, SpellCheckSession& s, std::string& changeTo, TextListModel& suggestions)
            : DialogManager(w), session(s), changeTo(changeTo), suggestions(suggestions) {}
        SpellCheckSession& session;
        std::string& changeTo;
        TextListModel& suggestions;

        // Loads the session's current word into the window; call it only while the session is
        // incomplete. With the suggestions "their" and "there", "?ChangeTo" gets "their" and row 1
        // is highlighted. With none, it gets the word itself and no row is selected.
        void show() {
            const auto& m = *session.current();
            window()["?NotInDictionary"].setText(m.word.word);
            suggestions.clear();
            for (const std::string& s : m.suggestions) suggestions.add({s});
            changeTo = m.suggestions.empty() ? m.word.word : m.suggestions.front();
            window()["?Suggestions"].selectRow(m.suggestions.empty() ? 0 : 1);
            window().select("?ChangeTo");
        }
        // The first word is loaded before the base Init opens the window.
        int Init() override {
            show();
            return DialogManager::Init();
        }
        int TakeNewSelection() override {
            Window& w = window();
            // Row 0 means that no suggestion is highlighted, and what stands in "?ChangeTo" is
            // then kept.
            if (w.field() == w.id("?Suggestions") && w["?Suggestions"].selectedRow() > 0)
                changeTo = suggestions.cellText(w["?Suggestions"].selectedRow(), 1);
            return Level::GoOn;
        }
        int TakeAccepted() override {
            Window& w = window();
            // Without a control the name is empty, matches no button and falls through to the last
            // else. Accepting the entry or the list ends there too, so only the buttons move the
            // session on.
            std::string_view equate = w.control(w.field()) ? std::string_view(w.control(w.field())->equate()) : "";
            if (equate == "?Cancel") {
                SetResponse(RequestCancelled);
                return Level::GoOn;
            }
            if (equate == "?Ignore") session.ignore();
            else if (equate == "?IgnoreAll") session.ignoreAll();
            else if (equate == "?Add") session.addToDictionary();
            else if (equate == "?Change") session.replace(changeTo);
            else return Level::GoOn;
            // Completeness is tested after each step and before show(), which would otherwise have
            // no current word to load.
            if (session.complete()) SetResponse(RequestCompleted);
            else show();
            return Level::GoOn;
        }
    } m(w, session, changeTo, suggestions);
    // Any ending other than completion answers false; replacements already made stay in the
    // session.
    return m.Run() == RequestCompleted;
}

}  // namespace qrv
