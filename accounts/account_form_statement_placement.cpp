// The account form's "Financial Statement" tab: the statement placement installed as the form's
// placement at start-up. Above the placement list the tab offers the "Statement Format" list (with
// multiple formats), the "Department" list (with departments) and the two parts of the statement,
// "Balance Sheet" and "Income Statement". Choosing a format saves what was placed first; choosing a
// department or a part reloads and drops what was not saved.
//
// The form opens on the format of the statement design's CurrentFormat and writes it when a format
// is chosen; the form's own saves and its assigned test use the format the list shows, so that a
// format chosen meanwhile in another window never receives this list's rows.

#include <memory>
#include <string>

#include "accounts/account_form_placement.h"
#include "accounts/account_form_statement_placement.h"
#include "accounts/statement_placement_tab.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "suite/services/session_globals.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/windows/browse_file_drop.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_component.h"
#include "runtime/windows/window_manager.h"
#include "statement_design/design_state.h"

namespace qrv {
namespace {

constexpr const char* kFormatList = "?StatementFormat";
constexpr const char* kDepartmentList = "?StatementDepartment";
constexpr const char* kPartSheet = "?StatementPart";
constexpr const char* kBalanceSheetTab = "?Tab:BalanceSheet";
constexpr const char* kIncomeStatementTab = "?Tab:IncomeStatement";
constexpr const char* kConsolidated = "CON";

struct StatementSwitches {
    bool multipleFormats = false;
    bool departments = false;
};

StatementSwitches readSwitches() {
    const std::optional<SYSTEMSRecord> setup = readSetupRecord();
    if (!setup) return {};
    return {setup->MultipleStatements == 1, setup->UseDepartments == 1};
}

// With multiple formats the form opens on the first format that is not a multi-company one.
uint16_t openingFormat(bool multipleFormats) {
    if (multipleFormats) {
        LocalRecord<GLSTMTRecord> format;
        format.file().setRecordOrder();
        while (format.file().tryNext() == 0)
            if (format.rec.MultiCompany == 0) {
                CurrentFormat = format.rec.StatementID;
                break;
            }
    }
    if (CurrentFormat.load() == 0) CurrentFormat = 1;
    return CurrentFormat.load();
}

struct Choices {
    std::vector<std::string> texts, stored;
};

// Every department but the consolidated one, in file order, its number beside its description.
Choices departmentChoices() {
    Choices c;
    LocalRecord<GLDEPRecord> department;
    department.file().setRecordOrder();
    while (department.file().tryNext() == 0) {
        const std::string id = clip(department.rec.DepartmentID.str());
        if (sameText(id, kConsolidated)) continue;
        c.texts.push_back(padTo(id, 5) + "  " + clip(department.rec.Description.str()));
        c.stored.push_back(id);
    }
    return c;
}

std::string selectedPeriodEnd() {
    LocalRecord<GLFISCALRecord> period;
    period.rec.FiscalPeriod = static_cast<uint16_t>(SELECTEDFISCALPERIOD.load());
    if (period.file().tryFetch("KEYFISCALPERIODUP") != 0) return {};
    return formatPicture(period.rec.EndDate, "@d1");
}

class AccountFormStatementPlacement : public AccountFormPlacement, public WindowComponent {
public:
    void build(Window& window, const Control& tab) override {
        window_ = &window;
        tabId_ = tab.id();
        window.prompt("?StatementFormat:Prompt", "Statement Format", {8, 24, 60, 10}).in(tab);
        window.dropList(kFormatList, {70, 24, 150, 10}, format_).in(tab);
        window.prompt("?StatementDepartment:Prompt", "Department", {228, 24, 40, 10}).in(tab);
        window.dropList(kDepartmentList, {270, 24, 78, 10}, department_).in(tab);
        Control& part = window.sheet(kPartSheet, {8, 52, 340, 14}).in(tab);
        window.tab(part, kBalanceSheetTab, "Balance Sheet");
        window.tab(part, kIncomeStatementTab, "Income Statement");
        tab_ = std::make_unique<StatementPlacementTab>(window, &tab, Rect{8, 70, 340, 170}, placement_);
    }

    void open(WindowManager& form, bool changing) override {
        form.AddItem(*this);
        form.AddItem(*tab_);
        formats_ = std::make_unique<FileDrop>(form, window_->id(kFormatList), formatView_, GLS, GLS.Description,
                                              GLS.StatementID);
        const StatementSwitches switches = readSwitches();
        scope_.multipleFormats = switches.multipleFormats;
        scope_.departments = switches.departments;
        scope_.format = openingFormat(switches.multipleFormats);
        scope_.companyName = clip(COMPANYNAME.get().str());
        scope_.periodEnd = selectedPeriodEnd();
        fillFormatList();
        fillDepartmentList();
        if (changing) loadFor(GLM.AccountNumber.str());
    }

    void accountNumberAccepted(std::string_view accountNumber) override { loadFor(accountNumber); }

    bool savePending() override {
        if (!placement_.changed()) return true;
        tab_->describeAccount(GLM.Description.str(), kindOf<DebitCredit>(GLM.DebitCredit.str()));
        return tab_->save();
    }

    bool accountIsPlaced(std::string_view accountNumber) override {
        if (placement_.changed() && placement_.assigned()) return true;  // placed, to be saved with the account
        return StatementPlacement::isPlaced(accountNumber, scope_.format);
    }

    void statementShown() override {
        if (loaded_) tab_->showAccountRow();
    }

    void focusList() override {
        Window& w = *window_;
        const Control& tab = *w.control(tabId_);
        if (tab.hidden()) return;
        Control& sheet = *w.control(tab.parentId());
        if (sheet.currentTab() != tabId_) {
            sheet.showTab(tabId_);
            statementShown();
            w.refresh();  // the tab shows in front while the question is asked
        }
        w.select(StatementPlacementTab::kList);
    }

    int TakeEvent() override {
        Window& w = *window_;
        const Event& e = w.event();
        if (loaded_ && e.code == Ev::Accepted)
            tab_->describeAccount(GLM.Description.str(), kindOf<DebitCredit>(GLM.DebitCredit.str()));
        const Control* c = w.control(e.control);
        if (!c) return Level::GoOn;
        if (e.code == Ev::Accepted && c->equate() == kFormatList) {
            chooseFormat();
        } else if (e.code == Ev::Accepted && c->equate() == kDepartmentList) {
            scope_.department = clip(department_.str());
            reload();
        } else if (e.code == Ev::NewSelection && c->equate() == kPartSheet) {
            scope_.part = c->currentTab() == w.id(kIncomeStatementTab) ? StatementPart::IncomeStatement
                                                                       : StatementPart::BalanceSheet;
            reload();
        } else if (e.code == Ev::NewSelection && c->kind() == ControlKind::Sheet && c->currentTab() == tabId_) {
            statementShown();
        }
        return Level::GoOn;
    }

private:
    void fillFormatList() {
        formats_->Init();
        (*window_)[kFormatList].hide(!scope_.multipleFormats);
        (*window_)["?StatementFormat:Prompt"].hide(!scope_.multipleFormats);
        format_ = scope_.format;
    }

    void fillDepartmentList() {
        Choices departments = departmentChoices();
        if (scope_.departments && !departments.stored.empty()) scope_.department = departments.stored.front();
        (*window_)[kDepartmentList]
            .items(std::move(departments.texts), std::move(departments.stored))
            .hide(!scope_.departments);
        (*window_)["?StatementDepartment:Prompt"].hide(!scope_.departments);
        department_ = scope_.department;
    }

    // What was placed on the format shown is saved before the other format is shown.
    void chooseFormat() {
        if (format_ == scope_.format) return;
        if (!savePending()) {  // the list stays on the format whose place is still to be saved
            format_ = scope_.format;
            window_->refresh();
            return;
        }
        scope_.format = format_;
        CurrentFormat = format_;
        reload();
    }

    void reload() {
        if (!loaded_) {  // a new account: the list stays empty until its number is accepted
            window_->refresh();
            return;
        }
        tab_->load(scope_);
        tab_->showAccountRow();
    }

    void loadFor(std::string_view accountNumber) {
        account_ = clip(accountNumber);
        placement_ =
            StatementPlacement(account_, clip(GLM.Description.str()), kindOf<DebitCredit>(GLM.DebitCredit.str()));
        loaded_ = true;
        reload();
    }

    Window* window_ = nullptr;
    int tabId_ = 0;
    uint16_t format_ = 0;
    View formatView_{GLS};  // the formats in file order
    std::unique_ptr<FileDrop> formats_;
    Str<5> department_;
    StatementPlacement placement_{"", "", DebitCredit::Debit};
    std::unique_ptr<StatementPlacementTab> tab_;
    PlacementScope scope_;
    std::string account_;
    bool loaded_ = false;
};

const bool installed = [] {
    installAccountFormStatementPlacement();
    return true;
}();

}  // namespace

void installAccountFormStatementPlacement() {
    setAccountFormPlacement([] { return std::make_unique<AccountFormStatementPlacement>(); });
}

}  // namespace qrv
