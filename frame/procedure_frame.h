#pragma once
// The frame of every window procedure of the module: what each window gets without code of its
// own, made by the window manager's Init once this file's factory is installed (it installs itself
// when the module's code is loaded):
//
//   - the procedure's name (WindowManager::ProcedureName) on the error manager in force from the
//     window's Init, withdrawn when it closes (a caller's window then runs without a name);
//   - placement at STARTX, STARTY (at MAXHEIGHT when OPENMAX is 1), kept on the desktop when it
//     opens, and the user's window font from the AnyFont_* settings unless AnyFont_Disable is set;
//   - the help topic for F1 (HELPNAME; the procedure's name until it sets its page);
//   - F7: the spelling check of the focused text field in the "Spelling" dialog, ending with "The
//     spelling check is complete."; on any other control it checks nothing;
//   - the calculator key (kCalculatorKey): the "Calculator" dialog over the focused field; its
//     result goes into the field, and into the thread's GCALCReturnField (blank when it gave none).
//
// A procedure asks for the rest in its Init, after the window manager's Init:
//
//     qrv::ProcedureFrame& frame = *qrv::ProcedureFrame::of(*this);
//     frame.useNavigation({window().id("?OK")});          // Enter and arrows move between fields
//     frame.useEditMenu();                                 // right click: Copy / Cut / Paste
//     frame.useLetterCase(window().id("?GLF:Description"), "GLF:Description");   // Ctrl+click menu
//     frame.rememberEntries(window().id("?GLF:Description"), "GLF:Description");
//     frame.setHelpTopic("html/GL_Fiscal.htm#fiscal_periods");

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/key_navigator.h"
#include "runtime/windows/help_topic.h"
#include "runtime/windows/window_frame.h"

namespace qrv {

class Control;
class SpellChecker;
class Window;

class ProcedureFrame : public WindowFrame {
public:
    // The calculator's hot key on every window.
    static constexpr int kCalculatorKey = Key::F12;
    // Alert slots of the window that the frame takes.
    static constexpr int kSpellSlot = 255, kEditMenuSlot = 254, kCalculatorSlot = 253;
    static constexpr int kLetterCaseKey = Key::Ctrl + Key::MouseLeft;  // 513
    static constexpr int kHelpOptions = 123;

    explicit ProcedureFrame(WindowManager& manager);
    ~ProcedureFrame() override;

    // The frame of a window manager; nullptr before its Init, or when it has another frame.
    static ProcedureFrame* of(const WindowManager& manager);

    // ---- what a procedure asks for ----
    void useNavigation(std::initializer_list<int> excludedControls = {});
    KeyNavigator& navigator() { return navigator_; }
    bool navigationOn() const { return navigationOn_; }
    void useEditMenu();
    // The field's letter case menu on Ctrl+left click; the stored choice applies at once.
    void useLetterCase(int control, std::string fieldName);
    // Values typed into the field are remembered when the window completes and offered by its
    // Down key (a popup of the earlier entries) while the field has the focus.
    void rememberEntries(int control, std::string fieldName);
    void setHelpTopic(std::string_view topic);
    const HtmlHelp& help() const { return help_; }

    // ---- the frame's own operations ----
    void spellCheck();  // F7
    void showCalculator();  // the calculator key
    void letterCaseMenu(int control);  // Ctrl+left click on a field with the menu

    // ---- WindowFrame ----
    void Init() override;
    int TakeEvent() override;
    int TakeWindowEvent(int level) override;
    int TakeFieldEvent() override;
    void Kill() override;

private:
    void placeWindow();
    void applyFont();
    void keepOnDesktop();
    void applyStoredLetterCase(Control& c, const std::string& fieldName);
    void rememberAll();
    void offerEntries(int control);
    SpellChecker* checker();

    WindowManager& manager_;
    Window& window_;
    KeyNavigator navigator_;
    bool navigationOn_ = false;
    bool editMenu_ = false;
    HtmlHelp help_;
    std::map<int, std::string> letterCaseFields_;  // control -> field name
    std::map<int, std::string> remembered_;  // control -> field name
    std::unique_ptr<SpellChecker> checker_;
    bool namedProcedure_ = false;
};

}  // namespace qrv
