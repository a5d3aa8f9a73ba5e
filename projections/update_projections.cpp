// The projection form ("General Ledger Projections / Modeling"): the projection's header on seven
// tabs, with its sales items, expense lines, months, discretionary items and notes in lists whose
// buttons open their own forms, and the three projection reports.
//
// The detail forms, the steps on the months and the header written before each report write at
// once, whatever the later OK or Cancel, so that the reports can be printed before OK. A new
// projection left without OK goes with everything written for it.
#include <memory>

#include "accounts/fiscal_procedures.h"
#include "data/glfiscal.h"
#include "data/glprojection.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "frame/print_choice_menu.h"
#include "ledger/kinds.h"
#include "ledger/statement_format.h"
#include "projections/expense_line_items.h"
#include "projections/missing_information.h"
#include "projections/projection_form_frame.h"
#include "projections/projection_item_procedures.h"
#include "projections/projection_line_items.h"
#include "projections/projection_months.h"
#include "projections/projection_plan_reading.h"
#include "projections/projection_procedures.h"
#include "projections/projection_reports.h"
#include "projections/projection_rows.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/notes_procedures.h"

namespace qrv {

namespace {

// The number given to each list as its ProcedureNumber. The two-argument Run receives it back and
// picks the detail form from it, so the two uses must stay in step.
enum ProjectionLists { kSalesList = 1, kExpenseList, kMonthList, kDiscretionList, kNoteList };

// Built once on first use. The drop list for the fiscal year end is filled from these names, and
// validate tests the field behind it as text, not as a month number.
const std::vector<std::string>& monthNames() {
    static const std::vector<std::string> names = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    return names;
}

// Text shown on the window but not held in the projection record. The window binds to it by
// reference, so it has to outlive both the window and the form.
struct ProjectionFormLocals {
    std::string fiscalDescription;
};

// The entries write straight into the GLL record, whose field names say little about their use
// here: CheckFrom holds the fiscal year end, COMPAREPERIOD the cash line item and TYPEINCOME the
// statement format.
void buildGeneralTab(Window& w, const Control& tab, ProjectionFormLocals& locals) {
    w.prompt("?GLL:ReportTitle:Prompt", "Projection Description", {12, 30, 90, 10}).in(tab);
    w.entry("?GLL:ReportTitle", {104, 30, 160, 10}, GLL.ReportTitle, "@s40").in(tab);
    w.prompt("?GLL:DATEFROM:Prompt", "Start Month", {12, 46, 90, 10}).in(tab);
    w.entry("?GLL:DATEFROM", {104, 46, 50, 10}, GLL.DATEFROM, "@d14b").in(tab);
    w.button("?DateCalendar", "...", {156, 46, 12, 12}).in(tab);
    w.prompt("?GLL:FPFROM:Prompt", "(Fiscal Period", {12, 62, 90, 10}).in(tab);
    w.spin("?GLL:FPFROM", {104, 62, 30, 10}, GLL.FPFROM, "@n3b").in(tab);
    w.button("?FPLookup", "...", {136, 62, 12, 12}).in(tab);
    w.entry("?FiscalDescription", {150, 62, 110, 10}, locals.fiscalDescription).in(tab).readOnly().skip();
    w.prompt("?GLL:CheckFrom:Prompt", "Fiscal Year End", {12, 78, 90, 10}).in(tab);
    w.dropList("?GLL:CheckFrom", {104, 78, 70, 10}, GLL.CheckFrom).in(tab).items(monthNames());
    w.prompt("?CashItem:Prompt", "Balance Sheet Line Item for Cash Transactions", {12, 94, 170, 10}).in(tab);
    w.dropList("?CashItem", {12, 106, 252, 10}, GLL.COMPAREPERIOD).in(tab);
    // Both format controls start hidden. fillFormats shows them when the setup record has
    // MultipleStatements at 1; otherwise the projection keeps the format it has.
    w.prompt("?Format:Prompt", "Financial Statement Format", {12, 122, 170, 10}).in(tab).hide();
    w.dropList("?Format", {12, 134, 252, 10}, GLL.TYPEINCOME).in(tab).hide();
}

// The notes tab has its send-to button after the list, before the three buttons.
void buildItemTab(Window& w, const Control& tab, const char* list, std::vector<ListColumn> columns, const char* prefix,
                  bool ampersand, bool sendTo = false) {
    w.list(list, {12, 30, 388, 130}).in(tab).columns(std::move(columns));
    // Button names are put together from the prefix: "Sales" gives ?SalesInsert, ?SalesChange and
    // ?SalesDelete. itemList and TakeWindowEvent look the buttons up by these names, so a changed
    // prefix must be changed there too.
    const std::string p = prefix;
    if (sendTo)
        w.button("?" + p + "SendTo", "", {384, 164, 16, 14})
            .icon("sendto.ico")
            .tip("Send List Contents to ...")
            .in(tab);
    w.button("?" + p + "Insert", ampersand ? "&Insert" : "Insert", {12, 164, 45, 14}).in(tab);
    w.button("?" + p + "Change", ampersand ? "&Change" : "Change", {61, 164, 45, 14}).in(tab);
    w.button("?" + p + "Delete", ampersand ? "&Delete" : "Delete", {110, 164, 45, 14}).in(tab);
}

// Months can be changed but not inserted or deleted here, because BuildMonths lays them out from
// the start month. The percentages below the list are applied to the months by their own buttons,
// not while they are typed.
void buildCashCreditTab(Window& w, const Control& tab) {
    ListColumn days30("30 Day %", 30, "@n4~%~"), days60("60 Day %", 30, "@n4~%~"), days90("90 Day %", 30, "@n4~%~");
    // The shared group text puts the three percentage columns under one heading.
    days30.group = days60.group = days90.group = "Credit Sales";
    w.list("?MonthList", {12, 30, 388, 100})
        .in(tab)
        .columns({{"Month", 50}, {"Total Sales", 50}, {"Cash Sales", 50}, days30, days60, days90});
    w.button("?MonthChange", "Change", {12, 132, 45, 14}).in(tab);
    w.prompt("?GLL:TYPEE:Prompt", "Global Cash Sales Percentage", {12, 150, 110, 10}).in(tab);
    w.entry("?GLL:TYPEE", {124, 150, 24, 10}, GLL.TYPEE, "@n3").in(tab);
    w.button("?ApplyCash", "Apply to All", {152, 148, 50, 14}).in(tab);
    w.prompt("?Collection:Prompt", "Global Credit Collection Allocation Percentages", {12, 168, 170, 10}).in(tab);
    w.prompt("?GLL:TYPEL:Prompt", "30 Days", {184, 168, 28, 10}).in(tab);
    w.entry("?GLL:TYPEL", {212, 168, 20, 10}, GLL.TYPEL, "@n4~%~").in(tab);
    w.prompt("?GLL:TYPEM:Prompt", "60 Days", {238, 168, 28, 10}).in(tab);
    w.entry("?GLL:TYPEM", {266, 168, 20, 10}, GLL.TYPEM, "@n4~%~").in(tab);
    w.prompt("?GLL:TYPES:Prompt", "90 Days", {292, 168, 28, 10}).in(tab);
    w.entry("?GLL:TYPES", {320, 168, 20, 10}, GLL.TYPES, "@n4~%~").in(tab);
    w.button("?ApplyCollections", "Apply to All", {346, 166, 50, 14}).in(tab);
}

void buildAnalysisTab(Window& w, const Control& tab) {
    const Control& g =
        w.group("?AnalysisGroup", "Setup for Printing of Cash Flow and Pro Forma Balance Sheets", {12, 30, 260, 44})
            .in(tab);
    // The choice is stored as "0" for account balances or "1" for zero. showPeriodTexts hides the
    // whole option when there is no earlier period to take balances from.
    Control& values =
        w.option("?GLL:SELECTEDEQUIPMENT", "Starting Values", {16, 40, 250, 30}, GLL.SELECTEDEQUIPMENT).in(g);
    // This wording stands until showPeriodTexts finds the period before the starting one and adds
    // its number and description.
    w.radio(values, "?StartingValues:Balances", "Use Account Balances from Fiscal Period", {20, 48, 240, 10}, "0");
    w.radio(values, "?StartingValues:Zero", "Use Starting Balances of Zero", {20, 58, 240, 10}, "1");
    w.button("?LiquiditySetup", "Setup for Liquidity Ratio Calculation", {12, 80, 160, 14}).in(tab);
    w.button("?PrintCashFlow", "Print Cash Flow Projections", {12, 98, 160, 14}).in(tab);
    w.button("?PrintIncome", "Print Income Statement Projections", {12, 116, 160, 14}).in(tab);
    w.button("?PrintBalanceSheets", "Print Pro Forma Balance Sheets", {12, 134, 160, 14}).in(tab);
}

void buildProjectionWindow(Window& w, ProjectionFormLocals& locals) {
    Control& sheet = w.sheet("?Sheet", {4, 4, 412, 196});
    buildGeneralTab(w, w.tab(sheet, "?Tab:General", "General Information"), locals);
    buildItemTab(w, w.tab(sheet, "?Tab:Sales", "Sales && COGS"), "?SalesList",
                 {{"Product Description", 120}, {"Total Projected Sales", 60}, {"Total Projected COGS", 60}}, "Sales",
                 false);
    buildItemTab(w, w.tab(sheet, "?Tab:Expenses", "General Expenses"), "?ExpenseList",
                 {{"Account", 50}, {"Description", 120}, {"Total Projected Expense", 60}}, "Expense", false);
    buildCashCreditTab(w, w.tab(sheet, "?Tab:CashCredit", "Cash / Credit"));
    buildItemTab(w, w.tab(sheet, "?Tab:Discretion", "Management Discretion"), "?DiscretionList",
                 {{"Description", 90}, {"Type", 80}, {"Amount", 50}, {"Month", 40}}, "Discretion", true);
    buildAnalysisTab(w, w.tab(sheet, "?Tab:Analysis", "Analysis"));
    const Control& notes = w.tab(sheet, "?Tab:Notes", "Notes");
    buildItemTab(w, notes, "?NoteList", {{"Date", 40}, {"Heading", 80}, {"Note", 140}}, "Note", true, true);
    w.button("?OK", "&OK", {268, 204, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {318, 204, 45, 14});
    w.button("?Help", "&Help", {368, 204, 45, 14});
}

// One topic for each of the first six entries of kTabs, in the same order, since help uses one
// index for both. The Notes tab has no entry, so help leaves the topic last set in place there.
constexpr const char* kHelpTopics[] = {
    "html/GL_Projections.htm#IOCProjection",           "html/GL_Projections.htm#SalesCogsTab",
    "html/GL_Projections.htm#GeneralExpensesTab",      "html/GL_Projections.htm#CashCreditTab",
    "html/GL_Projections.htm#ManagementDiscretionTab", "html/GL_Projections.htm#AnalysisTab"};
// Shared by Init, which alerts the right mouse button on these, and TakeFieldEvent, which answers
// it.
constexpr const char* kPrintButtons[] = {"?PrintCashFlow", "?PrintIncome", "?PrintBalanceSheets"};
// Keep this order in line with kHelpTopics. The list may be longer than the topics but not
// shorter, as help indexes it by topic.
constexpr const char* kTabs[] = {"?Tab:General",    "?Tab:Sales",    "?Tab:Expenses", "?Tab:CashCredit",
                                 "?Tab:Discretion", "?Tab:Analysis", "?Tab:Notes"};

// Edits the GLL record in place while the items hang on its LimitID in files of their own. Three
// flags decide what a closing form leaves behind: openedForInsert_, completed_ and dropped_.
class ProjectionForm : public Form {
public:
    ProjectionForm(Window& w, ProjectionFormLocals& locals) : Form(w, access(GLL)), locals_(locals) {}

    int Init() override {
        ProcedureName = "UpdateProjections";
        if (int level = Form::Init()) return level;
        Window& w = window();
        // Set before useProjectionFormFrame, which is handed this control, and before TakeAccepted
        // and the base class need to recognise OK.
        OkControl = w.id("?OK");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), kHelpTopics[0]);
        useProjectionFormFrame(*this, OkControl,
                               {.navigation = false,
                                .letterCaseField = "?GLL:ReportTitle",
                                .letterCaseName = "ReportTitle",
                                .remembered = {"?GLL:ReportTitle"}});
        w["?GLL:DATEFROM"].alert(Key::F2);
        w["?GLL:FPFROM"].alert(Key::F2);
        for (const char* button : kPrintButtons) w[button].alert(Key::MouseRight);
        // Alerted for the whole window, so the Insert key works wherever the focus is;
        // TakeWindowEvent turns it into the button of the current tab.
        w.alert(Key::Insert);
        // A deletion needs no lists, formats or period texts, so it leaves before they are set up.
        // projection_ therefore stays 0 on this path, and RemoveRecord takes the number from GLL.
        if (Request == DeleteRecord) {
            ConfirmDelete = true;
            return PrimeUpdate() == Level::GoOn ? Level::GoOn : Level::DealtWith;
        }
        readSetup();  // before the fields are primed: a new projection starts on the company's first format
        // Noted before PrimeUpdate. Should that fail, projection_ is still 0 and Kill deletes
        // nothing.
        openedForInsert_ = Request == InsertRecord;
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // Taken once PrimeUpdate has readied the record, and before setUpLists, which makes the
        // notes key from it. New items are written under this number even though the header may
        // not have been saved yet.
        projection_ = GLL.LimitID;
        setCaption();
        setUpLists();
        setPeriodRange();
        fillFormats();
        // Also reads format_, which validate and formatChosen depend on.
        fillLineItems();
        showPeriodTexts();
        // Opened last, so the window first appears with its lists, ranges and texts already
        // filled.
        Open();
        return Level::GoOn;
    }

    // Starting values for a new projection. With 100 in the 30-day percentage, the collection
    // split meets the rule in applyCollections as long as the other two are 0.
    void PrimeFields() override {
        GLL.REPORT = kProjectionsFamily;
        GLL.USERID = USERID.get().str();
        GLL.TYPEL = 100;
        GLL.TYPEINCOME = 1;
        // With several statement formats in use, the first in record order replaces format 1. If
        // there is none, 1 stays.
        if (setup_.MultipleStatements == 1) {
            LocalRecord<GLSTMTRecord> format;
            format.file().setRecordOrder();
            if (format.file().tryNext() == 0) GLL.TYPEINCOME = static_cast<uint8_t>(format.rec.StatementID);
        }
    }

    // Turns the Insert key into a press of the current tab's Insert button, so key and mouse take
    // the same path. A disabled button is passed over, and the key is used up either way.
    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) {
            for (const auto& [tab, button] :
                 {std::pair{"?Tab:Sales", "?SalesInsert"}, std::pair{"?Tab:Expenses", "?ExpenseInsert"},
                  std::pair{"?Tab:Discretion", "?DiscretionInsert"}})
                if (w["?Sheet"].currentTab() == w.id(tab) && w[button].enabled()) w.post(Ev::Accepted, w.id(button));
            return Level::DealtWith;
        }
        return Form::TakeWindowEvent();
    }

    // Right-clicking a print button offers the print choices, and F2 in the start month or fiscal
    // period presses the lookup button beside it. Both are finished here and do not reach the base
    // class.
    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::MouseRight)
            for (const char* button : kPrintButtons)
                if (w.field() == w.id(button)) {
                    offerPrintChoice(w, button);
                    return Level::DealtWith;
                }
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            if (w.field() == w.id("?GLL:DATEFROM")) w.post(Ev::Accepted, w.id("?DateCalendar"));
            if (w.field() == w.id("?GLL:FPFROM")) w.post(Ev::Accepted, w.id("?FPLookup"));
            return Level::DealtWith;
        }
        return Form::TakeFieldEvent();
    }

    // Handles the sheet changing tab and the period spin changing value.
    int TakeNewSelection() override {
        Window& w = window();
        if (w.field() == w.id("?Sheet")) sheetChanged();
        else if (w.field() == w.id("?GLL:FPFROM")) {
            // Brings the spun value into GLL first; showPeriodTexts reads the period from there
            // and would otherwise describe the previous one.
            Update();
            showPeriodTexts();
        }
        return Form::TakeNewSelection();
    }

    // Sends each accepted control to its handler, then on to the base class. The start month and
    // the format are skipped while AcceptAll is set, so a pass over all fields does not rebuild
    // the months or remap the expense lines again.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // When viewing, the handlers below are bypassed, because several of them write to the
        // files. OK, Cancel and Help still go through the chain.
        if (Request == ViewRecord && field != OkControl && field != w.id("?Cancel") && field != w.id("?Help"))
            return Form::TakeAccepted();
        if (field == w.id("?GLL:ReportTitle")) {
            Update();
            showNotesHeader();
        } else if (field == w.id("?GLL:DATEFROM") && !AcceptAll) startMonthAccepted();
        else if (field == w.id("?DateCalendar")) pickStartMonth();
        else if (field == w.id("?GLL:FPFROM")) showPeriodTexts();
        else if (field == w.id("?FPLookup")) pickPeriod();
        else if (field == w.id("?Format") && !AcceptAll) formatChosen();
        else if (field == w.id("?ApplyCash")) applyCash();
        else if (field == w.id("?ApplyCollections")) applyCollections();
        else if (field == w.id("?PrintCashFlow")) print(ProjectionReport::CashFlow);
        else if (field == w.id("?PrintIncome")) print(ProjectionReport::IncomeStatement);
        else if (field == w.id("?PrintBalanceSheets")) print(ProjectionReport::BalanceSheets);
        else if (field == w.id("?LiquiditySetup")) liquiditySetup();
        else if (field == w.id("?Help")) help();
        else if (field == OkControl && Request != ViewRecord && !validate()) return Level::DealtWith;
        // Handled controls come here as well, since the base class has its own work for them, such
        // as closing on OK. A failed check on OK is the one case that returns earlier.
        return Form::TakeAccepted();
    }

    // The base class goes first because it may keep the form open. The new projection's rows are
    // removed once the close is really going ahead and no OK has saved it.
    int TakeCloseEvent() override {
        const int level = Form::TakeCloseEvent();
        if (level == Level::GoOn && openedForInsert_ && !completed_) dropNewProjection();
        return level;
    }

    // Catches a new projection whose form ends without passing through TakeCloseEvent. dropped_
    // prevents a second deletion, and a projection_ of 0 means Init did not get far enough for
    // anything to be written.
    int Kill() override {
        if (openedForInsert_ && !completed_ && !dropped_ && projection_ != 0) dropNewProjection();
        return Form::Kill();
    }

    using Form::Run;
    // Opens the detail form behind a list button, passing the request and the answer through the
    // global request and response. The using declaration above keeps the Run without arguments
    // visible, which this overload would otherwise hide from UpdateProjections.
    int Run(int number, int request) override {
        // Viewing opens no detail form, as those forms write at once.
        if (Request == ViewRecord) return RequestCancelled;
        globalRequest() = request;
        switch (number) {
            case kSalesList:
                prepareItem<GLPSALESRecord>(GLPS, request);
                UpdateGLPSales();
                break;
            case kExpenseList:
                prepareItem<GLPEXPRecord>(GLPE, request);
                UpdateGLPExp();
                break;
            // No prepareItem here: the month list has only a Change button, so the row already
            // belongs to the projection.
            case kMonthList: UpdateGLPMonth(); break;
            case kDiscretionList:
                prepareItem<GLPDISCRecord>(GLPD, request);
                UpdateGLPDisc();
                break;
            case kNoteList: return runNotes(request);
            default: return RequestCancelled;
        }
        return globalResponse();
    }

protected:
    // A successful save counts as completion unless it was made for a report. Without that
    // distinction, printing and then cancelling a new projection would leave it in the files.
    int SaveRecord() override {
        keepStartOnTheFifteenth();
        const int level = Form::SaveRecord();
        if (level == Level::Benign && !writingForReport_) completed_ = true;
        return level;
    }
    int RemoveRecord() override {
        // Uses GLL.LimitID and not projection_, which Init leaves at 0 when deleting.
        Result removed = deleteProjection(GLL.LimitID);
        removed.report({}, Icon::None);  // a file failure: its text alone ("... Deleting Notes")
        return removed.ok() ? Level::Benign : Level::Notify;
    }

private:
    // Ties a new item to this projection before its form opens. Without the number, the row would
    // fall outside the range of the list it was added from.
    template <class R>
    void prepareItem(R& buffer, int request) {
        if (request == InsertRecord) buffer.LIMITID = projection_;
    }

    // Takes the first setup record. If there is none, setup_ keeps its zeros, and the form works
    // as with a single statement format.
    void readSetup() {
        LocalRecord<SYSTEMSRecord> setup;
        setup.file().setRecordOrder();
        if (setup.file().tryNext() == 0) setup_ = setup.rec;
    }

    void setCaption() {
        switch (Request) {
            case InsertRecord: window().setTitle("Record will be Added"); break;
            case ChangeRecord: window().setTitle("Record will be Changed"); break;
            default: window().setTitle("View Record"); break;
        }
    }

    // Builds what the sales, expense and discretion lists share: the rows of this projection by
    // KEYLIMITID, and the three buttons found by prefix. The caller adds the columns and then
    // calls Init, so Init is not called here.
    template <class R>
    std::unique_ptr<Browse> itemList(const char* list, View& view, R& buffer, const char* prefix, int number) {
        Window& w = window();
        auto b = std::make_unique<Browse>(*this, w.id(list), view, buffer);
        b->ProcedureNumber = number;
        b->addSortOrder("KEYLIMITID");
        b->addRange(GLL.LimitID);
        const std::string p = prefix;
        // Without buttons the list can still be read when viewing, but offers no changes.
        if (Request != ViewRecord)
            b->setButtons({.insert = w.id("?" + p + "Insert"),
                           .change = w.id("?" + p + "Change"),
                           .remove = w.id("?" + p + "Delete")});
        return b;
    }

    // Columns are added in the order the window declares them, since headings and fields are
    // matched by position. Each list is initialised after its fields, range and buttons are set.
    void setUpLists() {
        sales_ = itemList("?SalesList", salesView_, GLPS, "Sales", kSalesList);
        sales_->addField(GLPS.Description);
        sales_->addField(GLPS.TOTALAMOUNT, "@n-15.2");
        sales_->addField(GLPS.TOTALCOST, "@n-15.2");
        sales_->Init();
        expenses_ = itemList("?ExpenseList", expenseView_, GLPE, "Expense", kExpenseList);
        expenses_->addField(GLPE.Account);
        expenses_->addField(GLPE.Description);
        expenses_->addField(GLPE.TOTAL, "@n-15.2");
        expenses_->Init();
        // Built by hand because itemList would look for Insert and Delete buttons that this tab
        // does not have.
        months_ = std::make_unique<Browse>(*this, window().id("?MonthList"), monthView_, GLPM);
        months_->ProcedureNumber = kMonthList;
        months_->addSortOrder("KEYLIMITID");
        months_->addRange(GLL.LimitID);
        months_->addField(GLPM.DESCRIPTION);
        months_->addField(GLPM.TOTALSALES, "@n-15.2");
        months_->addField(GLPM.AMOUNTCASH, "@n-15.2");
        months_->addField(GLPM.PERCENT30, "@n4~%~");
        months_->addField(GLPM.PERCENT60, "@n4~%~");
        months_->addField(GLPM.PERCENT90, "@n4~%~");
        if (Request != ViewRecord) months_->setButtons({.change = window().id("?MonthChange")});
        months_->Init();
        discretion_ = itemList("?DiscretionList", discretionView_, GLPD, "Discretion", kDiscretionList);
        discretion_->addField(GLPD.Description);
        discretion_->addField(GLPD.TYPE);
        discretion_->addField(GLPD.AMOUNT, "@n-15.2");
        discretion_->addField(GLPD.MONTHDESC);
        discretion_->Init();
        notesEntity_ = kProjectionNotesEntity;
        // Notes are found by an entity name and a text key, not by LIMITID: projection 42 has its
        // notes under "42". Both parts must be set before the ranges below, and runNotes writes
        // the same pair into a new note.
        notesKey_ = std::to_string(projection_);
        notes_ = std::make_unique<Browse>(*this, window().id("?NoteList"), notesView_, NOTE);
        notes_->ProcedureNumber = kNoteList;
        notes_->addField(NOTE.Date, "@d2");
        notes_->addField(NOTE.HEADING);
        notes_->addField(NOTE.NOTE);
        notes_->addSortOrder("KEYENTITYID");
        notes_->addRange(notesEntity_);
        notes_->addRange(notesKey_);
        if (Request != ViewRecord)
            notes_->setButtons({.insert = window().id("?NoteInsert"),
                                .change = window().id("?NoteChange"),
                                .remove = window().id("?NoteDelete"),
                                .sendTo = window().id("?NoteSendTo")});
        else notes_->setButtons({.sendTo = window().id("?NoteSendTo")});
        showNotesHeader();
        notes_->Init();
    }

    // Called again when the description is accepted, so a list sent elsewhere carries the title as
    // it now stands.
    void showNotesHeader() { notes_->setSendToHeader("Notes for Projection: " + clip(GLL.ReportTitle.str())); }

    // The projection procedures change rows directly in the files, so every list is read again and
    // the window redrawn. It needs the lists from setUpLists.
    void refreshLists() {
        for (Browse* b : {sales_.get(), expenses_.get(), months_.get(), discretion_.get(), notes_.get()})
            b->resetFromFile();
        Reset(true);
    }

    // ---- the statement format and its line items ----
    void fillFormats() {
        // With one format there is nothing to choose, and the controls stay hidden.
        if (setup_.MultipleStatements != 1) return;
        std::vector<std::string> texts, stored;
        LocalRecord<GLSTMTRecord> format;
        format.file().setRecordOrder();
        while (format.file().tryNext() == 0) {
            texts.push_back(clip(format.rec.Description.str()));
            // Kept in step with texts: the description is shown, and the StatementID at the same
            // position is the value stored in GLL.TYPEINCOME.
            stored.push_back(std::to_string(format.rec.StatementID));
        }
        window()["?Format"].items(texts, stored).hide(false);
        window()["?Format:Prompt"].hide(false);
    }

    // Reads the format named in GLL.TYPEINCOME and offers its line items for the cash choice. The
    // list shows the text, but the item number goes into GLL.COMPAREPERIOD.
    void fillLineItems() {
        format_ = StatementFormat::read(GLL.TYPEINCOME);
        std::vector<std::string> texts, stored;
        for (const ProjectionGroupRow& row : FillLineItemLists(format_)) {
            texts.push_back(row.text);
            stored.push_back(std::to_string(row.item));
        }
        window()["?CashItem"].items(texts, stored);
        Reset();
    }

    // The order matters: Update brings in the chosen format, fillLineItems reads it into format_,
    // and the expense lines are then remapped to that new format. The remapping is written at
    // once.
    void formatChosen() {
        Update();
        fillLineItems();
        RemapExpenseLineItems(projection_, format_).report();
        refreshLists();
    }

    // ---- the start month and the fiscal period ----
    void startMonthAccepted() {
        Update();
        // An emptied date leaves the existing months and period alone.
        if (GLL.DATEFROM == 0) return;
        LocalRecord<GLFISCALRecord> period;
        period.file().setRecordOrder();
        while (period.file().tryNext() == 0)
            if (period.rec.BeginDate <= GLL.DATEFROM && GLL.DATEFROM <= period.rec.EndDate) {
                // Both ends of a period count, and the first match in record order wins. With
                // period 3 running from March 1 to March 31, a start of March 10 sets 3. If no
                // period matches, the earlier value stays.
                GLL.FPFROM = Decimal(period.rec.FiscalPeriod);
                break;
            }
        Date stored;
        // BuildMonths hands back the start date it used, which is taken over only when it
        // succeeded.
        if (BuildMonths(projection_, GLL.DATEFROM, stored).ok()) GLL.DATEFROM = stored;
        showPeriodTexts();
        refreshLists();
    }

    // A cancelled calendar changes nothing; a chosen date then goes the same way as a typed one.
    void pickStartMonth() {
        Update();
        std::optional<Date> chosen = Display::current().calendar({"Select a Date", GLL.DATEFROM});
        if (!chosen) return;
        GLL.DATEFROM = *chosen;
        // Shows the chosen date before going on. startMonthAccepted begins with Update, which
        // reads the field back and would restore the old date if the window still showed it.
        Reset();
        startMonthAccepted();
    }

    void pickPeriod() {
        Update();
        // Gives the period list the current period as its starting point. After a completed
        // selection, the same GLF record holds the chosen one.
        GLF.FiscalPeriod = static_cast<uint16_t>(startPeriod());
        globalRequest() = SelectRecord;
        BrowseGLFiscal();
        if (globalResponse() != RequestCompleted) return;
        GLL.FPFROM = Decimal(GLF.FiscalPeriod);
        showPeriodTexts();
        Reset();
    }

    // The starting period runs from the period of the first fiscal period record to that of the last.
    void setPeriodRange() {
        LocalRecord<GLFISCALRecord> period;
        period.file().setRecordOrder();
        // With no fiscal periods on file, the spin is given no range.
        if (period.file().tryNext() != 0) return;
        const long long low = period.rec.FiscalPeriod;
        long long high = low;
        while (period.file().tryNext() == 0) high = period.rec.FiscalPeriod;
        window()["?GLL:FPFROM"].range(low, high);
    }

    // FPFROM is kept as a decimal but used as a whole number. An empty field counts as 0, which
    // validate treats as no starting period.
    int startPeriod() const { return static_cast<int>(static_cast<const Decimal&>(GLL.FPFROM).toLong()); }

    static std::optional<GLFISCALRecord> period(int number) {
        // Checked before the conversion to an unsigned 16-bit number. With no starting period,
        // showPeriodTexts asks for 0 - 1 = -1, which would wrap to 65535 and look up an unrelated
        // key.
        if (number <= 0) return std::nullopt;
        LocalRecord<GLFISCALRecord> p;
        p.rec.FiscalPeriod = static_cast<uint16_t>(number);
        if (p.file().tryFetch("KEYFISCALPERIODUP") != 0) return std::nullopt;
        return p.rec;
    }

    // Refreshes what depends on the starting period: the offer of opening balances and the
    // description beside the field. Starting balances come from the period before, so a start in
    // period 5 names period 4, and the option disappears if that period is not on file.
    void showPeriodTexts() {
        Window& w = window();
        const std::optional<GLFISCALRecord> before = period(startPeriod() - 1);
        w["?GLL:SELECTEDEQUIPMENT"].hide(!before);
        if (before)
            w["?StartingValues:Balances"].setText("Use Account Balances from Fiscal Period " +
                                                  std::to_string(startPeriod() - 1) + " (" +
                                                  clip(before->Description.str()) + ")");
        // Closes the bracket opened by the "(Fiscal Period" prompt, so it is needed even when no
        // period is found.
        std::string text = " )";
        if (const std::optional<GLFISCALRecord> p = period(startPeriod())) {
            text = clip(p->Description.str());
            if (kindOf<PeriodStatus>(p->Status.str()) == PeriodStatus::Locked) text += " (LOCKED)";
            if (kindOf<PeriodStatus>(p->Status.str()) == PeriodStatus::Closed) text += " (CLOSED)";
            text += " )";
        }
        // At most 20 characters are shown, counting the status and the closing bracket.
        locals_.fiscalDescription = text.substr(0, 20);
        Reset();
    }

    // ---- the months ----
    void sheetChanged() {
        if (window()["?Sheet"].currentTab() != window().id("?Tab:CashCredit") || Request == ViewRecord) return;
        RecomputeMonthTotals(projection_).report();
        refreshLists();
    }

    void applyCash() {
        // Takes the percentage as typed, before it is applied to the months of this projection.
        Update();
        ApplyCashPercent(projection_, Decimal(GLL.TYPEE)).report();
        refreshLists();
    }

    // The three percentages must share out all credit sales or none: 50, 30 and 20 pass, 50, 30
    // and 0 are refused at 80. All zeros would wipe the split from the months, so that case is
    // confirmed first.
    void applyCollections() {
        Update();
        const int sum = GLL.TYPEL + GLL.TYPEM + GLL.TYPES;
        if (sum == 0) {
            // The answer is the position of the button, so 2 is Yes and anything else leaves the
            // months unchanged.
            if (message("Are you sure you want to reset all percentages to zero?", "Confirm Reset to Zero",
                        Icon::Exclamation, "&No|&Yes") != 2)
                return;
        } else if (sum != 100) {
            message("The three percentage fields must add up to 100.", "Percentage Field Miscalculation",
                    Icon::Exclamation);
            return;
        }
        ApplyCollectionPercents(projection_, GLL.TYPEL, GLL.TYPEM, GLL.TYPES).report();
        refreshLists();
    }

    // ---- checks and reports ----
    bool validate() {
        Update();
        Window& w = window();
        bool valid = true;
        const auto refuse = [&](const std::string& text, const char* field) {
            valid = missingInformation(w, text, field);
        };
        if (clip(GLL.ReportTitle.str()).empty())
            refuse("Please supply a Description for this projection.", "?GLL:ReportTitle");
        else if (GLL.DATEFROM == 0) refuse("Please supply a Starting Month.", "?GLL:DATEFROM");
        else if (startPeriod() == 0) {
            // Either answer leaves the year end and the cash line item unasked: without a period the
            // projection starts from zero figures.
            const int answer = message("If you wish the projection to start from figures currently stored in " +
                                           clip(GNAME.get().str()) +
                                           " you must supply a Starting Fiscal Period.  Do you wish to supply one now?",
                                       "Supply Fiscal Period?", Icon::Question, "&No|&Yes");
            // Yes is the second button: it moves to the period field and holds back the save or
            // report. No leaves valid as it is, so a missing period alone does not refuse the
            // projection.
            if (answer == 2) {
                w.select("?GLL:FPFROM");
                valid = false;
            }
        } else if (clip(GLL.CheckFrom.str()).empty()) refuse("Please supply a Fiscal Year End.", "?GLL:CheckFrom");
        else if (GLL.COMPAREPERIOD == 0)
            refuse("Please indicate which Balace Sheet Line Item is used for reporting Cash Transactions.",
                   "?CashItem");
        if (!carriesAmounts(format_, GLL.COMPAREPERIOD))
            valid = missingInformation(
                w, "Please select a Valid Balace Sheet Line Item to be used for reporting Cash Transactions.",
                "?CashItem");
        return valid;
    }

    // The start month shows as month and year: taken back from the field it is the 1st again.
    static void keepStartOnTheFifteenth() {
        // A start read back as March 1 is stored as March 15. SaveRecord calls this, so a header
        // saved for a report gets the same date as one saved by OK. An empty date stays empty.
        if (GLL.DATEFROM != 0) GLL.DATEFROM = makeDate(monthOf(GLL.DATEFROM), 15, yearOf(GLL.DATEFROM));
    }

    // Prints from the files, not from the window, so the input is checked and the month totals and
    // header are written first. Both ways out return GLO_PRINTPREVIEW from 0 to 1, so a choice
    // made for one print does not carry over to the next.
    void print(ProjectionReport report) {
        if (!validate()) {
            if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
            return;
        }
        // Items may have changed since the Cash / Credit tab was last shown, and the report would
        // then use old totals.
        RecomputeMonthTotals(projection_).report();
        printProjection(report, GLL, [this](const GLLIMITSRecord&) {
            // Raised only around this save, so that SaveRecord does not take it for the user's OK.
            // The result tells the report whether the header was written.
            writingForReport_ = true;
            const bool written = SaveInPlace() == Level::Benign;
            writingForReport_ = false;
            return written;
        });
        refreshLists();
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
    }

    void liquiditySetup() {
        // Tells the setup form, through the global filter, that it was opened from the
        // projections.
        REPORTFILTER.set(Str<3000>("Projections"));
        SetupOverview();
    }

    // Picks the topic for the tab in front, then presses F1 on the window so that help opens as it
    // does from the keyboard.
    void help() {
        Window& w = window();
        for (size_t i = 0; i < std::size(kHelpTopics); ++i)
            if (w["?Sheet"].currentTab() == w.id(kTabs[i])) w.setHelp(HELPNAME.get().str(), kHelpTopics[i]);
        w.pressKey(Key::F1);
    }

    // Notes are shared by many kinds of record, so their owner is an entity name and key in place
    // of LIMITID. A new note gets the pair in its own fields, and the globals pass it to the notes
    // form for any request.
    int runNotes(int request) {
        if (request == InsertRecord) {
            NOTE.FILENAME = kProjectionNotesEntity;
            NOTE.ENTITYID = notesKey_;
        }
        JOBFIELD.set(Str<10>(kProjectionNotesEntity));
        REPORTFILTER.set(Str<3000>(notesKey_));
        globalRequest() = request;
        UpdateNotes();
        return globalResponse();
    }

    // A new projection closed without OK: its rows and notes, and its header when a report wrote it.
    void dropNewProjection() {
        // Set before the deletion, so that Kill does not try again even if the deletion reports a
        // failure.
        dropped_ = true;
        deleteProjection(projection_).report({}, Icon::None);
        // The caller must see a cancelled insert, even if a report had saved the header in
        // between.
        Response = RequestCancelled;
    }

    ProjectionFormLocals& locals_;
    SYSTEMSRecord setup_{};
    // The format last read by fillLineItems; it must match GLL.TYPEINCOME whenever validate runs.
    StatementFormat format_;
    // 0 until PrimeUpdate has succeeded in Init, which Kill reads as nothing to remove.
    uint32_t projection_ = 0;
    bool openedForInsert_ = false;
    bool writingForReport_ = false;
    // Set by a successful save outside a report. From then on, closing keeps a new projection.
    bool completed_ = false;
    bool dropped_ = false;
    std::string notesEntity_, notesKey_;
    // Declared before the lists that work on them. Members are destroyed in reverse order, so each
    // list goes while its view still exists.
    View salesView_{GLPS}, expenseView_{GLPE}, monthView_{GLPM}, discretionView_{GLPD}, notesView_{NOTE};
    std::unique_ptr<Browse> sales_, expenses_, months_, discretion_, notes_;
};

}  // namespace

// The locals come first, then the window bound to them, then the form that uses both; they are
// destroyed in the opposite order. The form's answer goes back to the caller in the global
// response.
void UpdateProjections() {
    ProjectionFormLocals locals;
    Window w("General Ledger Projections / Modeling", {0, 0, 420, 222});
    buildProjectionWindow(w, locals);
    ProjectionForm form(w, locals);
    globalResponse() = form.Run();
}

}  // namespace qrv
