// "Checking Account Transaction Detail": where the posted cash line in the GLT buffer came from —
// the invoices a payables check paid, the pay of a payroll check, the receipts of a deposit or the
// invoices of a sales journal entry. It only reads.
#include "bankrec/bankrec_procedures.h"
#include "bankrec/line_employee.h"
#include "data/gltrans.h"
#include "frame/memory_list.h"
#include "ledger/payroll_visibility.h"
#include "runtime/windows/control_picture.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Traces the cash line in the shared GLT buffer back to the records behind it and shows them on
// one of four tabs. Init chooses the tab from the line's journal and calls the matching fill
// method, which finds the source records by check number, by the line's record number, or by
// fiscal period and journal number. Other files are read through local records, and the name
// lookups give an empty string when nothing is found. GLT must hold the line before ViewTransInfo
// is called, since each step reads it.
std::string vendorName(uint32_t id) {
    LocalRecord<APVENDORRecord> v;
    v.rec.VENDORID = id;
    return v.file().tryFetch("KEYVENDORID") == 0 ? clip(v.rec.VENDORNAME.str()) : std::string();
}

std::string customerName(uint32_t id) {
    LocalRecord<ARCUSTRecord> c;
    c.rec.CUSTOMERID = id;
    return c.file().tryFetch("KEYCUSTOMERID") == 0 ? clip(c.rec.CUSTOMERNAME.str()) : std::string();
}

// The receivables list's "Customer" column: the customer's id (blank when 0) and name under the one
// heading.
std::string customerCell(uint32_t id, const std::string& name) {
    // The picture gives an empty text for id 0, and then the name stands alone. Id 42 with the
    // name "North Yard" gives "42 North Yard", the padding in front of the number having been
    // removed.
    const std::string shown = clip(leftJustify(formatPicture(id, "@n_6b")));
    return shown.empty() ? name : shown + " " + name;
}

// The invoice's own description comes first; only when it is blank does the type letter supply a
// general one. A letter other than these three gives an empty text.
std::string invoiceDescription(const APINVRecord& i) {
    if (!clip(i.Description.str()).empty()) return clip(i.Description.str());
    const std::string type = clip(i.InvoiceType.str());
    if (type == "T") return "Trade Invoice";
    if (type == "S") return "Subcontract Invoice";
    if (type == "R") return "Retention Payment Invoice";
    return {};
}

// Holds one list model for each kind of source. At most one is filled in a run, as the line
// belongs to a single journal.
class SourceWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "ViewTransInfo";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCompleted);
        w["?APList"].rows(&payables_);
        w["?PRList"].rows(&payroll_);
        w["?ARList"].rows(&receivables_);
        const std::string journal = clip(GLT.JournalID.str());
        // The "no information" tab stands unless a branch below replaces it. That covers other
        // journals, a payables line without a vendor and a payroll line without an employee.
        const char* page = "?TabNone";
        if (journal == "A/P" && GLT.VendorID != 0) {
            fillPayables();
            page = "?TabAP";
        } else if (journal == "P/R" && GLT.EmployeeID != 0) {
            fillPayroll();
            page = "?TabPR";
        } else if (journal == "C/R" || journal == "S/J") {
            journal == "C/R" ? fillReceipts() : fillSales();
            // Receipts and sales need at least one row to be shown. The payables and payroll tabs
            // appear even with an empty list, because they also name the payee or employee.
            if (receivables_.rowCount() > 0) page = "?TabAR";
        }
        for (TextListModel* list : {&payables_, &payroll_, &receivables_}) stripe(*list);
        w["?Sheet"].showTab(w.id(page));
        // The check number has its own control on the payables, payroll and "no information" tabs,
        // so all three are set and whichever tab is shown has it.
        for (const char* e : {"?CheckNo", "?CheckNo2", "?CheckNo3"}) w[e].setText(clip(GLT.CheckNo.str()));
        w["?Date"].setText(formatPicture(GLT.TransDate, "@d1b"));
        w["?Amount"].setText(controlText(Value(GLT.Amount.value()), FieldType::Decimal, "@n-19.2"));
        Open();
        return Level::GoOn;
    }

private:
    // Starts at the check number in key order and reads on while the number stays the same, so one
    // check that paid several invoices gives several rows. A payment whose invoice is not on file
    // adds no row, but its co-payee is still looked at.
    void fillPayables() {
        LocalRecord<APINVPMTRecord> p;
        p.rec.CheckNumber = GLT.CheckNo;
        p.file().setAt("KEYCHECKNUMBER");
        // Stays "None" if the check has no payments; a co-payee id of 0, or one without a vendor
        // name, gives "None" as well.
        std::string coPayee = "None";
        while (p.file().tryNext() == 0 && sameText(p.rec.CheckNumber.str(), GLT.CheckNo.str())) {
            LocalRecord<APINVRecord> i;
            i.rec.InvoiceID = p.rec.InvoiceID;
            if (i.file().tryFetch("KEYINVOICEID") == 0)
                payables_.add({clip(i.rec.InvoiceNumber.str()), invoiceDescription(i.rec),
                               formatPicture(i.rec.InvoiceDate, "@d1b"), formatPicture(p.rec.AmountPaid, "@n-19.2")});
            const std::string name = p.rec.CoPayeeID ? vendorName(p.rec.CoPayeeID) : std::string();
            coPayee = name.empty() ? "None" : "(" + std::to_string(p.rec.CoPayeeID) + ") " + name;
        }
        window()["?VENDORINFO"].setText("(" + std::to_string(GLT.VendorID) + ") " + vendorName(GLT.VendorID));
        window()["?COPAYINFO"].setText(coPayee);
    }

    // The pay records of the line's employee on its check, whether or not the employee is on file.
    void fillPayroll() {
        PayrollVisibility visibility(PayrollRule::PayRecords);
        // Decides only whether the amounts can be read. Rows and period dates are listed either
        // way, with "Masked" in place of the pay when it may not be shown.
        const bool shown = visibility.shows(GLT.EmployeeID);
        const PREMPRecord* e = visibility.employee();
        // Empty when the line's employee number cannot be used as a 16-bit key. The loop then
        // passes over every pay record, and the heading gets its text from employeeOutOfRange.
        const std::optional<uint16_t> employee = employeeKey(GLT.EmployeeID);
        LocalRecord<PRTRANSRecord> p;
        p.rec.CheckNo = GLT.CheckNo;
        p.file().setAt("KEYCHECKNO");
        while (p.file().tryNext() == 0 && sameText(p.rec.CheckNo.str(), GLT.CheckNo.str())) {
            // Other employees may have pay records under the same check number, so the loop skips
            // these and reads on instead of stopping.
            if (!employee || p.rec.EmployeeID != *employee) continue;
            auto amount = [&](const Dec<15, 2>& v) {
                return shown ? clip(leftJustify(formatPicture(v, "@n-13.2"))) : std::string("Masked");
            };
            payroll_.add({formatPicture(p.rec.PeriodEndDate, "@d1b"), amount(p.rec.GrossPay), amount(p.rec.NetPay)});
        }
        // Three cases in turn: number and name if the employee record was found, the number alone
        // if there is only a usable key, and otherwise the out-of-range text.
        window()["?EMPLOYEEINFO"].setText(e ? "(" + std::to_string(e->EMPLOYEEID) + ") " + clip(e->FULLNAME.str())
                                          : employee ? "(" + std::to_string(*employee) + ") "
                                                     : employeeOutOfRange(GLT.EmployeeID));
    }

    // Reads the whole receipts file in record order and keeps the receipts that carry this line's
    // record number, so the time taken grows with the file and not with the deposit.
    void fillReceipts() {
        LocalRecord<ARRCPTRecord> r;
        r.file().setRecordOrder();
        std::string depositRef;
        while (r.file().tryNext() == 0) {
            if (r.rec.GLTRecordID != GLT.RecordID) continue;
            const bool customer = r.rec.NonCustomer == 0;
            // A payer who is not a customer is passed with id 0, which customerCell leaves out,
            // and with the name typed on the receipt instead of one looked up.
            receivables_.add({customerCell(customer ? r.rec.CustomerID : 0,
                                           customer ? customerName(r.rec.CustomerID) : clip(r.rec.PayerName.str())),
                              clip(r.rec.CheckNo.str()), formatPicture(r.rec.ReceiptDate, "@d1"),
                              formatPicture(r.rec.Amount, "@n-15.2")});
            depositRef = clip(r.rec.DEPOSITREF.str());
        }
        window()["?DepositRef"].setText(depositRef);
    }

    // Reads the invoices of the line's fiscal period and keeps the posted ones with the same
    // journal number. The period ends the loop; the other two tests only skip, since matching
    // invoices may follow. The deposit reference is left empty for sales.
    void fillSales() {
        const uint16_t period = static_cast<uint16_t>(GLT.FiscalPeriod.value().toLong());
        LocalRecord<ARINVRecord> i;
        i.rec.FiscalPeriod = period;
        i.file().setAt("KEYFPPOSTED");
        while (i.file().tryNext() == 0 && i.rec.FiscalPeriod == period) {
            if (i.rec.Posted != 1 || Decimal(static_cast<long long>(i.rec.JournalNo)) != GLT.JournalNo.value())
                continue;
            // Shares the receipts' list, so the invoice number goes into the column where a
            // receipt has its check number.
            receivables_.add({customerCell(i.rec.CustomerID, customerName(i.rec.CustomerID)),
                              clip(i.rec.InvoiceNumber.str()), formatPicture(i.rec.InvoiceDate, "@d1"),
                              formatPicture(i.rec.InvoiceAmount, "@n-15.2")});
        }
    }

    TextListModel payables_, payroll_, receivables_;
};

}  // namespace

// Builds all four tabs before the manager runs, because Init writes to controls on each of them
// and only then chooses which to show. The caller gets the result of Run as the global response.
void ViewTransInfo() {
    Window w("Checking Account Transaction Detail", {0, 0, 360, 200});
    Control& sheet = w.sheet("?Sheet", {});
    Control& ap = w.tab(sheet, "?TabAP", "AP");
    w.prompt("?VENDORINFO:Prompt", "Payee:", {}).in(ap);
    w.string("?VENDORINFO", "", {}).in(ap);
    w.prompt("?COPAYINFO:Prompt", "Co-Payee:", {}).in(ap);
    w.string("?COPAYINFO", "", {}).in(ap);
    w.prompt("?CheckNo:Prompt", "Check #:", {}).in(ap);
    w.string("?CheckNo", "", {}).in(ap);
    w.list("?APList", {0, 0, 0, 80})
        .columns({{"Invoice #", 60, "@s30"},
                  {"Description", 120, "@s60"},
                  {"Invoice Date", 45, "@d1b"},
                  {"Amount Paid", 60, "@n-19.2"}})
        .in(ap);
    Control& pr = w.tab(sheet, "?TabPR", "PR");
    w.prompt("?EMPLOYEEINFO:Prompt", "Employee:", {}).in(pr);
    w.string("?EMPLOYEEINFO", "", {}).in(pr);
    w.prompt("?CheckNo2:Prompt", "Check #:", {}).in(pr);
    w.string("?CheckNo2", "", {}).in(pr);
    // The pay columns take text and not numbers, since they may have to hold the word "Masked".
    w.list("?PRList", {0, 0, 0, 80})
        .columns({{"Period End Date", 60, "@d1b"}, {"Gross Pay", 60, "@s20"}, {"Net Pay", 60, "@s20"}})
        .in(pr);
    Control& ar = w.tab(sheet, "?TabAR", "AR");
    w.list("?ARList", {0, 0, 0, 80})
        .columns({{"Customer", 130}, {"Check #", 50, "@s15"}, {"Date", 45, "@d1"}, {"Amount", 60, "@n-15.2"}})
        .in(ar);
    w.prompt("?DepositRef:Prompt", "Deposit Ref:", {}).in(ar);
    w.string("?DepositRef", "", {}).in(ar);
    Control& none = w.tab(sheet, "?TabNone", "None");
    w.prompt("?CheckNo3:Prompt", "Check #:", {}).in(none);
    w.string("?CheckNo3", "", {}).in(none);
    w.string("?NoInformation", "No additional information is available for this transaction.", {}).in(none);
    // Date and amount lie outside the sheet because they come from the cash line itself and apply
    // whichever tab is shown.
    w.prompt("?Date:Prompt", "Date:", {});
    w.string("?Date", "", {});
    w.prompt("?Amount:Prompt", "Amount:", {});
    w.string("?Amount", "", {});
    w.button("?Close", "Close", {});
    globalResponse() = SourceWindow(w).Run();
}

QRV_REGISTER_PROCEDURE("VIEWTRANSINFO", &ViewTransInfo);

}  // namespace qrv
