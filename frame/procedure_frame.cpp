/*
 * Gives each window procedure its common behaviour through hooks that the window manager runs.
 * Init places the window, sets its font, alerts the keys and starts help; TakeEvent and
 * TakeWindowEvent turn those keys into dialogs and menus; Kill saves entries and undoes what Init
 * set up. The use... calls and rememberEntries switch on the optional parts, two of them by
 * filling maps from control number to field name, which TakeEvent consults before acting on a key.
 * Placement, font and dictionary settings are read from the suite's globals, so these must be set
 * before the window starts.
 */
#include "frame/procedure_frame.h"

#include <filesystem>

#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "frame/edit_popup_menu.h"
#include "frame/frame_dialogs.h"
#include "frame/module_globals.h"
#include "runtime/windows/display.h"
#include "runtime/windows/error_manager.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/spell_checker.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/easy_auto_entry.h"
#include "suite/services/letter_case.h"

namespace qrv {
namespace {
constexpr int kEntriesKey = Key::Alt + Key::Down;  // offers a remembered field's earlier entries

std::unique_ptr<WindowFrame> makeProcedureFrame(WindowManager& manager) {
    return std::make_unique<ProcedureFrame>(manager);
}
// Every window manager of the program gets the frame once this code is loaded.
const bool frameInstalled = (setWindowFrameFactory(&makeProcedureFrame), true);

// An unbound control passes on its kind alone; a bound one must also hold a string, so a number
// shown in an Entry is not checked.
bool checksSpelling(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Entry:
        case ControlKind::Text:
        case ControlKind::RichText:
        case ControlKind::Combo:
        case ControlKind::DropCombo: break;
        default: return false;
    }
    return (!c.binding().bound() || c.binding().type() == FieldType::String) && !c.isReadOnly() && c.visible() &&
           c.enabled();
}

// Both marks are cleared first: going from Capitals to Capitalized would otherwise leave the two
// set together.
void applyLetterCase(Control& c, LetterCase lc) {
    c.upper(false).capitalise(false);
    if (lc == LetterCase::Capitals) c.upper();
    if (lc == LetterCase::Capitalized) c.capitalise();
}

// GETCASE gets "000" before the field name to read the code in force; letterCaseMenu puts the
// chosen code in the same place to store it.
LetterCase currentLetterCase(const Control& c, const std::string& fieldName) {
    return effectiveLetterCase(letterCaseFromCode(GETCASE("000" + fieldName)), c.isUpper(), c.isCapitalised());
}

// Puts "|" between items, so "Copy" and "Cut" give "Copy|Cut". An item containing "|" would split
// in two and shift the numbers of those after it; offerEntries replaces such marks beforehand.
std::string joinItems(const auto& items) {
    std::string menu;
    for (const auto& item : items) menu += (menu.empty() ? "" : "|") + std::string(item);
    return menu;
}
}  // namespace

// Only references to the manager and its window are kept, so both must outlive the frame.
ProcedureFrame::ProcedureFrame(WindowManager& manager)
    : manager_(manager), window_(manager.window()), navigator_(manager.window()) {
    (void)frameInstalled;
}

// Defined here because the header only declares SpellChecker, and the unique_ptr needs the
// complete type to delete it.
ProcedureFrame::~ProcedureFrame() = default;

ProcedureFrame* ProcedureFrame::of(const WindowManager& manager) {
    return dynamic_cast<ProcedureFrame*>(manager.frame());
}

// ---- what a procedure asks for ------------------------------------------------------------------

void ProcedureFrame::useNavigation(std::initializer_list<int> excludedControls) {
    // Exclusions reach the navigator before SetupControls runs. The flag comes last, and without
    // it TakeEvent passes the navigator by.
    for (int control : excludedControls) navigator_.ExcludeControl(control);
    navigator_.SetupControls(false);
    navigationOn_ = true;
}

void ProcedureFrame::useEditMenu() {
    // The flag is tested together with the key in TakeWindowEvent; a right click alerted for
    // another purpose opens no menu here.
    editMenu_ = true;
    window_.alert(Key::MouseRight, kEditMenuSlot);
}

void ProcedureFrame::useLetterCase(int control, std::string fieldName) {
    Control* c = window_.control(control);
    // An unknown control is not registered. A second call for the same control replaces its field
    // name.
    if (!c) return;
    applyLetterCase(*c, currentLetterCase(*c, fieldName));
    c->alert(kLetterCaseKey);
    letterCaseFields_[control] = std::move(fieldName);
}

void ProcedureFrame::rememberEntries(int control, std::string fieldName) {
    Control* c = window_.control(control);
    if (!c) return;
    c->alert(kEntriesKey);
    remembered_[control] = std::move(fieldName);
}

void ProcedureFrame::setHelpTopic(std::string_view topic) {
    help_.SetTopic(topic);
    window_.setHelp(help_.helpName(), help_.topic());
}

// ---- WindowFrame --------------------------------------------------------------------------------

void ProcedureFrame::Init() {
    // A window without a name leaves the error manager alone, and namedProcedure_ makes Kill
    // withdraw only a name set here.
    if (!manager_.ProcedureName.empty()) {
        errorManagerInForce().setProcedureName(manager_.ProcedureName);
        namedProcedure_ = true;
    }
    placeWindow();
    applyFont();
    window_.alert(Key::F7, kSpellSlot);
    window_.alert(kCalculatorKey, kCalculatorSlot);
    // help_ must be started before setHelpTopic, which hands its help name to the window. A topic
    // the window already has is kept.
    help_.Init(clip(HELPNAME.get().str()), kHelpOptions);
    if (window_.helpTopic().empty()) setHelpTopic(manager_.ProcedureName);
}

void ProcedureFrame::Kill() {
    // Any response but completed leaves the remembered entries as they were.
    if (manager_.Response == RequestCompleted) rememberAll();
    help_.Kill();
    navigator_.Kill();
    navigationOn_ = false;
    checker_.reset();
    if (namedProcedure_) errorManagerInForce().setProcedureName();  // withdrawn: no name until another sets one
    namedProcedure_ = false;
}

int ProcedureFrame::TakeEvent() {
    // The navigator sees the event first, and what it takes goes no further. The two field keys
    // count only on registered controls; elsewhere they fall through to GoOn.
    if (navigationOn_ && navigator_.TakeEvent()) return Level::DealtWith;
    const Event& e = window_.event();
    if (e.code == Ev::AlertKey && e.key == kLetterCaseKey && letterCaseFields_.count(e.control)) {
        letterCaseMenu(e.control);
        return Level::DealtWith;
    }
    if (e.code == Ev::AlertKey && e.key == kEntriesKey && remembered_.count(e.control)) {
        offerEntries(e.control);
        return Level::DealtWith;
    }
    return Level::GoOn;
}

int ProcedureFrame::TakeWindowEvent(int level) {
    const Event& e = window_.event();
    // placeWindow takes STARTX and STARTY unchecked, so the position is corrected here, when the
    // window opens.
    if (e.code == Ev::OpenWindow) keepOnDesktop();
    if (e.code != Ev::AlertKey || e.isFieldEvent()) return level;
    // A negative answer from the menu lets the event go on with the caller's level. F7 and the
    // calculator key do their work and also return that level.
    if (e.key == Key::MouseRight && editMenu_ && EditPopupMenu(window_, "") >= 0) return Level::DealtWith;
    if (e.key == Key::F7) spellCheck();
    if (e.key == kCalculatorKey) showCalculator();
    return level;
}

int ProcedureFrame::TakeFieldEvent() { return Level::GoOn; }

// ---- placement and font -------------------------------------------------------------------------

void ProcedureFrame::placeWindow() {
    Rect at = window_.at();
    at.x = STARTX.load();
    at.y = STARTY.load();
    // With MAXHEIGHT at 0 the window keeps its own height; the width is not changed in either
    // case.
    if (OPENMAX.load() == 1 && MAXHEIGHT.load() > 0) at.h = MAXHEIGHT.load();
    window_.moveTo(at);
}

// The window lies wholly on the desktop: it never starts left of or above it.
void ProcedureFrame::keepOnDesktop() {
    Rect at = window_.at();
    if (at.x < 0) at.x = 0;
    if (at.y < 0) at.y = 0;
    window_.moveTo(at);
}

void ProcedureFrame::applyFont() {
    if (AnyFont_Disable.load()) return;
    std::string name = clip(AnyFont_FontName.get().str());
    // Without a font name the size, colour, style and charset settings are not applied either.
    if (name.empty()) return;
    window_.setFont({name, AnyFont_FontSize.load(), AnyFont_FontColor.load(), AnyFont_FontStyle.load(),
                     AnyFont_FontCharset.load()});
}

// ---- spelling -----------------------------------------------------------------------------------

SpellChecker* ProcedureFrame::checker() {
    // Built at the first check and kept until Kill. After a failure checker_ stays empty, so the
    // next F7 tries again.
    if (checker_) return checker_.get();
    std::string language = clip(qrvgl::spellLanguage());
    if (language.empty()) language = std::string(SpellChecker::kDefaultLanguage);
    std::vector<std::filesystem::path> folders;
    if (std::string control = clip(CONTROLPATH.get().str()); !control.empty())
        folders.push_back(std::filesystem::path(control) / "MSpell");
    folders.emplace_back(SpellChecker::kSystemDictionaryFolder);
    try {
        std::optional<std::filesystem::path> folder = findDictionaryFolder(folders, language);
        // Thrown as the checker's own error type so that the handler below reports a missing
        // dictionary like any other SpellCheckerError.
        if (!folder) throw SpellCheckerError("The dictionary for " + language + " was not found.");
        checker_ = std::make_unique<SpellChecker>(*folder, language);
    } catch (const SpellCheckerError& e) {
        message(e.what(), "J-Spell Error", Icon::Exclamation);
        return nullptr;
    }
    return checker_.get();
}

void ProcedureFrame::spellCheck() {
    Control* focused = window_.focused();
    if (!focused || !checksSpelling(*focused)) return;  // the focused control holds no text to check
    SpellChecker* sc = checker();
    if (!sc) return;
    // The field is updated before its text is read, since the session works on its own text and
    // the result replaces the field's contents.
    focused->update();
    SpellCheckSession session(*sc, focused->text());
    const bool goOn = runSpellingDialog(session);
    // Corrections made before the dialog was broken off are kept; only the closing message is
    // skipped then.
    if (session.changed()) focused->change(session.text());
    if (!goOn) return;
    message(SpellCheckSession::kCompleteMessage, SpellCheckSession::kCompleteTitle, Icon::Information);
}

// ---- calculator ---------------------------------------------------------------------------------

void ProcedureFrame::showCalculator() {
    constexpr long kResultChars = 26;
    Control* c = window_.focused();
    if (!c || !c->edits() || c->isReadOnly()) return;
    c->update();
    const std::optional<CalculatorResult> result = runCalculatorDialog(c->text());
    // No result and a blank one both become an empty string, which leaves the field alone but
    // still clears GCALCReturnField.
    const std::string text = result ? clip(sub(result->text, 1, kResultChars)) : std::string();
    if (!text.empty()) c->change(text);
    GCALCReturnField = text;
}

// ---- letter case --------------------------------------------------------------------------------

void ProcedureFrame::letterCaseMenu(int control) {
    Control* c = window_.control(control);
    auto field = letterCaseFields_.find(control);
    if (!c || field == letterCaseFields_.end()) return;
    LetterCase current = currentLetterCase(*c, field->second);
    std::optional<LetterCase> chosen = letterCaseFromMenuChoice(popup(joinItems(letterCaseMenuItems(current))));
    if (!chosen) return;
    applyLetterCase(*c, *chosen);
    // Stored only when the choice differs from the case in force, though it is applied to the
    // control either way.
    if (*chosen != current) GETCASE(std::string(letterCaseCode(*chosen)) + field->second);
}

// ---- remembered entries -------------------------------------------------------------------------

void ProcedureFrame::rememberAll() {
    EasyAutoEntry* kit = qrvgl::moduleAutoEntry();
    if (!kit) return;
    // The key is the procedure name with "?" and the field name. offerEntries must build the same
    // key, or it would not find what is saved here.
    for (const auto& [control, field] : remembered_)
        if (const Control* c = window_.control(control))
            kit->Remember(manager_.ProcedureName, "?" + field, clip(c->text()));
}

void ProcedureFrame::offerEntries(int control) {
    EasyAutoEntry* kit = qrvgl::moduleAutoEntry();
    Control* c = window_.control(control);
    if (!kit || !c || c->isReadOnly()) return;
    c->update();
    std::vector<std::string> entries =
        kit->Entries(manager_.ProcedureName, "?" + remembered_[control], clip(c->text()));
    if (entries.empty()) return;
    std::vector<std::string> items;
    for (const std::string& entry : entries) {
        // For example, "A&B|C" is shown as "A&&B C".
        std::string item;  // the menu's marks taken literally
        for (char ch : entry)
            item += (ch == '|' || ch == '~' || ch == '&') ? std::string(ch == '&' ? "&&" : " ") : std::string(1, ch);
        items.push_back(item);
    }
    int chosen = popup(joinItems(items));
    // The popup counts from 1, so choice 2 is entries[1]. The field gets the entry itself, not the
    // altered menu text.
    if (chosen >= 1 && chosen <= static_cast<int>(entries.size())) c->change(entries[chosen - 1]);
}

}  // namespace qrv
