// An expense line of a projection: a ledger account (its description taken from the chart), and
// the expense of each month (one month window after the other, or one amount for every month). At
// OK the line takes the line item of the projection's format that holds its account. Nothing is
// written before OK.
#include "accounts/browse_gl_master.h"
#include "data/glmaster.h"
#include "data/glprojection.h"
#include "ledger/statement_format.h"
#include "projections/missing_information.h"
#include "projections/month_values_form.h"
#include "projections/projection_item_procedures.h"
#include "projections/projection_ledger_reading.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"

namespace qrv {

namespace {

// Used for both the line's own window and the month window, so F1 leads to the same topic from
// either.
constexpr std::string_view kExpenseHelpTopic = "html/GL_Projections.htm#IOCExpense";

// The month list gets only its two columns here; monthRow must return its cells in the same number
// and order.
void buildExpenseWindow(Window& w) {
    w.prompt("?GLPE:Account:Prompt", "Account", {8, 8, 60, 10});
    w.entry("?GLPE:Account", {70, 8, 60, 10}, GLPE.Account, "@s10");
    w.button("?AccountLookup", "...", {132, 8, 12, 12});
    w.prompt("?GLPE:Description:Prompt", "Description", {8, 22, 60, 10});
    w.entry("?GLPE:Description", {70, 22, 140, 10}, GLPE.Description, "@s30");
    w.list("?MonthList", {8, 38, 202, 110}).columns({{"Month", 60}, {"Projected Expense", 80}});
    w.button("?ChangeAmount", "Change Highlighted Projection", {8, 152, 110, 14});
    w.button("?ChangeAll", "Change All Projections", {122, 152, 88, 14});
    addOkCancelHelp(w, {8, 172, 45, 14}, 50, true);
}

// MonthValuesForm runs the window and the month list; this class supplies the overrides it calls
// for the expense line. The control names passed to the base must match those in
// buildExpenseWindow. Account, description, months and total all end up in the shared GLPE buffer.
class ExpenseLineForm : public MonthValuesForm {
public:
    explicit ExpenseLineForm(Window& w)
        : MonthValuesForm(
              w, access(GLPE),
              {.form = {.procedureName = "UpdateGLPExp",
                        .helpTopic = kExpenseHelpTopic,
                        .captions = {"Record will be Added", "Record will be Changed", "View Record"}},
               .keyField = "?GLPE:Account",
               .changeHighlighted = "?ChangeAmount",
               .changeAll = {"Change All Expense Amounts", "Change projected expense for ALL months to:", "@n-19.2b"},
               .frame = {.letterCaseField = "?GLPE:Description",
                         .letterCaseName = "GLPE:Description",
                         .remembered = {"?GLPE:Account", "?GLPE:Description"}}}) {}

    // A new row belongs to the projection in the GLL buffer.
    void PrimeFields() override { GLPE.LIMITID = GLL.LimitID; }

private:
    uint32_t projection() const override { return GLPE.LIMITID; }

    std::array<Decimal, 36> recordMonths() const override { return monthFigures(GLPE.Amount); }

    // Posts a press of the "..." button instead of opening the chart directly, so both ways in
    // pass through takeOwnAccepted and its test for view mode.
    void lookUp() override {
        Window& w = window();
        w.post(Ev::Accepted, w.id("?AccountLookup"));
    }

    // The account is not looked up while AcceptAll is on, because accountAccepted would replace a
    // description the user had changed by hand.
    int takeOwnAccepted(int field) override {
        Window& w = window();
        if (field == w.id("?GLPE:Account") && !AcceptAll && Request != ViewRecord) {
            if (!accountAccepted()) return Level::DealtWith;
        } else if (field == w.id("?AccountLookup") && Request != ViewRecord) {
            Update();
            // Picking sets only the account number; accountAccepted then fetches its description.
            // A cancelled pick leaves both as they were.
            if (pickAccount()) accountAccepted();
        }
        return Level::GoOn;
    }

    // The typed account's description; an account not in the chart opens the chart to pick one.
    bool accountAccepted() {
        Update();
        LocalRecord<GLMASTERRecord> account;
        account.rec.AccountNumber = GLPE.Account.str();
        // An empty account is not looked up. It clears the description and is accepted here
        // without opening the chart; passesChecks refuses it at OK.
        const bool found = !clip(GLPE.Account.str()).empty() && account.file().tryFetch("KEYACCOUNT") == 0;
        GLPE.Description = found ? account.rec.Description.str().substr(0, 30) : std::string();
        // If the chart is closed without a choice, the focus returns to the account and false
        // makes takeOwnAccepted stop the event.
        if (!found && !clip(GLPE.Account.str()).empty() && !pickAccount()) {
            Reset();
            window().select("?GLPE:Account");
            return false;
        }
        Reset();
        return true;
    }

    // The GLM buffer carries the account both ways: the typed number goes in, the chosen one comes
    // out. The request must be set before the browse is called, and the response read straight
    // after it.
    bool pickAccount() {
        GLM.AccountNumber = GLPE.Account.str();
        globalRequest() = SelectRecord;
        BrowseGLMaster();
        if (globalResponse() != RequestCompleted) return false;
        // Cut to the 10 characters the entry field allows.
        GLPE.Account = GLM.AccountNumber.str().substr(0, 10);
        Reset();
        return true;
    }

    // The description is read at the time of the call, so the month window shows the one now in
    // the buffer.
    MonthWindowText monthWindowText() const override {
        return {"Projected Expense", "Description:", clip(GLPE.Description.str()), "Expense Amount for This Month",
                std::string(kExpenseHelpTopic)};
    }

    std::vector<std::string> monthRow(const MonthValue& m) const override {
        return {m.description, clip(formatPicture(Value(m.value), "@n-15.2"))};
    }

    // The amounts, total and line item are put into GLPE only after the account and description
    // have passed, so a refused OK leaves those fields alone.
    bool passesChecks() override {
        Update();
        const auto refuse = [&](const char* text, const char* focus) {
            return missingInformation(window(), text, focus);
        };
        if (clip(GLPE.Account.str()).empty())
            return refuse("Please supply a GL Account Number for this expense.", "?GLPE:Account");
        if (clip(GLPE.Description.str()).empty())
            return refuse("Please supply a description for this expense account.", "?GLPE:Description");
        const std::array<Decimal, 36> amounts = monthsToStore();
        // The total is built afresh from the 36 amounts and never adjusted from the old one:
        // 100.00 in each gives 3,600.00.
        Decimal total;
        for (size_t m = 0; m < 36; ++m) {
            GLPE.Amount[m] = amounts[m];
            total += amounts[m];
        }
        GLPE.TOTAL = total;
        // Without a line item that holds the account, GroupID keeps its present value and the line
        // is still accepted. The format is that of the projection in the GLL buffer.
        if (std::optional<uint16_t> item = lineItemHolding(StatementFormat::read(GLL.TYPEINCOME), GLPE.Account.str()))
            GLPE.GroupID = static_cast<int16_t>(*item);
        return true;
    }
};

}  // namespace

// The response of the run is handed on through globalResponse, where the calling procedure can
// read it.
void UpdateGLPExp() {
    Window w("Changing an Expense", {0, 0, 218, 192});
    buildExpenseWindow(w);
    ExpenseLineForm form(w);
    globalResponse() = form.Run();
}

}  // namespace qrv
