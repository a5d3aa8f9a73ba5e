// An expense line of a projection: a ledger account (its description taken from the chart), and
// the expense of each month (one month window after the other, or one amount for every month). At
// OK the line takes the line item of the projection's format that holds its account. Nothing is
// written before OK.
#include "accounts/browse_gl_master.h"
#include "data/glmaster.h"
#include "data/glprojection.h"
#include "ledger/statement_format.h"
#include "projections/missing_information.h"
#include "projections/month_value_windows.h"
#include "projections/projection_item_procedures.h"
#include "projections/projection_ledger_reading.h"
#include "runtime/form.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "suite/data/limits.h"
#include "suite/globals.h"

namespace qrv {

namespace {

void buildExpenseWindow(Window& w) {
    w.prompt("?GLPE:Account:Prompt", "Account", {8, 8, 60, 10});
    w.entry("?GLPE:Account", {70, 8, 60, 10}, GLPE.Account, "@s10");
    w.button("?AccountLookup", "...", {132, 8, 12, 12});
    w.prompt("?GLPE:Description:Prompt", "Description", {8, 22, 60, 10});
    w.entry("?GLPE:Description", {70, 22, 140, 10}, GLPE.Description, "@s30");
    w.list("?MonthList", {8, 38, 202, 110}).columns({{"Month", 60}, {"Projected Expense", 80}});
    w.button("?ChangeAmount", "Change Highlighted Projection", {8, 152, 110, 14});
    w.button("?ChangeAll", "Change All Projections", {122, 152, 88, 14});
    w.button("?OK", "&OK", {8, 172, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {58, 172, 45, 14});
    w.button("?Help", "&Help", {108, 172, 45, 14});
}

class ExpenseLineForm : public Form {
public:
    explicit ExpenseLineForm(Window& w) : Form(w, access(GLPE)) {}

    // A new row belongs to the projection in the GLL buffer.
    void PrimeFields() override { GLPE.LIMITID = GLL.LimitID; }

    int Init() override {
        ProcedureName = "UpdateGLPExp";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), "html/GL_Projections.htm#IOCExpense");
        w["?GLPE:Account"].alert(Key::F2);
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        w.setTitle(Request == InsertRecord   ? "Changing an Expense - Record will be Added"
                   : Request == ChangeRecord ? "Changing an Expense - Record will be Changed"
                                             : "Changing an Expense - View Record");
        std::array<Decimal, 36> amounts{};
        for (size_t m = 0; m < 36; ++m) amounts[m] = GLPE.Amount[m];
        months_ = monthValues(GLPE.LIMITID, amounts);
        showMonths();
        if (!months_.empty()) w["?MonthList"].selectRow(1);
        Open();
        w.select("?GLPE:Account");
        return Level::GoOn;
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?GLPE:Account")) {
            w.post(Ev::Accepted, w.id("?AccountLookup"));
            return Level::DealtWith;
        }
        if (w.field() == w.id("?MonthList") && w.eventCode() == Ev::Accepted && Request != ViewRecord) changeAmounts();
        return Form::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?GLPE:Account") && !AcceptAll && Request != ViewRecord) {
            if (!accountAccepted()) return Level::DealtWith;
        } else if (field == w.id("?AccountLookup") && Request != ViewRecord) {
            Update();
            if (pickAccount()) accountAccepted();
        } else if (field == w.id("?ChangeAmount") && Request != ViewRecord) {
            changeAmounts();
        } else if (field == w.id("?ChangeAll") && Request != ViewRecord) {
            if (std::optional<Decimal> all =
                    askValueForAllMonths("Change All Expense Amounts", "Change projected expense for ALL months to:"))
                for (MonthValue& m : months_) m.value = *all;
            showMonths();
        } else if (field == w.id("?Help")) {
            w.pressKey(Key::F1);
        } else if (field == OkControl && Request != ViewRecord && !passesChecks()) {
            return Level::DealtWith;
        }
        return Form::TakeAccepted();
    }

private:
    // The typed account's description; an account not in the chart opens the chart to pick one.
    bool accountAccepted() {
        Update();
        LocalRecord<GLMASTERRecord> account;
        account.rec.AccountNumber = GLPE.Account.str();
        const bool found = !clip(GLPE.Account.str()).empty() && account.file().tryFetch("KEYACCOUNT") == 0;
        GLPE.Description = found ? account.rec.Description.str().substr(0, 30) : std::string();
        if (!found && !clip(GLPE.Account.str()).empty() && !pickAccount()) {
            Reset();
            window().select("?GLPE:Account");
            return false;
        }
        Reset();
        return true;
    }

    bool pickAccount() {
        GLM.AccountNumber = GLPE.Account.str();
        globalRequest() = SelectRecord;
        BrowseGLMaster();
        if (globalResponse() != RequestCompleted) return false;
        GLPE.Account = GLM.AccountNumber.str().substr(0, 10);
        Reset();
        return true;
    }

    void changeAmounts() {
        Update();
        const MonthWindowText text{"Projected Expense", "Description:", clip(GLPE.Description.str()),
                                   "Expense Amount for This Month", "html/GL_Projections.htm#IOCExpense"};
        walkMonths(window()["?MonthList"], text, months_);
        showMonths();
    }

    void showMonths() {
        monthRows_.clear();
        for (const MonthValue& m : months_)
            monthRows_.add({m.description, clip(formatPicture(Value(m.value), "@n-15.2"))});
        const int selected = window()["?MonthList"].selectedRow();
        window()["?MonthList"].rows(&monthRows_);
        if (selected) window()["?MonthList"].selectRow(selected);
        Reset();
    }

    bool passesChecks() {
        Update();
        const auto refuse = [&](const char* text, const char* focus) {
            return missingInformation(window(), text, focus);
        };
        if (clip(GLPE.Account.str()).empty())
            return refuse("Please supply a GL Account Number for this expense.", "?GLPE:Account");
        if (clip(GLPE.Description.str()).empty())
            return refuse("Please supply a description for this expense account.", "?GLPE:Description");
        std::array<Decimal, 36> amounts{};
        for (size_t m = 0; m < 36; ++m) amounts[m] = GLPE.Amount[m];
        storeMonthValues(months_, amounts);
        Decimal total;
        for (size_t m = 0; m < 36; ++m) {
            GLPE.Amount[m] = amounts[m];
            total += amounts[m];
        }
        GLPE.TOTAL = total;
        if (std::optional<uint16_t> item = lineItemHolding(StatementFormat::read(GLL.TYPEINCOME), GLPE.Account.str()))
            GLPE.GroupID = static_cast<int16_t>(*item);
        return true;
    }

    std::vector<MonthValue> months_;
    TextListModel monthRows_;
};

}  // namespace

void UpdateGLPExp() {
    Window w("Changing an Expense", {0, 0, 218, 192});
    buildExpenseWindow(w);
    ExpenseLineForm form(w);
    globalResponse() = form.Run();
}

}  // namespace qrv
