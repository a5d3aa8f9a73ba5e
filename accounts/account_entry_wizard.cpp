/*
 * Steps an account form through its tabs and remembers whether the user wants that mode. build()
 * makes the controls hidden, open() reads the stored switch, and apply() sets the whole form for
 * one mode or the other. From then on step_ holds the current step, and next() and back() search
 * from it for the nearest tab that is not hidden. close() stores the switch again.
 */
#include "accounts/account_entry_wizard.h"

#include <charconv>
#include <string>

#include "suite/services/session_globals.h"
#include "runtime/windows/control.h"
#include "runtime/files/ini_file.h"
#include "runtime/values/text.h"
#include "runtime/windows/window.h"
#include "suite/services/program_settings.h"

namespace qrv {
namespace {

constexpr std::string_view kWizardEntry = "GLAccountEntryWizard";
constexpr size_t kTitleChars = 50;

constexpr const char* kBack = "?WizardBack";
constexpr const char* kNext = "?WizardNext";
constexpr const char* kTitle = "?WizardTitle";
constexpr const char* kTitlePanel = "?WizardPanel";
constexpr const char* kMarker = "?GLM:AccountNumber:Required";
constexpr const char* kLegend = "?RequiredLegend";
constexpr const char* kWizardBox = "?Wizard";

// The entry's number as the set-up file holds it: leading digits after an optional sign; text
// that is no number counts as 0.
long settingNumber(std::string_view text) {
    const std::string trimmed = clip(leftJustify(std::string(text)));
    long n = 0;
    const char* first = trimmed.data();
    // from_chars takes a minus sign but no plus, so a plus is stepped over. "+5x" gives 5; "yes"
    // leaves n at 0.
    if (!trimmed.empty() && trimmed[0] == '+') ++first;
    std::from_chars(first, trimmed.data() + trimmed.size(), n);
    return n;
}

}  // namespace

std::filesystem::path accountEntryWizardSettingsFile() {
    const std::string folder = clip(INIPATH.get().str());
    if (folder.empty()) return {};
    return joinWindowsPath(folder, "\\QRSetup.ini");
}

bool accountEntryWizardSetting() {
    const std::filesystem::path file = accountEntryWizardSettingsFile();
    if (file.empty()) return false;
    return settingNumber(IniFile(file).read(kProgramSettingsSection, kWizardEntry, "0")) != 0;
}

void storeAccountEntryWizardSetting(bool on) {
    const std::filesystem::path file = accountEntryWizardSettingsFile();
    if (!file.empty()) IniFile(file).write(kProgramSettingsSection, kWizardEntry, on ? "1" : "0");
}

void AccountEntryWizard::buildTitle(Window& w) {
    Control& panel = w.panel(kTitlePanel, {}).hide();
    w.string(kTitle, "", {}).in(panel).hide();
}

void AccountEntryWizard::build() {
    Window& w = window_;
    // The controls start hidden, except the box; apply() shows them when the wizard is on.
    w.string(kMarker, "*", {}).in(w["?General"]).beside(w["?GLM:AccountNumber"]).hide();
    w.check(kWizardBox, "Wizard", {}, flag_);
    w.string(kLegend, "* Required Entry", {}).hide();
    w.button(kBack, "< &Back", {}).hide();
    w.button(kNext, "&Next >>", {}).hide();
}

void AccountEntryWizard::open() {
    flag_ = accountEntryWizardSetting() ? 1 : 0;
    window_[kWizardBox].display();
    // Lets close() store the switch; a form that never opened must not overwrite it with the
    // initial 0.
    opened_ = true;
    apply();
}

bool AccountEntryWizard::takeAccepted(int field) {
    Window& w = window_;
    if (field == w.id(kWizardBox)) {
        apply();
        w.displayAll();
        w.refresh();
        return false;
    }
    if (field == w.id(kNext)) {
        next();
        return true;
    }
    if (field == w.id(kBack)) {
        back();
        return true;
    }
    return false;
}

// Setting the step to 2 makes back() try step 1 next, whichever step the user was on, and set the
// buttons as an ordinary Back does.
void AccountEntryWizard::backToAccount() {
    if (!on()) return;
    step_ = 2;
    back();
}

// Starting from step 1, next() tries the statement step first and goes through showStep(), so the
// statement callback runs as well.
void AccountEntryWizard::onToStatement() {
    if (!on()) return;
    step_ = 1;
    next();
}

void AccountEntryWizard::close() {
    if (!opened_) return;
    // Cleared before the write, so a second close() does nothing.
    opened_ = false;
    storeAccountEntryWizardSetting(on());
}

void AccountEntryWizard::apply() {
    Window& w = window_;
    const bool wizard = on();
    w["?Sheet"].showTab(w.id(kStepTabs[firstShownStep() - 1]));
    w["?Sheet"].hideTabHeaders(wizard);  // the steps are reached by Back and Next alone
    // The "Wizard" box is not in this list: it has to stay visible to switch the mode back on.
    for (const char* c : {kTitle, kTitlePanel, kBack, kNext, kMarker, kLegend}) w[c].hide(!wizard);
    w["?OK"].setText(wizard ? "&Finish" : "&OK");
    // Finish waits until next() reaches the last step; with the wizard off, OK is available at
    // once.
    w["?OK"].disable(wizard);
    w[kBack].disable(wizard);
    w[kNext].enable();
    w[kTitle].setText(wizard ? std::string(w[kStepTabs[0]].text()).substr(0, kTitleChars) : "");
    // Set before the call below, because next() searches from step_ + 1. With steps 1 and 2 hidden
    // it lands on step 3 and enables Back, which is then disabled again as no shown step lies
    // before it.
    step_ = 1;
    if (wizard && !stepShown(1)) {  // the user may not see the account step: start on the first one shown
        next();
        w[kBack].disable();
    }
}

int AccountEntryWizard::firstShownStep() const {
    for (int step = 1; step <= kSteps; ++step)
        if (stepShown(step)) return step;
    // With all tabs hidden the answer is still a valid step, so apply() can index kStepTabs with
    // it.
    return 1;
}

bool AccountEntryWizard::stepShown(int step) const { return !window_[kStepTabs[step - 1]].hidden(); }

void AccountEntryWizard::next() {
    // The bound is tested before stepShown(), which would otherwise index past the end of
    // kStepTabs.
    int to = step_ + 1;
    while (to <= kSteps && !stepShown(to)) ++to;
    if (to > kSteps) {
        window_[kNext].disable();
        return;
    }
    const bool last = to == kSteps;
    window_["?OK"].disable(!last);
    window_[kBack].enable();
    window_[kNext].disable(last);
    showStep(to);
}

void AccountEntryWizard::back() {
    int to = step_ - 1;
    while (to >= 1 && !stepShown(to)) --to;
    if (to < 1) {
        window_[kBack].disable();
        return;
    }
    // Any step reached by going back lies before the last one, so Finish cannot be available
    // there.
    window_["?OK"].disable();
    window_[kBack].disable(to == 1);  // on another first step shown, Back finds none before it
    window_[kNext].enable();
    showStep(to);
}

void AccountEntryWizard::showStep(int step) {
    Window& w = window_;
    step_ = step;
    const Control& tab = w[kStepTabs[step - 1]];
    w[kTitle].setText(tab.text().substr(0, kTitleChars));
    w["?Sheet"].showTab(tab.id());
    w.refresh();
    // Called last, when step_, the title and the front tab already agree; an unset callback is
    // skipped.
    if (step == kStatementStep && statementStepShown_) statementStepShown_();
}

}  // namespace qrv
