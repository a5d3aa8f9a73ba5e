// The form of one loan, in three variants by the party: a loan from a lender (UpdateGLLoan, a
// payables vendor), to a customer (UpdateGLLoanAR) or to an employee (UpdateGLLoanPR). Its tabs:
// the loan's terms, accounts, party and invoice batch; its payment schedule with the actual and the
// original figures and their totals; its attachments and notes (loan_documents.h).
//
// The schedule, payment changes, attachments and notes are written the moment the user makes them,
// each as one unit of work; only the loan record waits for OK. A new loan that is not saved takes
// everything filed under its number away with it when the form closes.
#include <functional>
#include <memory>
#include <optional>

#include "accounts/browse_gl_master.h"
#include "assets_loans/loan_arguments.h"
#include "assets_loans/loan_documents.h"
#include "assets_loans/loan_procedures.h"
#include "assets_loans/loan_removal.h"
#include "assets_loans/loan_schedule.h"
#include "data/glloan.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "ledger/payroll_visibility.h"
#include "runtime/windows/browse.h"
#include "runtime/values/clock.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"

namespace qrv {

namespace {

// The helpers below treat whatever is neither Vendor nor Customer as an employee, so a party added
// here would take the employee's field, key and pick list until each of them is extended.
enum class LoanParty { Vendor, Customer, Employee };

// The variants fill this by position. Many neighbouring members are plain strings, and two are
// icons, so swapping values among them still compiles; a new member must be given its place in all
// three tables.
struct Variant {
    LoanParty party;
    const char* procedureName;
    const char* type;  // GLLO:Type of a new loan
    const char* insertCaption;
    const char* changeCaption;
    const char* helpTopic;
    const char* partyType;  // LoanPartyType for the schedule report
    const char* changeQuestion;
    bool printMenu;  // a right click on Print offers the menu (else prints at once)
    const char* addedLog;
    const char* changedLog;
    CellStyle paid;  // a paid payment's row in the actual view
    Icon questionIcon;  // of "Replace Schedule?", "Change?" and the attachments' questions
    Icon refusalIcon;  // of the schedule's refusals ("Missing Loan Amount" ...)
    LoanDocuments::ButtonOrder documentButtons;
};

constexpr int kGrey = 0x808080, kSilver = 0xC0C0C0;
// A paid payment: grey on silver in the lender's and the customer's form; grey, and silver when
// highlighted, in the employee's.
constexpr CellStyle kPaidOnSilver{.foreground = kGrey, .background = kSilver};
constexpr CellStyle kPaidSilverWhenHighlighted{.foreground = kGrey, .selectedForeground = kSilver};

const Variant kLenderLoan{
    LoanParty::Vendor,
    "UpdateGLLoan",
    "AP",
    "Adding a Loan from a Lender",
    "Changing a Loan from a Lender",
    "html/GL_Loans.htm#ICLoanLender",
    "Vendor",
    "Would you like to change the highlighted payment |or add additional principal to all payments?",
    true,
    "Added a new loan from Vendor (",
    "Changed a loan from Vendor (",
    kPaidOnSilver,
    Icon::None,
    Icon::None,
    LoanDocuments::ButtonOrder::InsertFirst};
// With printMenu false a right click on Print acts like a plain click, see printMenu(). The other
// two variants offer the menu.
const Variant kCustomerLoan{
    LoanParty::Customer,
    "UpdateGLLoanAR",
    "AR",
    "Adding a Loan to a Customer",
    "Changing a Loan to a Customer",
    "html/GL_Loans.htm#IOCLoanCustomer",
    "Customer",
    "Would you like to change the highlighted payment or add additional principal to all payments?",
    false,
    "Added a new loan to Customer (",
    "Changed a loan from Customer (",
    kPaidOnSilver,
    Icon::None,
    Icon::None,
    LoanDocuments::ButtonOrder::InsertFirst};
// The type and the report's party type are the customer's, while the party field, its key and its
// pick list are the employee's. payables() is false here, so batches come from the receivables
// file.
const Variant kEmployeeLoan{
    LoanParty::Employee,
    "UpdateGLLoanPR",
    "AR",
    "Adding a Loan to a Customer",
    "Changing a Loan to a Customer",
    "html/GL_Loans.htm#IOCLoanCustomer",
    "Customer",
    "Would you like to change the highlighted payment or add additional principal to all payments?",
    true,
    "Added a new loan to Employee (",
    "Changed a loan to Employee (",
    kPaidSilverWhenHighlighted,
    Icon::Question,
    Icon::Information,
    LoanDocuments::ButtonOrder::ChangeFirst};

constexpr const char* kLoanFormLogArea = "GL Loans";
// printMenu() acts on the position of the choice: 1 previews, 2 prints directly and anything else
// does nothing. The order here must match its cases.
constexpr const char* kPrintMenu = "&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel";

// ---- the party and its records ----

uint32_t& partyField(LoanParty p) {
    // A reference into the GLLO buffer is returned, so the window's entry binds to the very field,
    // and checkParty() and pickParty() store a chosen party through it.
    switch (p) {
        case LoanParty::Vendor: return GLLO.VENDORID;
        case LoanParty::Customer: return GLLO.CUSTOMERID;
        default: return GLLO.EMPLOYEEID;
    }
}
// setUpHistory() cuts the first six characters, "?GLLO:", to get the record's field name, so these
// equates must keep that prefix followed by the exact field name.
const char* partyEquate(LoanParty p) {
    return p == LoanParty::Vendor     ? "?GLLO:VENDORID"
           : p == LoanParty::Customer ? "?GLLO:CUSTOMERID"
                                      : "?GLLO:EMPLOYEEID";
}
// These are names in the procedure registry, called through picked(), and not functions of this
// module. They must match the names under which the lists are registered.
const char* partyPicker(LoanParty p) {
    return p == LoanParty::Vendor ? "BROWSEAPVENDOR" : p == LoanParty::Customer ? "BROWSEARCUST" : "BROWSEPREMP";
}
// Only a loan from a lender uses payables batches; a customer's and an employee's loan both use
// receivables batches.
bool payables(LoanParty p) { return p == LoanParty::Vendor; }

// Reads the party into the thread's buffer of its file (the schedule report names it from there);
// its name, or none when there is no such record.
std::optional<std::string> readParty(LoanParty p, uint32_t id) {
    // The key is put in the buffer before the fetch. Number 0 is never looked up, and on a miss
    // the buffer is cleared, so that the report and the income account offer do not take up the
    // party read before.
    switch (p) {
        case LoanParty::Vendor:
            APV.VENDORID = id;
            if (id != 0 && access(APV).tryFetch("KEYVENDORID") == 0) return clip(APV.VENDORNAME.str());
            access(APV).clearBuffer();
            return std::nullopt;
        case LoanParty::Customer:
            ARC.CUSTOMERID = id;
            if (id != 0 && access(ARC).tryFetch("KEYCUSTOMERID") == 0) return clip(ARC.CUSTOMERNAME.str());
            access(ARC).clearBuffer();
            return std::nullopt;
        default:
            // A number with no employee key becomes 0, which skips the fetch and ends as "not
            // found" instead of reading some other employee.
            PRE.EMPLOYEEID = employeeKey(id).value_or(0);
            if (PRE.EMPLOYEEID != 0 && access(PRE).tryFetch("KEYEMPLOYEEID") == 0) return clip(PRE.FULLNAME.str());
            access(PRE).clearBuffer();
            return std::nullopt;
    }
}

// Puts the loan's present party into the file's shared buffer before its list is opened.
// chosenParty() reads the same field afterwards, so the two must name the same buffer for each
// party.
void seedPartyPicker(LoanParty p, uint32_t id) {
    if (p == LoanParty::Vendor) APV.VENDORID = id;
    else if (p == LoanParty::Customer) ARC.CUSTOMERID = id;
    else PRE.EMPLOYEEID = employeeKey(id).value_or(0);
}
// Valid only after picked() answered true; before that the buffer holds the number seeded for the
// list, not a choice.
uint32_t chosenParty(LoanParty p) {
    return p == LoanParty::Vendor ? APV.VENDORID : p == LoanParty::Customer ? ARC.CUSTOMERID : PRE.EMPLOYEEID;
}

// The invoice batch's description, from the payables or receivables batches; none when not on file.
std::optional<std::string> readBatch(LoanParty p, uint16_t id) {
    // Batch 0 stands for no batch. It has no description, and checkBatch() accepts it without a
    // lookup.
    if (id == 0) return std::nullopt;
    if (payables(p)) {
        APB.BATCHID = id;
        if (access(APB).tryFetch("KEYBATCHID") == 0) return clip(APB.DESCRIPTION.str());
        access(APB).clearBuffer();
    } else {
        ARB.BATCHID = id;
        if (access(ARB).tryFetch("KEYBATCHID") == 0) return clip(ARB.DESCRIPTION.str());
        access(ARB).clearBuffer();
    }
    return std::nullopt;
}

std::optional<std::string> accountDescription(const std::string& number) {
    if (number.empty()) return std::nullopt;
    // The lookup uses a record of its own, so the shared GLM buffer, through which the account
    // list hands back its choice, is left alone. checkAccount() also uses the empty result as its
    // test that an account is not on file.
    LocalRecord<GLMASTERRecord> account;
    account.rec.AccountNumber = number;
    if (account.file().tryFetch("KEYACCOUNT") != 0) return std::nullopt;
    return clip(cutToChars(account.rec.Description.str(), 30));
}

// Opens a pick list with the select request; true when a record was chosen.
bool picked(const std::function<void()>& procedure) {
    // The request must be set immediately before the call and the response read immediately after
    // it, since both are shared with other procedures.
    globalRequest() = SelectRecord;
    procedure();
    return globalResponse() == RequestCompleted;
}

// Another module's pick list, by its exported name; false where the suite does not have it.
bool picked(const char* exportedName) {
    // To the caller a missing list looks the same as a list closed without a choice, so a typed
    // party that is not on file is then refused.
    if (!ProcedureRegistry::instance().contains(exportedName)) return false;
    // The lambda selects the overload above, which sets the request and reads the response; it
    // does not call this one again.
    return picked([exportedName] { ProcedureRegistry::instance().call(exportedName); });
}

// ---- the window ----

struct Locals {
    uint8_t browseType = 0;  // 0 actual payments, 1 the original schedule
    // These four hold the figures of the row being built, and SetQueueRecord() overwrites them for
    // each row. They are not the highlighted payment's figures; changePayment() reads those from
    // GLA.
    Dec<15, 2> dPrincipal, dInterest, dPayment, dBalance;
    // The totals beginning with o are those of the original schedule and those beginning with a
    // are the actual ones. refreshTotals() sets all six together.
    Dec<15, 2> oPrincipal, oInterest, oPayments, aPrincipal, aInterest, aPayment;
};

// The parts are placed from the entry's width so that the description always ends at 352. A width
// of 56 gives the entry 88 to 144, the button 146 to 158, and a description from 162 that is 190
// wide.
void addLookupRow(Window& w, const Control& tab, const char* prompt, const char* equate, Binding field,
                  const char* picture, int width, const char* button, const char* description, int y) {
    w.prompt(std::string(equate) + ":Prompt", prompt, {14, y, 72, 10}).in(tab);
    w.entry(equate, {88, y, width, 10}, field, picture).in(tab);
    w.button(button, "...", {90 + width, y - 1, 12, 12}).in(tab);
    if (description) w.string(description, "", {106 + width, y, 246 - width, 10}).in(tab);
}

void buildInformationTab(Window& w, const Control& tab, const Variant& v) {
    w.prompt("?GLLO:Description:Prompt", "Loan Description", {14, 24, 72, 10}).in(tab);
    w.entry("?GLLO:Description", {88, 24, 160, 10}, GLLO.Description, "@s40").in(tab);
    w.prompt("?GLLO:LOANAMOUNT:Prompt", "Loan Amount", {16, 50, 68, 10}).in(tab);
    w.entry("?GLLO:LOANAMOUNT", {88, 50, 80, 10}, GLLO.LOANAMOUNT, "@n-19.2b").in(tab);
    w.button("?RecalculateAmount", "", {172, 49, 14, 12}).icon("calc.ico").tip("Recalculate Loan Amount (F2)").in(tab);
    w.prompt("?GLLO:INTERESTRATE:Prompt", "Interest Rate", {16, 64, 68, 10}).in(tab);
    w.entry("?GLLO:INTERESTRATE", {88, 64, 50, 10}, GLLO.INTERESTRATE, "@n-9.3~%~b").in(tab);
    w.prompt("?GLLO:TERMINMONTHS:Prompt", "Term In Months", {16, 78, 68, 10}).in(tab);
    w.entry("?GLLO:TERMINMONTHS", {88, 78, 30, 10}, GLLO.TERMINMONTHS, "@n_4b").in(tab);
    w.prompt("?GLLO:MONTHLYPAYMENT:Prompt", "Monthly Payment", {16, 92, 68, 10}).in(tab);
    w.entry("?GLLO:MONTHLYPAYMENT", {88, 92, 80, 10}, GLLO.MONTHLYPAYMENT, "@n-19.2b").in(tab);
    w.button("?RecalculatePayment", "", {172, 91, 14, 12})
        .icon("calc.ico")
        .tip("Recalculate Monthly Payment (F2)")
        .in(tab);
    w.string("?LoanCalculator", "Loan Calculator", {144, 71, 64, 10}).in(tab);

    w.prompt("?GLLO:LOANDATE:Prompt", "Loan Origination Date", {212, 50, 84, 10}).in(tab);
    w.entry("?GLLO:LOANDATE", {298, 50, 40, 10}, GLLO.LOANDATE, "@d1b").in(tab);
    w.button("?LoanDateCalendar", "...", {340, 49, 12, 12}).in(tab);
    w.prompt("?GLLO:DUEDATE:Prompt", "First Payment Due Date", {212, 64, 84, 10}).in(tab);
    w.entry("?GLLO:DUEDATE", {298, 64, 40, 10}, GLLO.DUEDATE, "@d1b").in(tab);
    w.button("?DueDateCalendar", "...", {340, 63, 12, 12}).in(tab);

    // The tab is built from the variant: a lender's loan costs interest and a borrower's earns it,
    // so the prompts differ while the bound fields stay the same. Only the party row is bound to a
    // different field for each party.
    addLookupRow(w, tab, "Loan Account", "?GLLO:LoanAccount", GLLO.LoanAccount, "@s12", 56, "?LoanAccountLookup",
                 "?LOC:LOANACCOUNTDESC", 118);
    addLookupRow(w, tab, v.party == LoanParty::Vendor ? "Interest Expense" : "Interest Income", "?GLLO:InterestAccount",
                 GLLO.InterestAccount, "@s12", 56, "?InterestAccountLookup", "?LOC:INTERESTACCOUNTDESC", 132);
    addLookupRow(w, tab, v.party == LoanParty::Vendor ? "Lender" : "Borrower", partyEquate(v.party),
                 partyField(v.party), "@n_7b", 40, "?PartyLookup", "?PartyName", 146);
    w.prompt("?GLLO:LoanNumber:Prompt", "Loan Number", {14, 160, 72, 10}).in(tab);
    w.entry("?GLLO:LoanNumber", {88, 160, 124, 10}, GLLO.LoanNumber, "@s30").in(tab);
    addLookupRow(w, tab, payables(v.party) ? "AP Batch" : "AR Invoice Batch", "?GLLO:BATCHID", GLLO.BATCHID, "@n6", 30,
                 "?BatchLookup", "?BatchDescription", 174);
}

void buildScheduleTab(Window& w, const Control& tab, Locals& loc) {
    // The radio values "0" and "1" are what Locals::browseType receives, and SetQueueRecord() and
    // applyBrowseType() take 0 as the actual view.
    const Control& view = w.option("?LOC:BrowseType", "", {10, 20, 200, 14}, loc.browseType).in(tab);
    w.radio(view, "?LOC:BrowseType:Actual", "Actual Payments", {14, 22, 76, 10}, "0");
    w.radio(view, "?LOC:BrowseType:Original", "Original Payment Schedule", {94, 22, 110, 10}, "1");
    // The six columns must stay in step with the six addField() calls in LoanForm::Init() and with
    // the six cell styles given to a paid row.
    w.list("?ScheduleList", {10, 38, 342, 150})
        .columns({{"#", 22, "@n4"},
                  {"Date", 42, "@d1b"},
                  {"Principal", 62, "@n-19.2"},
                  {"Interest", 62, "@n-19.2"},
                  {"Payment", 62, "@n-19.2"},
                  {"Balance", 70, "@n-19.2"}})
        .in(tab);
    // Each entry gives one line of totals, its three fields placed at 78, 142 and 206. The fields
    // are read-only and skipped when tabbing, as they are worked out and never typed.
    const struct {
        const char* prompt;
        const char* equates[3];
        Dec<15, 2>* values[3];
        int y;
    } totals[] = {{"Actual Totals:",
                   {"?LOC:APRINCIPAL", "?LOC:AINTEREST", "?LOC:APAYMENT"},
                   {&loc.aPrincipal, &loc.aInterest, &loc.aPayment},
                   192},
                  {"Original Totals:",
                   {"?LOC:OPRINCIPAL", "?LOC:OINTEREST", "?LOC:OPAYMENTS"},
                   {&loc.oPrincipal, &loc.oInterest, &loc.oPayments},
                   206}};
    for (const auto& t : totals) {
        w.prompt(std::string(t.equates[0]) + ":Prompt", t.prompt, {10, t.y, 62, 10}).in(tab);
        for (int i = 0; i < 3; ++i)
            w.entry(t.equates[i], {78 + 64 * i, t.y, 60, 10}, *t.values[i], "@n-15.2").readOnly().skip().in(tab);
    }
    w.button("?CreateSchedule", "Create Payment Schedule", {10, 224, 100, 14}).in(tab);
    w.button("?PrintSchedule", "Print Payment Schedule", {114, 224, 100, 14}).in(tab);
    w.button("?Change", "Change", {218, 224, 50, 14}).in(tab);
}

void buildWindow(Window& w, const Variant& v, Locals& loc) {
    Control& sheet = w.sheet("?Sheet", {4, 4, 352, 246});
    buildInformationTab(w, w.tab(sheet, "?Tab:Information", "Loan Information"), v);
    buildScheduleTab(w, w.tab(sheet, "?Tab:Schedule", "Payment Schedule"), loc);
    const Control& attachments = w.tab(sheet, "?Tab:Attachments", "Attachments");
    const Control& notes = w.tab(sheet, "?Tab:Notes", "Notes");
    LoanDocuments::build(w, attachments, notes, v.documentButtons);
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
    w.button("?Help", "&Help", {});
}

// The schedule's rows: the actual or the original figures, paid payments grey in the actual view.
class ScheduleList : public Browse {
public:
    ScheduleList(WindowManager& m, int control, View& view, Locals& loc, CellStyle paid)
        : Browse(m, control, view, GLA), loc_(loc), paid_(paid) {}

    // The figures of the chosen view are copied to the locals first, because the base call fills
    // the row from the fields that Init() added, and those are the locals. The style comes after
    // it, once the row is there.
    void SetQueueRecord() override {
        const bool actual = loc_.browseType == 0;
        loc_.dPrincipal = actual ? GLA.ACTUALPRINCIPAL : GLA.PRINCIPALAMOUNT;
        loc_.dInterest = actual ? GLA.ACTUALINTEREST : GLA.INTERESTAMOUNT;
        loc_.dPayment = actual ? GLA.ACTUALAMOUNT : GLA.PAYMENTAMOUNT;
        loc_.dBalance = actual ? GLA.ACTUALLOANBALANCE : GLA.LOANBALANCE;
        Browse::SetQueueRecord();
        // One style for each of the six columns, so the whole row is marked. The original view
        // leaves paid rows unmarked, since paying does not alter the original schedule.
        if (actual && GLA.PAID) queueRow().styles.assign(6, paid_);
    }

private:
    Locals& loc_;
    CellStyle paid_;
};

class LoanForm : public Form {
public:
    // The window must already be built, since the attachments tab is looked up here. The variant,
    // the locals and the view are kept by reference and must outlive the form.
    LoanForm(Window& w, const Variant& v, Locals& loc, View& schedule)
        : Form(w, access(GLLO)), v_(v), loc_(loc), scheduleView_(schedule), documents_(*this, w["?Tab:Attachments"]) {
        HoldNumbersWhenFree = true;  // the schedule and the documents hold the number before they write
        documents_.holdNumberFirst([this] { return HoldNumbers(); });
        documents_.setQuestionIcon(v_.questionIcon);
    }

    // The order matters: the request is settled before PrimeUpdate() readies the loan, the lists
    // need that loan's number, the names and totals need its fields, and the window opens last
    // with everything filled in.
    int Init() override {
        ProcedureName = v_.procedureName;
        if (int level = Form::Init()) return level;
        if (Request == NoRequest) Request = InsertRecord;  // started from the main program's menu: a new loan
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?GLLO:Description");
        AddItem(w.id("?Cancel"), RequestCancelled);
        setUpFrame();
        setUpHistory();
        // Each field listed here needs its button in pressButtonBeside(), or F2 on it would be
        // swallowed without doing anything.
        for (const char* equate :
             {"?GLLO:LOANAMOUNT", "?GLLO:MONTHLYPAYMENT", "?GLLO:LOANDATE", "?GLLO:DUEDATE", "?GLLO:LoanAccount",
              "?GLLO:InterestAccount", partyEquate(v_.party), "?GLLO:BATCHID"})
            w[equate].alert(Key::F2);
        w["?PrintSchedule"].alert(Key::MouseRight);
        SetAlerts();
        // Leaving here means that schedule_ was never made and the window was never opened.
        // NumbersHeld() therefore tests schedule_ before using it.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // Kept apart from the GLLO buffer so that Kill() clears what was filed under the number
        // this form worked with. NumbersHeld() updates it when a number is held.
        loanId_ = GLLO.LOANID;

        schedule_ = std::make_unique<ScheduleList>(*this, w.id("?ScheduleList"), scheduleView_, loc_, v_.paid);
        schedule_->addField(GLA.PAYMENTNUMBER, "@n4");
        schedule_->addField(GLA.Date, "@d1b");
        schedule_->addField(loc_.dPrincipal, "@n-19.2");
        schedule_->addField(loc_.dInterest, "@n-19.2");
        schedule_->addField(loc_.dPayment, "@n-19.2");
        schedule_->addField(loc_.dBalance, "@n-19.2");
        schedule_->addSortOrder("KEYLOANID");
        schedule_->addRange(GLLO.LOANID);
        schedule_->Stripes = true;
        schedule_->Init();
        documents_.Init(Request == ViewRecord);
        AddItem(documents_);
        // Disabling the buttons does not stop a double click on the list, so changePayment() tests
        // for view mode itself.
        if (Request == ViewRecord)
            for (const char* equate : {"?CreateSchedule", "?Change"}) w[equate].disable();

        refreshNames();
        refreshTotals();
        applyBrowseType();
        w.setTitle(caption());
        Open();
        return Level::GoOn;
    }

    // A new loan: its type, today's loan date and as its first payment date none (from a lender or
    // to a customer) or the first day of the suite's day count, 12/29/00 (to an employee).
    void PrimeFields() override {
        GLLO.Type = v_.type;
        GLLO.LOANDATE = today();
        GLLO.DUEDATE = v_.party == LoanParty::Employee ? Date(1) : Date();
    }

    int Kill() override {
        // Three things must hold: the loan is new, OK never saved it, and it has a number. Without
        // the loanSaved_ test, closing after a successful save would remove the new loan's
        // schedule and documents.
        if (Request == InsertRecord && !loanSaved_ && loanId_ != 0) (void)removeLoanFiling(loanId_, false);
        return Form::Kill();
    }

    using Form::Run;
    // The using line above keeps the base's Run() without arguments visible, which this overload
    // would otherwise hide; runLoanForm() calls it.
    int Run(int number, int request) override {
        // View mode refuses every request from the lists, even though their buttons stay on the
        // window.
        if (Request == ViewRecord) return RequestCancelled;
        if (number == LoanDocuments::kAttachmentForm || number == LoanDocuments::kNoteForm)
            return HoldNumbers() ? documents_.run(number, request) : RequestCancelled;
        return RequestCancelled;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        const Control* c = w.control(field);
        const std::string equate = c ? c->equate() : std::string();
        // OK leaves through takeOk(), which calls Form::TakeAccepted() itself. Other controls do
        // their own work first and then reach the base at the end, except that a refused account,
        // party or batch returns early so the base does not accept it.
        if (field == OkControl && Request != ViewRecord) return takeOk();
        if (equate == "?Help") w.pressKey(Key::F1);
        else if (equate == "?RecalculateAmount") recalculateAmount();
        else if (equate == "?RecalculatePayment") recalculatePayment();
        else if (equate == "?LoanDateCalendar") pickDate(GLLO.LOANDATE, false);
        else if (equate == "?DueDateCalendar") pickDate(GLLO.DUEDATE, true);
        else if (equate == "?GLLO:DUEDATE") {
            // The payment dates are counted in months from this one, so 31 January becomes 28
            // January at once and the field shows the date that will be used.
            GLLO.DUEDATE = firstPaymentDateRule(GLLO.DUEDATE);
            w["?GLLO:DUEDATE"].display();
        } else if (equate == "?LoanAccountLookup") pickAccount(GLLO.LoanAccount);
        else if (equate == "?InterestAccountLookup") pickAccount(GLLO.InterestAccount);
        else if (equate == "?PartyLookup") pickParty();
        else if (equate == "?BatchLookup") pickBatch();
        else if ((equate == "?GLLO:LoanAccount" || equate == "?GLLO:InterestAccount") && !AcceptAll) {
            // This runs when the field is accepted by itself. While AcceptAll is set it is
            // skipped, so the account list does not open from here then.
            if (!checkAccount(equate, equate == "?GLLO:LoanAccount" ? GLLO.LoanAccount : GLLO.InterestAccount))
                return Level::DealtWith;
        } else if (equate == partyEquate(v_.party) && (!AcceptAll || v_.party == LoanParty::Customer)) {
            // For a customer the check also runs while AcceptAll is set, so an unknown customer is
            // caught and the default income account is offered at that time too.
            if (!checkParty()) return Level::DealtWith;
        } else if (equate == "?GLLO:BATCHID" && !AcceptAll) {
            if (!checkBatch()) return Level::DealtWith;
        } else if (equate.rfind("?LOC:BrowseType", 0) == 0) {
            // The prefix matches the option as well as both of its radio buttons. Update() must
            // bring in the new choice before the rows are read again, because SetQueueRecord()
            // picks its figures by it.
            Update();
            schedule_->resetFromFile();
            applyBrowseType();
        } else if (equate == "?CreateSchedule") createSchedule();
        else if (equate == "?PrintSchedule") printSchedule();
        else if (equate == "?Change" || (equate == "?ScheduleList" && w.keyCode() == Key::MouseLeft2)) changePayment();
        return Form::TakeAccepted();
    }

    int TakeSelected() override {
        Window& w = window();
        // Moving into an empty payment field fills it from the other terms: 1200.00 at no interest
        // over 12 months gives 100.00. A payment already there is left alone, so one agreed by
        // hand is not replaced.
        if (w.field() == w.id("?GLLO:MONTHLYPAYMENT") && Request != ViewRecord && GLLO.MONTHLYPAYMENT == 0 &&
            GLLO.LOANAMOUNT != 0 && GLLO.TERMINMONTHS != 0) {
            GLLO.MONTHLYPAYMENT = CalcLoanPayment(GLLO.LOANAMOUNT, GLLO.INTERESTRATE, GLLO.TERMINMONTHS);
            w["?GLLO:MONTHLYPAYMENT"].display();
        }
        return Form::TakeSelected();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        // F2 counts as handled even when pressButtonBeside() finds no button that can be pressed,
        // so the base does not see the key as well.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            pressButtonBeside(w.field());
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::MouseRight && w.field() == w.id("?PrintSchedule")) {
            printMenu();
            return Level::DealtWith;
        }
        return Form::TakeFieldEvent();
    }

protected:
    // Rows a loan that was never saved left under this number (a form that was killed) are cleared
    // away first; a number held after the form opened brings the lists to it.
    void NumbersHeld() override {
        (void)removeLoanFiling(GLLO.LOANID, false);
        // Kill() must clean up under the number now held, not the one the form opened with.
        loanId_ = GLLO.LOANID;
        // A number may be held before Init() has made the lists; there is nothing to bring up to
        // date then.
        if (!schedule_) return;
        schedule_->Reset(true);
        documents_.refresh();
    }

    int SaveRecord() override {
        // takeOk() cannot tell from the level that TakeAccepted() returns whether the record was
        // written, so the outcome is noted here, where it is known.
        const int level = Form::SaveRecord();
        saved_ = level == Level::Benign;
        return level;
    }

    // A loan deleted through its form takes its schedule, attachments and notes with it, as one.
    int RemoveRecord() override { return removeLoanFiling(GLLO.LOANID, true) ? Level::Benign : Level::Notify; }

private:
    void setUpFrame() {
        ProcedureFrame* frame = ProcedureFrame::of(*this);
        // Without a frame the form still works, but it has no navigation buttons, edit menu,
        // letter case, remembered entries or help topic.
        if (!frame) return;
        Window& w = window();
        frame->useNavigation({w.id("?OK")});
        frame->useEditMenu();
        frame->useLetterCase(w.id("?GLLO:Description"), "GLLO:Description");
        frame->useLetterCase(w.id("?GLLO:LoanNumber"), "GLLO:LoanNumber");
        for (const char* equate :
             {"?GLLO:Description", "?GLLO:InterestAccount", "?GLLO:LoanAccount", "?GLLO:LoanNumber"})
            frame->rememberEntries(w.id(equate), equate);
        frame->setHelpTopic(v_.helpTopic);
    }

    void setUpHistory() {
        Window& w = window();
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLLO, saved());
        // These are field names of GLLOANRecord. The looked-up field is used without a test, so
        // each name must exist there, and each needs a control named "?GLLO:" plus the same name.
        for (const char* field : {"Description", "LOANAMOUNT", "INTERESTRATE", "TERMINMONTHS", "MONTHLYPAYMENT",
                                  "LOANDATE", "DUEDATE", "LoanAccount", "InterestAccount", "LoanNumber", "BATCHID"})
            AddHistoryField(w.id(std::string("?GLLO:") + field), GLLOANRecord::descriptor().field(field)->number);
        // "?GLLO:VENDORID" without its first six characters is "VENDORID", the record's field
        // name. The party is added separately because its field differs from variant to variant.
        const std::string party = std::string(partyEquate(v_.party)).substr(6);
        AddHistoryField(w.id(partyEquate(v_.party)), GLLOANRecord::descriptor().field(party)->number);
    }
    // One copy per thread, which outlives the form: the next loan form opened on the same thread
    // can recall these values, and the three variants share them.
    static GLLOANRecord& saved() {
        thread_local GLLOANRecord copy;
        return copy;
    }

    std::string caption() const {
        switch (Request) {
            case ViewRecord: return "View Record";
            case InsertRecord: return v_.insertCaption;
            case ChangeRecord: return v_.changeCaption;
            default: return "";
        }
    }

    int takeOk() {
        Update();
        // A loan without a description is not saved. The check comes before anything is written,
        // and a description of blanks counts as empty.
        if (clip(GLLO.Description.str()).empty()) {
            window().select("?GLLO:Description");
            return Level::DealtWith;
        }
        // Asked before the save, since afterwards the record and its saved state may no longer
        // differ. It decides only whether a changed loan is logged.
        const bool wasChanged = changed();
        // Cleared so that a save from an earlier press of OK is not taken for this one.
        saved_ = false;
        const int level = Form::TakeAccepted();
        if (!saved_) return level;
        // From now on Kill() leaves the schedule, attachments and notes in place.
        loanSaved_ = true;
        // The log texts end in an open bracket that is closed here, so number 12 reads "(12) "
        // followed by the party's name.
        const std::string party = std::to_string(partyField(v_.party)) + ") " + partyName_;
        // A new loan is logged whenever it is saved, an existing one only when something in it had
        // changed.
        if (Request == InsertRecord) logUserActivity(kLoanFormLogArea, v_.addedLog + party);
        else if (wasChanged) logUserActivity(kLoanFormLogArea, v_.changedLog + party);
        return level;
    }

    // ---- names beside the fields ----
    void refreshNames() {
        Window& w = window();
        w["?LOC:LOANACCOUNTDESC"].setText(accountDescription(clip(GLLO.LoanAccount.str())).value_or(""));
        w["?LOC:INTERESTACCOUNTDESC"].setText(accountDescription(clip(GLLO.InterestAccount.str())).value_or(""));
        // Besides the name this loads the party's record into its shared buffer, on which
        // offerIncomeAccount() depends. The name is kept for the log line written on OK.
        partyName_ = readParty(v_.party, partyField(v_.party)).value_or("");
        w["?PartyName"].setText(partyName_);
        w["?BatchDescription"].setText(readBatch(v_.party, GLLO.BATCHID).value_or(""));
        w.displayAll();
    }

    void refreshTotals() {
        std::vector<LoanPayment> rows;
        // The totals are taken from the stored schedule and not from the list's rows, so they do
        // not depend on what the list has loaded or on the view chosen.
        for (const StoredPayment& s : readSchedule(GLLO.LOANID)) rows.push_back(s.payment);
        const ScheduleTotals t = scheduleTotals(rows);
        loc_.oPrincipal = t.principal;
        loc_.oInterest = t.interest;
        loc_.oPayments = t.payment;
        loc_.aPrincipal = t.actualPrincipal;
        loc_.aInterest = t.actualInterest;
        loc_.aPayment = t.actualAmount;
        window().displayAll();
    }

    void applyBrowseType() {
        Window& w = window();
        const bool actual = loc_.browseType == 0;
        // Both lines of totals keep their figures; the one that does not belong to the chosen view
        // is greyed out.
        for (const char* equate : {"?LOC:APRINCIPAL:Prompt", "?LOC:APRINCIPAL", "?LOC:AINTEREST", "?LOC:APAYMENT"})
            w[equate].disable(!actual);
        for (const char* equate : {"?LOC:OPRINCIPAL:Prompt", "?LOC:OPRINCIPAL", "?LOC:OINTEREST", "?LOC:OPAYMENTS"})
            w[equate].disable(actual);
    }

    void refreshSchedule(int highlight = 0) {
        schedule_->resetFromFile();
        // Rows count from 1, and 0 leaves the highlight to the list. A row beyond the new count is
        // ignored, as the schedule may have become shorter.
        if (highlight > 0 && highlight <= schedule_->rowCount()) window()["?ScheduleList"].selectRow(highlight);
        refreshTotals();
    }

    // ---- the loan calculator ----
    void recalculateAmount() {
        Window& w = window();
        Update();
        // A zero rate asks for a rate instead of calculating, because CalcLoanAmount() returns 0
        // for it and would wipe out the amount.
        if (GLLO.INTERESTRATE == 0) return w.select("?GLLO:INTERESTRATE");
        if (GLLO.TERMINMONTHS == 0) return w.select("?GLLO:TERMINMONTHS");
        if (GLLO.MONTHLYPAYMENT == 0) return w.select("?GLLO:MONTHLYPAYMENT");
        GLLO.LOANAMOUNT = CalcLoanAmount(GLLO.MONTHLYPAYMENT, GLLO.INTERESTRATE, GLLO.TERMINMONTHS);
        w["?GLLO:LOANAMOUNT"].display();
    }

    void recalculatePayment() {
        Window& w = window();
        Update();
        if (GLLO.LOANAMOUNT == 0) return w.select("?GLLO:LOANAMOUNT");
        if (GLLO.TERMINMONTHS == 0) return w.select("?GLLO:TERMINMONTHS");
        // The engine rounds up to the cent: 10000.00 at 6.000 over 12 months works out at about
        // 860.6643 and is stored as 860.67. The last payment of the schedule absorbs the excess.
        GLLO.MONTHLYPAYMENT = CalcLoanPayment(GLLO.LOANAMOUNT, GLLO.INTERESTRATE, GLLO.TERMINMONTHS);
        w["?GLLO:MONTHLYPAYMENT"].display();
    }

    void pickDate(Date& field, bool firstPayment) {
        // Typed text is taken in first, since displayAll() below would otherwise show the older
        // values over it.
        Update();
        const std::optional<Date> chosen = askDate("Select a Date", field);
        if (!chosen) return;
        // A picked first payment date follows the same rule as a typed one, so 31 March becomes 28
        // March. The loan date is kept as picked.
        field = firstPayment ? firstPaymentDateRule(*chosen) : *chosen;
        window().displayAll();
    }

    // ---- lookups ----
    // A typed account must be on file; the account list opens for one that is not.
    bool checkAccount(const std::string& equate, Str<12>& field) {
        const std::string typed = clip(field.str());
        // An empty account passes, and its description is then cleared by refreshNames().
        if (!typed.empty() && !accountDescription(typed)) {
            GLM.AccountNumber = typed;
            // The filter is shared, and LoanDocuments::run() puts the loan's number in it for a
            // new note. It is emptied here so that an earlier value does not reach the account
            // list.
            REPORTFILTER.set(Str<3000>());
            if (!picked(&BrowseGLMaster)) {
                // Without a choice the unknown account stays in the field, which gets the focus
                // back, and the false keeps the event from going further.
                window().select(equate);
                return false;
            }
            field = GLM.AccountNumber.str();
        }
        refreshNames();
        return true;
    }

    void pickAccount(Str<12>& field) {
        Update();
        GLM.AccountNumber = field.str();
        REPORTFILTER.set(Str<3000>());
        // Closing the list without a choice leaves the field as it was. The names are refreshed in
        // either case.
        if (picked(&BrowseGLMaster)) field = GLM.AccountNumber.str();
        refreshNames();
    }

    // A typed party must be on file; the party's list opens for one that is not (an employee number
    // beyond the employee file's 16-bit key names no employee). A customer's default income account
    // is offered for the interest.
    bool checkParty() {
        Window& w = window();
        // A reference into GLLO, so the assignment further down changes the loan itself.
        uint32_t& id = partyField(v_.party);
        // No party is allowed. The refresh clears the name and the party buffer, so nothing of the
        // former party remains.
        if (id == 0) {
            refreshNames();
            return true;
        }
        if (!readParty(v_.party, id)) {
            seedPartyPicker(v_.party, id);
            if (!picked(partyPicker(v_.party))) {
                w.select(partyEquate(v_.party));
                return false;
            }
            id = chosenParty(v_.party);
        }
        // This must come before the offer below, because it reads the chosen customer into ARC,
        // from which the income account is taken.
        refreshNames();
        if (v_.party == LoanParty::Customer) offerIncomeAccount();
        return true;
    }

    void pickParty() {
        Update();
        // The list is seeded with the loan's present party. Leaving it without a choice changes
        // nothing, and a choice goes through checkParty(), so it gets the same name and income
        // account as a typed number.
        seedPartyPicker(v_.party, partyField(v_.party));
        if (!picked(partyPicker(v_.party))) return;
        partyField(v_.party) = chosenParty(v_.party);
        window().displayAll();
        (void)checkParty();
    }

    void offerIncomeAccount() {
        const std::string income = clip(ARC.IncomeAccount.str());
        const std::string current = clip(GLLO.InterestAccount.str());
        // There is nothing to ask when the customer has no default account or the loan already
        // uses it.
        if (income.empty() || income == current) return;
        // An empty interest account is filled in without a question. An existing one is replaced
        // only on Yes, the first button, which answers 1.
        if (!current.empty() && message("Replace existing Interest Account (" + current +
                                            ")|with Default Customer Income Account (" + income + ")?",
                                        "Replace Account?", Icon::None, "&Yes|&No") != 1)
            return;
        GLLO.InterestAccount = income;
        refreshNames();
    }

    // A typed batch number that names no batch offers the batches to choose from.
    bool checkBatch() {
        // Batch 0 passes as no batch. Which file is searched follows from the party, and the seed,
        // the list and the choice below must all use that same file.
        if (GLLO.BATCHID != 0 && !readBatch(v_.party, GLLO.BATCHID)) {
            seedBatchPicker();
            if (!picked(payables(v_.party) ? &SelectAPBatch : &SelectARBatch)) {
                window().select("?GLLO:BATCHID");
                return false;
            }
            GLLO.BATCHID = payables(v_.party) ? APB.BATCHID : ARB.BATCHID;
        }
        refreshNames();
        return true;
    }

    void pickBatch() {
        Update();
        seedBatchPicker();
        if (picked(payables(v_.party) ? &SelectAPBatch : &SelectARBatch))
            GLLO.BATCHID = payables(v_.party) ? APB.BATCHID : ARB.BATCHID;
        refreshNames();
    }

    void seedBatchPicker() {
        // The payables and receivables lists work on different buffers, so the loan's batch number
        // goes into the one that the opened list hands its choice back in.
        if (payables(v_.party)) APB.BATCHID = GLLO.BATCHID;
        else ARB.BATCHID = GLLO.BATCHID;
    }

    void pressButtonBeside(int field) {
        Window& w = window();
        const std::string equate = w.control(field) ? w.control(field)->equate() : "";
        // Every field that Init() alerts for F2 has its button here; any other field gives none
        // and nothing is posted.
        const char* button = equate == "?GLLO:LOANAMOUNT"        ? "?RecalculateAmount"
                             : equate == "?GLLO:MONTHLYPAYMENT"  ? "?RecalculatePayment"
                             : equate == "?GLLO:LOANDATE"        ? "?LoanDateCalendar"
                             : equate == "?GLLO:DUEDATE"         ? "?DueDateCalendar"
                             : equate == "?GLLO:LoanAccount"     ? "?LoanAccountLookup"
                             : equate == "?GLLO:InterestAccount" ? "?InterestAccountLookup"
                             : equate == "?GLLO:BATCHID"         ? "?BatchLookup"
                             : equate == partyEquate(v_.party)   ? "?PartyLookup"
                                                                 : nullptr;
        // The key does what a click would do and no more: a hidden or disabled button is not
        // pressed. The event is posted, so the work runs later through TakeAccepted().
        if (Control* b = button ? w.find(button) : nullptr; b && b->visible() && b->enabled())
            w.post(Ev::Accepted, b->id());
    }

    // ---- the schedule ----
    void createSchedule() {
        Window& w = window();
        Update();
        // The loan is checked before any question is asked, and the refusal names the field to
        // correct. Its tab has to be showing before that field can take the focus.
        if (const std::optional<ScheduleRefusal> r = scheduleRefusal(GLLO)) {
            message(r->text, r->title, v_.refusalIcon);
            w["?Sheet"].showTab(w.id("?Tab:Information"));  // the loan's figures stand on its first tab
            w.refresh();
            w.select(r->field);
            return;
        }
        if (schedule_->rowCount() > 0) {
            // No stands first here, so Yes answers 2, unlike the other Yes and No questions of
            // this form.
            if (message("Replace the currently displayed payment schedule?", "Replace Schedule?", v_.questionIcon,
                        "&No|&Yes") != 2)
                return;
        }
        // Holding must come before the schedule is written for another reason too: NumbersHeld()
        // clears whatever is filed under the number and would take a new schedule with it.
        if (!HoldNumbers()) return;  // the schedule is kept under the loan's number
        w.setBusy(true);
        (void)CreatePaymentSchedule(GLLO);
        w.setBusy(false);
        refreshSchedule(1);
    }

    // The schedule names the lender from the vendor buffer, any borrower from the customer buffer:
    // for a loan to an employee that is the loan's customer, which it has none of.
    void printSchedule() {
        Update();
        // The party type and the buffers are set up before the report runs, because it takes the
        // party's name from there.
        LoanPartyType.set(Str<10>(v_.partyType));
        (void)readParty(v_.party, partyField(v_.party));
        // A customer number of 0 makes readParty() clear the customer buffer, so the report does
        // not show a customer left over from earlier work.
        if (v_.party == LoanParty::Employee) (void)readParty(LoanParty::Customer, GLLO.CUSTOMERID);
        PrintAmortizationSchedule();
        // Direct printing holds for one report: printMenu() sets the switch to 0, and it goes back
        // to 1 here once the report has run.
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
    }

    void printMenu() {
        // A variant without the menu treats the right click as a press of the button itself.
        if (!v_.printMenu) return window().post(Ev::Accepted, window().id("?PrintSchedule"));
        switch (popup(kPrintMenu)) {
            case 1: window().post(Ev::Accepted, window().id("?PrintSchedule")); break;
            case 2:
                // Set before the event is posted, so that printSchedule() finds it when the event
                // arrives.
                GLO_PRINTPREVIEW = 0;
                window().post(Ev::Accepted, window().id("?PrintSchedule"));
                break;
            default: break;
        }
    }

    // "Change": the highlighted payment by hand (ChangePrincipal), or additional principal on many
    // (AddPrincipal); an empty schedule changes nothing.
    void changePayment() {
        // Stops for view mode here because a double click on the list leads to this method as well
        // as the button.
        if (Request == ViewRecord || schedule_->rowCount() == 0 || !schedule_->highlighted()) return;
        const int choice = message(v_.changeQuestion, "Change?", v_.questionIcon, "&Highlighted|&All|&Cancel");
        // The answers follow the buttons: 1 is Highlighted and 2 is All. Anything else, Cancel
        // included, leaves before a shared value is touched.
        if (choice != 1 && choice != 2) return;
        Update();
        // Remembered so that the same row is highlighted again after the schedule is read anew.
        // updateBuffer() then loads that payment into GLA, from which all the values below are
        // taken.
        const int row = schedule_->highlighted();
        schedule_->updateBuffer();
        LoanPaymentRow& buffer = loanPaymentBuffer();
        if (choice == 1) {
            // The queue and the buffer are emptied first, so that nothing from an earlier change
            // goes along with this payment. The buffer is filled before the call, and what it
            // holds afterwards is passed to changeScheduledPayment() with the payment's record
            // number.
            LoanPaymentQ.with([](Queue<LoanPaymentRow>& q) { q.free(); });
            buffer = LoanPaymentRow{};
            buffer.LDQDESCRIPTION = GLLO.Description.str();
            buffer.LDQINTEREST = GLA.ACTUALINTEREST.value();
            buffer.LDQPRINCIPAL = GLA.PRINCIPALAMOUNT.value();
            buffer.LDQADDPRINCIPAL = GLA.ADDPRINCIPAL.value();
            buffer.LDQTOTAL = GLA.ACTUALAMOUNT.value();
            buffer.LDQPAID = GLA.PAID;
            ChangeFromLoanForm.set(uint8_t{1});
            ChangePrincipal();
            (void)changeScheduledPayment(GLLO, GLA.RECORDID, buffer.LDQADDPRINCIPAL.value(), buffer.LDQTOTAL.value(),
                                         buffer.LDQPAID != 0);
        } else {
            // The monthly payment and the highlighted payment's number are handed over through
            // shared values, so the highlighted row sets the starting number. They must be set
            // before the call.
            ScheduledPayment.set(GLLO.MONTHLYPAYMENT);
            StartPaymentNumber.set(GLA.PAYMENTNUMBER);
            buffer.LDQDESCRIPTION = GLLO.Description.str();
            AddPrincipal();
        }
        // The rows and both lines of totals are read again after either choice, even when nothing
        // was changed.
        refreshSchedule(row);
    }

    const Variant& v_;
    Locals& loc_;
    View& scheduleView_;
    // Empty until Init() has readied the loan, which NumbersHeld() relies on.
    std::unique_ptr<ScheduleList> schedule_;
    LoanDocuments documents_;
    std::string partyName_;
    uint32_t loanId_ = 0;
    // The outcome of the latest attempt to save, cleared on each OK that gets past the description
    // check; loanSaved_ below stays true once set.
    bool saved_ = false;
    bool loanSaved_ = false;  // OK saved the loan: what was filed under it stays
};

void runLoanForm(const Variant& v) {
    // The window's entries and the form refer to these locals and to the view, so they are
    // declared first and outlive both. buildWindow() must run before the form is made, because its
    // constructor looks up a control.
    Locals loc;
    View schedule(GLA);
    Window w("Update the GLLoan File", {0, 0, 360, 270});
    buildWindow(w, v, loc);
    LoanForm form(w, v, loc, schedule);
    globalResponse() = form.Run();
}

}  // namespace

void UpdateGLLoan() { runLoanForm(kLenderLoan); }
void UpdateGLLoanAR() { runLoanForm(kCustomerLoan); }
void UpdateGLLoanPR() { runLoanForm(kEmployeeLoan); }

// The registry finds a procedure by this text, so callers that go through it depend on the exact
// spelling.
QRV_REGISTER_PROCEDURE("UPDATEGLLOAN", &UpdateGLLoan);
QRV_REGISTER_PROCEDURE("UPDATEGLLOANAR", &UpdateGLLoanAR);
QRV_REGISTER_PROCEDURE("UPDATEGLLOANPR", &UpdateGLLoanPR);

}  // namespace qrv
