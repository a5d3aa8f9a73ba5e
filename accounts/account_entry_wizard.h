#pragma once
// The account form worked as a wizard: each tab of the sheet is one step, titled with the tab's
// caption; "< &Back" and "&Next >>" step over the tabs that are hidden, and "&OK" becomes
// "&Finish", which is enabled on the last step only. The "Wizard" box turns the mode on and off;
// the choice is kept per installation in the set-up file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace qrv {

class Window;

// The set-up file entry that keeps the wizard switch ("" when the settings folder is not known).
std::filesystem::path accountEntryWizardSettingsFile();
bool accountEntryWizardSetting();  // missing file or entry: off; any number but 0: on
void storeAccountEntryWizardSetting(bool on);

class AccountEntryWizard {
public:
    static constexpr int kSteps = 5;
    static constexpr int kStatementStep = 2;
    // The tabs, step 1 to 5.
    static constexpr std::array<std::string_view, kSteps> kStepTabs{
        "?Tab:AccountSetup", "?Tab:FinancialStatement", "?Tab:AccountBalances", "?Tab:Distribution", "?Tab:Notes"};

    explicit AccountEntryWizard(Window& window) : window_(window) {}

    // Adds the step's title on its panel, hidden, where it stands above the sheet: before the
    // sheet is made.
    static void buildTitle(Window& window);
    // Adds the wizard's other controls to the form's control table: the "Wizard" box, "< &Back",
    // "&Next >>", the required-entry marker beside the account number and its legend. The form's
    // title, sheet, tabs, "?GLM:AccountNumber" and "?OK" must be there already.
    void build();
    // The form has opened (its rights have hidden their tabs): the setting is read and applied.
    void open();
    // A control was accepted; true when it was one of the wizard's buttons (nothing else to do).
    bool takeAccepted(int field);
    // The save refused a blank description: back to the account step.
    void backToAccount();
    // The save found the account on no statement line: on to the statement step.
    void onToStatement();
    // The window closes: the box's value is written to the set-up file (once).
    void close();
    // Called whenever the statement step is shown.
    void whenStatementStepShown(std::function<void()> f) { statementStepShown_ = std::move(f); }

    bool on() const { return flag_ != 0; }
    int step() const { return step_; }
    bool tabHeadersShown() const { return !on(); }

private:
    void apply();
    void next();
    void back();
    void showStep(int step);
    bool stepShown(int step) const;
    int firstShownStep() const;

    Window& window_;
    uint8_t flag_ = 0;
    int step_ = 1;
    bool opened_ = false;
    std::function<void()> statementStepShown_;
};

}  // namespace qrv
