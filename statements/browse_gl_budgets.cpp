// BROWSEGLBUDGETS: "GL Account Budgets", every account with the budget range (the first and last
// fiscal period the budget work covers, kept in FIRSTFP and LASTFP for the rest of the process).
// From it one account's budget opens (UPDATEGLBUDGETS), after a question when the account stands on
// the balance sheet, and the budget proof formats (BROWSEGLBUDGETPROOFLIMITS).
#include <memory>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "ledger/fiscal_calendar.h"
#include "ledger/statement_format.h"
#include "reports/limits/limit_set_form.h"
#include "runtime/windows/browse.h"
#include "runtime/values/clock.h"
#include "runtime/values/date.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "statements/budget_procedures.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

struct Range {
    uint16_t first = 0, last = 0;
    std::string firstDescription, lastDescription;
};

// The range a list opens with: from the first period that begins on 1 January of this year, twelve
// period numbers (to the last period on file when the twelfth is not on file); without such a
// period, from the first period kept from the last opening. Where the twelve from January would
// straddle two fiscal years, the ordinary periods of today's fiscal year (no startup or year-end
// closing period, which take no budget).
void defaultRange(Range& r) {
    const FiscalCalendar calendar = FiscalCalendar::read();
    const Date newYear = makeDate(1, 1, yearOf(today()));
    bool fromJanuary = false;
    for (const FiscalPeriod& p : calendar.periods())
        if (p.begin == newYear) {
            FIRSTFP = static_cast<uint16_t>(p.number);
            fromJanuary = true;
            break;
        }
    if (FIRSTFP.load() != 0) {
        const int last = FIRSTFP.load() + 11;
        if (calendar.find(last)) LASTFP = static_cast<uint16_t>(last);
        else if (!calendar.periods().empty()) LASTFP = static_cast<uint16_t>(calendar.periods().back().number);
    }
    const FiscalPeriod* now = calendar.enclosing(today());
    if (fromJanuary && now && calendar.spansFiscalYears({FIRSTFP.load(), LASTFP.load()}))
        if (std::optional<PeriodRange> year = calendar.ordinaryPeriodsOf(now->number)) {
            FIRSTFP = static_cast<uint16_t>(year->first);
            LASTFP = static_cast<uint16_t>(year->last);
        }
    r.first = FIRSTFP.load();
    r.last = LASTFP.load();
}

// Whether the account stands on a line of the balance sheet (before the income statement's first
// line item).
bool onBalanceSheet(const std::string& account) {
    const StatementFormat format = StatementFormat::read(std::nullopt);
    for (const StatementLineItem& item : format.items()) {
        if (item.statementStart) break;
        if (item.kind == LineItemKind::SingleAccount) {
            if (!item.accounts.empty() && sameTextNoCase(item.accounts.front(), account)) return true;
        } else if (item.kind == LineItemKind::Master) {
            for (const std::string& member : item.accounts)
                if (sameTextNoCase(member, account)) return true;
        }
    }
    return false;
}

class BudgetList : public WindowManager {
public:
    BudgetList(Window& w, View& view, Range& range) : WindowManager(w), view_(view), range_(range) {}

    int Init() override {
        ProcedureName = "BrowseGLBudgets";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?Close")});
            frame->setHelpTopic("html/GL_Budgets.htm");
        }
        list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, GLM);
        list_->addField(GLM.AccountNumber, "@s12");
        list_->addField(GLM.Description, "@S30");
        list_->addSortOrder("KEYACCOUNT");
        list_->addLocator("GLM:AccountNumber");
        list_->setButtons({.change = w.id("?Change"), .sendTo = w.id("?SendTo")});
        list_->Init();
        const FiscalCalendar calendar = FiscalCalendar::read();
        if (!calendar.periods().empty())
            for (const char* spin : {"?FIRSTFP", "?LASTFP"})
                w[spin].range(calendar.periods().front().number, calendar.periods().back().number);
        defaultRange(range_);
        describe();
        for (const char* spin : {"?FIRSTFP", "?LASTFP"}) w[spin].alert(Key::F2);
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?FIRSTFP") || field == w.id("?LASTFP")) keepRange();
        else if (field == w.id("?FirstLookup")) pickPeriod("?FIRSTFP");
        else if (field == w.id("?LastLookup")) pickPeriod("?LASTFP");
        else if (field == w.id("?PrintBudgets")) printListing();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    int TakeNewSelection() override {
        Window& w = window();
        if (w.field() == w.id("?FIRSTFP") || w.field() == w.id("?LASTFP")) {
            w.updateAll();
            keepRange();
        }
        return WindowManager::TakeNewSelection();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            if (w.field() == w.id("?FIRSTFP")) w.post(Ev::Accepted, w.id("?FirstLookup"));
            if (w.field() == w.id("?LASTFP")) w.post(Ev::Accepted, w.id("?LastLookup"));
        }
        return WindowManager::TakeFieldEvent();
    }

    // The list's change action: the account's budget, after the balance-sheet question.
    using WindowManager::Run;
    int Run(int, int request) override {
        if (Request == ViewRecord) return RequestCancelled;
        if (onBalanceSheet(clip(GLM.AccountNumber.str()))) {
            Display::current().beep();
            if (message("The selected account is a Balance Sheet account. Normally, |Balance Sheet accounts are not "
                        "assigned a budget.|Are you certain you wish to proceed?",
                        "Balance Sheet Account", Icon::Warning, "&No|&Yes") != 2)
                return RequestCancelled;
        }
        globalRequest() = request;
        UpdateGLBudgets();
        return globalResponse();
    }

private:
    void keepRange() {
        FIRSTFP = range_.first;
        LASTFP = range_.last;
        describe();
    }

    void describe() {
        range_.firstDescription = describePeriod(range_.first, 30);
        range_.lastDescription = describePeriod(range_.last, 30);
        window().displayAll();
    }

    void pickPeriod(const char* spin) {
        if (!ProcedureRegistry::instance().contains("BROWSEGLFISCAL")) return;
        uint16_t& value = std::string(spin) == "?FIRSTFP" ? range_.first : range_.last;
        GLF.FiscalPeriod = value;
        globalRequest() = SelectRecord;
        ProcedureRegistry::instance().call("BROWSEGLFISCAL");
        if (globalResponse() != RequestCompleted) return;
        value = GLF.FiscalPeriod;
        keepRange();
    }

    void printListing() {
        window().updateAll();
        keepRange();
        BrowseGLBudgetProofLimits();
        list_->resetFromFile();
        window().displayAll();
    }

    View& view_;
    Range& range_;
    std::unique_ptr<Browse> list_;
};

}  // namespace

void BrowseGLBudgets() {
    Range range;
    View view(GLM);
    Window w("GL Account Budgets", {0, 0, 300, 250});
    w.list("?Browse:1", {8, 8, 284, 150}).columns({{"Number", 60, "@s12"}, {"Description", 200, "@S30"}});
    w.button("?SendTo", "", {8, 162, 16, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?PrintBudgets", "Print a Budget Listing", {28, 162, 90, 14});
    w.prompt("?FIRSTFP:Prompt", "First Period of Fiscal Year", {8, 184, 100, 10});
    w.spin("?FIRSTFP", {110, 184, 34, 10}, range.first, "@n_4b");
    w.string("?FIRSTFPDESCRIPTION", "", {148, 184, 128, 10}).use(range.firstDescription);
    w.button("?FirstLookup", "...", {280, 184, 12, 10});
    w.prompt("?LASTFP:Prompt", "Last Period of Fiscal Year", {8, 198, 100, 10});
    w.spin("?LASTFP", {110, 198, 34, 10}, range.last, "@n_4b");
    w.string("?LASTFPDESCRIPTION", "", {148, 198, 128, 10}).use(range.lastDescription);
    w.button("?LastLookup", "...", {280, 198, 12, 10});
    w.button("?Change", "&Change Budget", {228, 162, 64, 14});
    w.button("?Close", "Close", {198, 228, 45, 14});
    w.button("?Help", "Help", {247, 228, 45, 14});
    BudgetList manager(w, view, range);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLBUDGETS", &BrowseGLBudgets);

}  // namespace qrv
