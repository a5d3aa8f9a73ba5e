// UPDATEGLBUDGETS: "Changing an Account Budget", the budgets of the account in the GLM buffer over
// the budget range (FIRSTFP to LASTFP). An annual amount typed is spread over the range's periods,
// evenly or in the proportions the periods hold; a period's budget is changed by hand in its cell of
// the list, and however that edit ends (a new budget, or left without one) the annual amount and the
// proportions follow the budgets as they stand. Opening the form to change the budget stores each
// period's share of the range's budgets as they stand, so the shares are current whether or not the
// user then changes anything; viewing writes nothing. Every change is written at once, as one unit
// of work that touches only the budget fields of the balance rows, and Cancel undoes none of it.
#include "statements/budget_procedures.h"

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "ledger/budget_rows.h"
#include "runtime/windows/display.h"
#include "runtime/windows/error_manager.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/windows/send_to.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "statements/budget_spreading.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

struct BudgetForm {
    Dec<15, 2> annual;
    Dec<15, 2> edited;
    std::vector<PeriodBudget> rows;
    TextListModel list;
};

std::string periodDescription(int period) {
    LocalRecord<GLFISCALRecord> p;
    p.rec.FiscalPeriod = static_cast<uint16_t>(period);
    p.file().setAt("KEYFISCALPERIODUP");
    if (p.file().tryNext() != 0) {
        message(p.file().errorText() + " Reading GLFiscal");
        return {};
    }
    return clip(p.rec.Description.str());
}

class BudgetWindow : public WindowManager {
public:
    BudgetWindow(Window& w, BudgetForm& f) : WindowManager(w), f_(f) {}

    int Init() override {
        ProcedureName = "UpdateGLBudgets";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        AddItem(w.id("?Cancel"), RequestCancelled);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation({w.id("?OK")});
            frame->setHelpTopic("html/GL_Budgets.htm#gl_changing_an_account_budget");
        }
        if (Request == InsertRecord || Request == DeleteRecord) {
            errorManagerInForce().throwMessage(Request == InsertRecord ? Msg::InsertIllegal : Msg::DeleteIllegal, "");
            Response = RequestCancelled;
            return Level::DealtWith;
        }
        w.setTitle(Request == ViewRecord ? "View Record" : "Changing an Account Budget");
        account_ = clip(GLM.AccountNumber.str());
        if (load() && Request != ViewRecord) write(f_.rows);
        if (Request == ViewRecord) {
            w["?ANNUALBUDGET"].readOnly();
            w["?Change"].hide();
        }
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?ANNUALBUDGET") && !AcceptAll && !okPressed_) {
            if (!spread()) return Level::DealtWith;
        } else if (field == w.id("?Change") || (field == w.id("?BudgetList") && w.keyCode() == Key::MouseLeft2)) {
            startEdit();
        } else if (field == w.id("?EditBudget")) {
            finishEdit(true);
            w.select("?BudgetList");
        } else if (field == w.id("?SendTo")) {
            sendTo(
                w, [&w] { return listText(w["?BudgetList"]); },
                "Budget by Fiscal Period for Account (" + account_ + ") " + clip(GLM.Description.str()));
        } else if (field == w.id("?OK")) {
            okPressed_ = true;
        } else if (field == w.id("?Help")) {
            w.pressKey(Key::F1);
        }
        return WindowManager::TakeAccepted();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::EditAbandoned && w.field() == w.id("?EditBudget")) finishEdit(false);
        return WindowManager::TakeFieldEvent();
    }

private:
    // The range's rows, with each one's share of their sum as the budgets now stand; answers whether
    // a row holds another share.
    bool load() {
        f_.rows = readBudgets(account_, FIRSTFP.load(), LASTFP.load());
        std::vector<Decimal> budgets;
        for (const PeriodBudget& r : f_.rows) budgets.push_back(r.budget);
        const std::vector<double> percents = budgetPercentages(budgets);
        Decimal sum;
        bool shareChanged = false;
        for (size_t i = 0; i < f_.rows.size(); ++i) {
            shareChanged = shareChanged || f_.rows[i].percent != percents[i];
            f_.rows[i].percent = percents[i];
            sum += f_.rows[i].budget;
        }
        f_.annual = sum;
        show();
        return shareChanged;
    }

    void show() {
        Window& w = window();
        const int selected = std::max(1, w["?BudgetList"].selectedRow());
        f_.list.clear();
        auto cell = [](const std::string& text) { return clip(leftJustify(text)); };
        for (const PeriodBudget& r : f_.rows)
            f_.list.add({cell(formatPicture(static_cast<long long>(r.period), "@n4")), periodDescription(r.period),
                         cell(formatPicture(r.budget, "@n-19.2")), cell(formatPicture(r.percent, "@n7.3"))});
        w["?BudgetList"].selectRow(selected);
        w["?SendTo"].disable(f_.rows.empty());
        w.displayAll();
        w.refresh();
    }

    bool write(std::vector<PeriodBudget> rows) {
        if (Result written = writeBudgets(account_, rows); written.failed()) {
            written.report();
            load();
            return false;
        }
        f_.rows = std::move(rows);
        show();
        return true;
    }

    // The typed annual amount spread over the range, as the user chooses.
    bool spread() {
        Window& w = window();
        if (f_.rows.empty()) {
            Display::current().beep();
            message(
                "This process cannot be completed unless there |is a range of fiscal periods set.  This window |will "
                "now be closed so that you can enter a range |of fiscal periods.",
                "Needs Fiscal Period Range!", Icon::Warning);
            SetResponse(RequestCancelled);
            return false;
        }
        bool evenly = message(
                          "You have changed the budget amount.  Do you wish |the new budget to be distributed evenly "
                          "among all |fiscal periods or according to current percentages?",
                          "Budget Re-Allocation", Icon::Warning, "&Evenly|&Percentages") == 1;
        if (!evenly) {
            bool set = false;
            for (const PeriodBudget& r : f_.rows) set = set || r.percent > 0;
            if (!set) {
                if (message(
                        "It has been detected that all percentages are|currently set to zero.  You must either let "
                        "the|computer Evenly distribute the annual amount to|all fiscal periods, or you must Manually "
                        "assign|monthly budget amounts to each fiscal period.",
                        "Percentages Not Yet Set", Icon::Question, "&Evenly|&Manually") != 1) {
                    w.select("?BudgetList");
                    return true;
                }
                evenly = true;
            }
        }
        std::vector<PeriodBudget> rows = f_.rows;
        if (evenly) {
            const std::vector<SpreadPeriod> spread = spreadEvenly(f_.annual.value(), rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i].budget = spread[i].budget, rows[i].percent = spread[i].percent;
        } else {
            std::vector<double> percents;
            for (const PeriodBudget& r : rows) percents.push_back(r.percent);
            const std::vector<Decimal> budgets = spreadByPercentages(f_.annual.value(), percents);
            for (size_t i = 0; i < rows.size(); ++i) rows[i].budget = budgets[i];
        }
        write(std::move(rows));
        return true;
    }

    // The highlighted period's budget is edited in its cell of the list.
    void startEdit() {
        Window& w = window();
        const int row = w["?BudgetList"].selectedRow();
        if (Request == ViewRecord || row < 1 || row > static_cast<int>(f_.rows.size())) return;
        editing_ = row;
        f_.edited = f_.rows[static_cast<size_t>(row - 1)].budget;
        w["?EditBudget"].unhide();
        w.displayAll();
        w.select("?EditBudget");
    }

    // The edit of a period's budget has ended, completed with a new budget or abandoned: either way
    // the annual amount and every period's share follow the budgets as they now stand.
    void finishEdit(bool completed) {
        Window& w = window();
        w["?EditBudget"].hide();
        if (editing_ < 1 || editing_ > static_cast<int>(f_.rows.size())) return;
        std::vector<PeriodBudget> rows = f_.rows;
        if (completed) rows[static_cast<size_t>(editing_ - 1)].budget = f_.edited.value();
        editing_ = 0;
        std::vector<Decimal> budgets;
        Decimal sum;
        for (const PeriodBudget& r : rows) budgets.push_back(r.budget), sum += r.budget;
        const std::vector<double> percents = budgetPercentages(budgets);
        for (size_t i = 0; i < rows.size(); ++i) rows[i].percent = percents[i];
        if (write(std::move(rows))) f_.annual = sum;
        w.displayAll();
    }

    BudgetForm& f_;
    std::string account_;
    bool okPressed_ = false;
    int editing_ = 0;
};

}  // namespace

void UpdateGLBudgets() {
    BudgetForm f;
    Window w("Changing an Account Budget", {0, 0, 260, 236});
    const Control& account = w.group("?AccountGroup", "General Ledger Account", {4, 4, 252, 24});
    w.string("?GLM:AccountNumber", "", {8, 14, 60, 10}).use(GLM.AccountNumber).in(account);
    w.string("?GLM:Description", "", {72, 14, 180, 10}).use(GLM.Description).in(account);
    w.prompt("?ANNUALBUDGET:Prompt", "Annual Budget", {8, 34, 60, 10});
    w.entry("?ANNUALBUDGET", {72, 34, 90, 10}, f.annual, "@n-21.2");
    const Control& periods = w.group("?PeriodsGroup", "Budget by Fiscal Period", {4, 48, 252, 160});
    const Control& list =
        w.list("?BudgetList", {8, 58, 244, 112})
            .columns(
                {{"FP", 20, "@n4"}, {"Description", 100, "@s30"}, {"Budget", 70, "@n-19.2"}, {"Percent", 40, "@n7.3"}})
            .rows(&f.list)
            .in(periods);
    w.button("?SendTo", "", {8, 174, 16, 14}).icon("sendto.ico").tip("Send List Contents To...").in(periods);
    w.button("?Change", "&Change", {28, 174, 45, 14}).in(periods);
    w.entry("?EditBudget", {}, f.edited, "@n-19.2").editsCellOf(list, 3).hide().in(periods);
    w.button("?OK", "OK", {113, 214, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {162, 214, 45, 14});
    w.button("?Help", "Help", {211, 214, 45, 14});
    BudgetWindow manager(w, f);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLBUDGETS", &UpdateGLBudgets);

}  // namespace qrv
