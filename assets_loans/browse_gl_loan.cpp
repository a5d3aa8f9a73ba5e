// "Loans": the company's loans on three tabs, from lenders ('AP'), to customers ('AR') and to
// employees (read-only), with their forms, the billing of their payments into payables and
// receivables invoices, and the loan calculator. Deleting a loan asks, and then the loan's form
// deletes it (after the frame's own confirmation) with its schedule, attachments and notes as one
// unit of work.
#include <memory>
#include <string_view>

#include "assets_loans/loan_procedures.h"
#include "data/glloan.h"
#include "runtime/windows/browse.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"

namespace qrv {

namespace {

// Shows one loan file through three joined views, each with its own filter, and starts the work on
// the highlighted loan. BrowseGLLoan joins the views, builds the controls and hands both to
// LoanListWindow, whose Init ties each list to its view and whose TakeAccepted routes the buttons
// to a form, a billing procedure or the calculator. Forms are opened through Run, which passes the
// request and reads the answer in global variables. The record buffers GLLO, APV, ARC and PRE are
// global too, so a row has to be loaded before a step reads them, and the lists are read again
// after such a step.
constexpr int kLenderForm = 1, kCustomerForm = 2;
constexpr const char* kLoanListLogArea = "GL Loans";

// `party`: the heading over the partner's id and name ("Lender", "Customer"), none on the employees'.
void addLoanList(Window& w, const Control& tab, const char* equate, const char* idHeading, const char* party,
                 bool employees) {
    // The column order has to follow the addField calls in makeList: description, partner id,
    // name, loan number, amount, rate, date. A column moved here alone would stand over another
    // field's values.
    std::vector<ListColumn> columns = {
        {"Description", 84}, {idHeading, 34, "@n_7b"}, {"Name", 70}, {"Loan Number", 60}};
    columns[1].group = columns[2].group = party;
    // The employees' tab has its own pictures for amount and rate: a rate of 6.125 keeps its third
    // decimal on the other two tabs but has room for two here. makeList makes the same choice by
    // the same flag, and the two must agree.
    columns.push_back({employees ? "Loan Amount" : "Amount", 54, employees ? "@n-15.2b" : "@n-15.2"});
    columns.push_back({"Rate", 32, employees ? "@n7.2~%~" : "@n7.3~%~"});
    columns.push_back({"Loan Date", 36, "@d1b"});
    w.list(equate, {8, 20, 382, 160}).columns(columns).in(tab);
}

// The prefix makes the control names: "?Lender" gives ?LenderInsert, ?LenderChange and
// ?LenderDelete. Init, TakeWindowEvent and TakeAccepted look the buttons up by these names, so a
// new prefix has to be carried there as well.
void addButtons(Window& w, const Control& tab, const char* prefix, const char* billing, const char* billingText) {
    const std::string p = prefix;
    w.button(billing, billingText, {290, 186, 100, 14}).in(tab);
    w.button(p + "Insert", "&Insert", {8, 186, 45, 14}).in(tab);
    w.button(p + "Change", "&Change", {57, 186, 45, 14}).in(tab);
    w.button(p + "Delete", "&Delete", {106, 186, 45, 14}).in(tab);
}

void buildLoanListWindow(Window& w) {
    Control& sheet = w.sheet("?Sheet", {4, 4, 392, 204});
    const Control& lenders = w.tab(sheet, "?Tab:Lenders", "Loans from Lenders");
    addLoanList(w, lenders, "?LenderList", "ID", "Lender", false);
    addButtons(w, lenders, "?Lender", "?CreateAPInvoices", "Create AP Invoices");
    const Control& customers = w.tab(sheet, "?Tab:Customers", "Loans to Customers");
    addLoanList(w, customers, "?CustomerList", "ID", "Customer", false);
    addButtons(w, customers, "?Customer", "?CreateARBillings", "Create AR Billings");
    // This tab gets no buttons, and Init gives its list neither a form number nor button ids, so
    // no form is reached from it.
    const Control& employees = w.tab(sheet, "?Tab:Employees", "Loans to Employees");
    addLoanList(w, employees, "?EmployeeList", "Employee ID", "", true);
    w.button("?Calculator", "Loan Calculator", {}).icon("calc.ico");
    w.button("?Training", "", {}).icon("training.ico").tip("Play training video");
    w.button("?Close", "Close", {});
    w.button("?Help", "Help", {});
}

// A list that keeps its own order: a click on a column header sorts nothing.
class FixedOrderList : public Browse {
public:
    using Browse::Browse;
    bool AllowHeaderSort(int, std::string_view) override { return false; }
};

// Holds the three lists and the steps that cross them. The views are kept by reference, so they
// must outlive this object; BrowseGLLoan declares them first for that reason.
class LoanListWindow : public WindowManager {
public:
    LoanListWindow(Window& w, View& lenders, View& customers, View& employees)
        : WindowManager(w), lenderView_(lenders), customerView_(customers), employeeView_(employees) {}

    int Init() override {
        ProcedureName = "BrowseGLLoan";
        // A level other than zero stops the set-up here, before any list exists, and is handed
        // back to the caller.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCompleted);
        w.setHelp(HELPNAME.get().str(), "html/GL_Loans.htm");
        w.alert(Key::Insert);
        // Taken once and used for all the buttons below: in a view-only run the lists get no
        // Insert or Change ids and the two Delete buttons are disabled. Run and deleteHighlighted
        // test Request again for themselves.
        const bool view = Request == ViewRecord;

        // The filter alone separates the tabs, as all three views read the same loan file. Each
        // list is given its fields, filter, order, locator and buttons before its own Init is
        // called, and all of that happens before the window opens.
        lenders_ = makeList("?LenderList", lenderView_, APV.VENDORNAME, GLLO.VENDORID, "(GLLO:Type='AP')", false);
        lenders_->addRecord(APV);
        lenders_->addSortOrder("KEYDESCRIPTION");
        lenders_->addLocator("GLLO:Description");
        // Run compares this number with kLenderForm to choose the form, so it must stay different
        // from the customers' number.
        lenders_->ProcedureNumber = kLenderForm;
        if (!view) lenders_->setButtons({.insert = w.id("?LenderInsert"), .change = w.id("?LenderChange")});
        lenders_->Init();

        customers_ =
            makeList("?CustomerList", customerView_, ARC.CUSTOMERNAME, GLLO.CUSTOMERID, "(GLLO:Type='AR')", false);
        customers_->addRecord(ARC);
        customers_->addSortOrder("KEYDESCRIPTION");
        customers_->addLocator("GLLO:Description");
        customers_->ProcedureNumber = kCustomerForm;
        if (!view) customers_->setButtons({.insert = w.id("?CustomerInsert"), .change = w.id("?CustomerChange")});
        customers_->Init();

        // Membership here depends on the employee id, not on the loan type. A loan of type 'AP'
        // that also carries employee 12 would be in this list and in the lenders' list.
        employees_ =
            makeList("?EmployeeList", employeeView_, PRE.FULLNAME, GLLO.EMPLOYEEID, "(GLLO:EMPLOYEEID<>0)", true);
        employees_->addRecord(PRE);
        employees_->addSortOrder("KEYEMPLOYEEID");
        // The locator searches the field that the key sorts by. FixedOrderList refuses header
        // clicks, so the two stay in step.
        employees_->addLocator("GLLO:EMPLOYEEID");
        employees_->Init();
        // The lists' Insert and Change stay, tied to no list; Delete, whose own steps remove the
        // loan's attachments and notes before the list's delete, is disabled.
        if (view)
            for (const char* equate : {"?LenderDelete", "?CustomerDelete"}) w[equate].disable();
        Open();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        Window& w = window();
        // The Insert key is treated as a click on the lenders' Insert button, whichever tab is in
        // front. It has to be caught before the base class handles the event.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?LenderInsert");
        return WindowManager::TakeWindowEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // Delete is handled by this window's own method and its id is not among those given to
        // setButtons, so the lists do not know of it. After the chosen step the event still goes
        // on to the base class, which also serves Close.
        if (field == w.id("?LenderDelete")) deleteHighlighted(*lenders_, true);
        else if (field == w.id("?CustomerDelete")) deleteHighlighted(*customers_, false);
        else if (field == w.id("?CreateAPInvoices")) runAndRefresh(&CreateLoanBatch);
        else if (field == w.id("?CreateARBillings")) runAndRefresh(&CreateARBatch);
        else if (field == w.id("?Calculator")) runAndRefresh(&LoanCalculator);
        else if (field == w.id("?Training")) playTrainingVideo(w, "GLLoans");
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    // The request must be set just before the form is called and the response read just after,
    // since both are globals that other procedures use as well. A view-only run answers
    // RequestCancelled without opening a form. A number other than kLenderForm leads to the
    // customers' form.
    int Run(int number, int request) override {
        if (Request == ViewRecord) return RequestCancelled;
        globalRequest() = request;
        if (number == kLenderForm) UpdateGLLoan();
        else UpdateGLLoanAR();
        return globalResponse();
    }

private:
    // The employees' list keeps its order; the other two sort by a click on a column header.
    std::unique_ptr<Browse> makeList(const char* equate, View& view, Binding name, Binding partyId, const char* filter,
                                     bool employees) {
        std::unique_ptr<Browse> list;
        // A loan list for employees must be the subclass from the start, because the refusal to
        // sort is a virtual override and not a setting.
        if (employees) list = std::make_unique<FixedOrderList>(*this, window().id(equate), view, GLLO);
        else list = std::make_unique<Browse>(*this, window().id(equate), view, GLLO);
        // These fields fill the columns by position, so they keep the order used in addLoanList.
        list->addField(GLLO.Description);
        list->addField(partyId, "@n_7b");
        list->addField(name);
        list->addField(GLLO.LoanNumber);
        list->addField(GLLO.LOANAMOUNT, employees ? "@n-15.2b" : "@n-15.2");
        list->addField(GLLO.INTERESTRATE, employees ? "@n7.2~%~" : "@n7.3~%~");
        list->addField(GLLO.LOANDATE, "@d1b");
        list->setFilter(filter);
        return list;
    }

    // Posts the same event a mouse click would, so the key and the button share one path. With the
    // button hidden or disabled nothing is posted, yet the key still counts as dealt with.
    int press(const char* equate) {
        Control& c = window()[equate];
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    // Clears the global request first, so that the called procedure does not find one left from an
    // earlier form. All three lists are then read again from the file, even if the user cancelled.
    void runAndRefresh(void (*procedure)()) {
        Update();
        globalRequest() = NoRequest;
        procedure();
        for (Browse* list : {lenders_.get(), customers_.get(), employees_.get()}) list->resetFromFile();
    }

    void deleteHighlighted(Browse& list, bool lenders) {
        // Leaves quietly in a view-only run, on an empty list or with no row highlighted; past
        // this point a row is certain.
        if (Request == ViewRecord || list.rowCount() == 0 || !list.highlighted()) return;
        // Loads the highlighted row into the global buffers, which the log text below reads.
        list.updateBuffer();
        if (message("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                    "&Yes|&No") != 1)
            return;
        // The text is put together before the form runs, while the buffers still describe the
        // loan; afterwards they need not hold this row.
        const std::string party =
            lenders ? "Deleted a loan from Vendor (" + std::to_string(GLLO.VENDORID) + ") " + clip(APV.VENDORNAME.str())
                    : "Deleted a loan to Customer (" + std::to_string(GLLO.CUSTOMERID) + ") " +
                          clip(ARC.CUSTOMERNAME.str());
        // The loan's form deletes it (after the frame's own confirmation) with its schedule,
        // attachments and notes, as one.
        if (Run(lenders ? kLenderForm : kCustomerForm, DeleteRecord) != RequestCompleted) return;
        logUserActivity(kLoanListLogArea, party);
        // Reached after a completed deletion only. All three lists are refreshed because one loan
        // can meet more than one filter.
        for (Browse* l : {lenders_.get(), customers_.get(), employees_.get()}) l->resetFromFile();
    }

    View& lenderView_;
    View& customerView_;
    View& employeeView_;
    std::unique_ptr<Browse> lenders_, customers_, employees_;
};

}  // namespace

// Declaration order matters: the views and the window come before the manager, so they are
// destroyed after it and its references hold to the end.
void BrowseGLLoan() {
    View lenders(GLLO), customers(GLLO), employees(GLLO);
    lenders.join(APV, "KEYVENDORID", {"GLLO:VENDORID"});
    customers.join(ARC, "KEYCUSTOMERID", {"GLLO:CUSTOMERID"});
    employees.join(PRE, "KEYEMPLOYEEID", {"GLLO:EMPLOYEEID"});
    Window w("Loans", {0, 0, 400, 236});
    buildLoanListWindow(w);
    LoanListWindow manager(w, lenders, customers, employees);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLLOAN", &BrowseGLLoan);

}  // namespace qrv
