// The billing windows: "Create a Group of Loan Payment Invoices" (CreateLoanBatch) bills a month's
// payments of loans from lenders into payables invoices, "Create a Group of Loan Payment Billings"
// (CreateARBatch) those of loans to customers into receivables invoices (loan_billing.h). The user
// picks a month, checks its payments (and on the payables side may change one), names a fiscal
// period and an invoice batch, and proceeds; the window then closes with the billing's report.
// Each window keeps its month and payment lists to itself.
#include <memory>

#include "assets_loans/billing_day.h"
#include "assets_loans/loan_arguments.h"
#include "assets_loans/loan_billing.h"
#include "assets_loans/loan_procedures.h"
#include "assets_loans/loan_schedule.h"
#include "assets_loans/month_batch_window.h"
#include "batches/entry_period.h"
#include "data/glfiscal.h"
#include "data/systems.h"
#include "runtime/values/clock.h"
#include "runtime/windows/control_list.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

// Turns a month's due loan payments into invoices, with one window class serving payables and
// receivables and a BillingSide choosing the differences. buildLists gathers the billable payments
// by month, fillPayments shows those of the highlighted month, and proceed checks the choices,
// asks for a billing day and passes the displayed payments to billPayments. The displayed rows,
// payments_ and the global LoanPaymentQ are filled together in one order, so a row number means
// the same payment in all three. The queue is what lets the ChangePrincipal dialog edit a payment.
constexpr const char* kBillingHelpTopic = "html/GL_Loans.htm#CreateInvoice";
constexpr const char* kBillingUnable = "Unable to Proceed";

// The window's controls are bound to these fields, so Update has to run before a value still being
// edited is read from them.
struct BillingFields {
    uint16_t futureMonths = 3;
    Dec<15, 2> total;
    uint16_t fiscalPeriod = 0;
    uint16_t batch = 0;
    uint8_t batchFilter = 0;
    uint8_t autoNumber = 0;
};

bool payablesSide(BillingSide side) { return side == BillingSide::Payables; }

// The two sides do not have the same controls: Change Principal exists for payables only, the
// batch filter and automatic numbering for receivables only. Code that asks for one of them has to
// allow for its absence.
void buildWindow(Window& w, BillingSide side, BillingFields& f) {
    const bool payables = payablesSide(side);
    addMonthList(w);
    std::vector<ListColumn> columns = {
        {"Description", 100}, {"Due Date", 40, "@d1"}, {"Interest", 50, "@n-15.2"}, {"Principal", 50, "@n-15.2"}};
    // fillPayments adds a cell under the same condition and at the same place, before the total;
    // the two must change together.
    if (payables) columns.push_back({"Extra", 50, "@n-15.2"});
    columns.push_back({"Total", 50, "@n-15.2"});
    w.list("?PaymentList", {0, 0, 0, 90}).columns(underHeading("Loan Amounts to be Posted", std::move(columns)));
    if (payables) w.button("?ChangePrincipal", "Change Principal Amount", {});
    w.prompt("?TOTALAMOUNT:Prompt", "Total:", {});
    w.entry("?TOTALAMOUNT", {}, f.total, "@n-15.2").readOnly().skip();
    if (!payables) {
        w.check("?BATCHFILTER", "Display only loans associated with the selected batch", {}, f.batchFilter);
        w.check("?AUTONUMBER", "Automatically Number Invoices", {}, f.autoNumber).hide();
    }
    w.prompt("?FUTUREMONTHS:Prompt", "View", {});
    w.spin("?FUTUREMONTHS", {}, f.futureMonths, "@n2").range(0, 24);
    w.string("?FutureText", "Months Into the Future", {});
    addPeriodAndBatch(w, f.fiscalPeriod, f.batch, payables ? "AP Invoice Batch" : "AR Invoice Batch");
    addCloseHelpProceed(w);
}

// A common shape for the two batch files, so that the checks need not know which one was read.
// Receivables batches are reported as not repeating.
struct InvoiceBatch {
    std::string description;
    bool repeating = false;
};
std::optional<InvoiceBatch> readInvoiceBatch(BillingSide side, uint16_t id) {
    // Zero stands for no batch chosen and is answered without a read. A number not on file gives
    // the same empty result, so callers treat both alike.
    if (id == 0) return std::nullopt;
    if (payablesSide(side)) {
        LocalRecord<APBATCHRecord> b;
        b.rec.BATCHID = id;
        if (b.file().tryFetch("KEYBATCHID") != 0) return std::nullopt;
        return InvoiceBatch{clip(b.rec.DESCRIPTION.str()), b.rec.Repeating != 0};
    }
    LocalRecord<ARBATCHRecord> b;
    b.rec.BATCHID = id;
    if (b.file().tryFetch("KEYBATCHID") != 0) return std::nullopt;
    return InvoiceBatch{clip(b.rec.DESCRIPTION.str()), false};
}

// The batch a new billing proposes: the first that may take the invoices.
uint16_t proposedBillingBatch(BillingSide side) {
    // Walks the batches in key order and stops at the first that is not repeating: with 1 and 2
    // repeating and 3 not, it proposes 3. Repeating ones are passed over because refusal would
    // turn them down. Zero means there is none.
    if (payablesSide(side)) {
        LocalRecord<APBATCHRecord> b;
        b.file().set("KEYBATCHID");
        while (b.file().tryNext() == 0)
            if (b.rec.Repeating == 0) return b.rec.BATCHID;
        return 0;
    }
    LocalRecord<ARBATCHRecord> b;
    b.file().set("KEYBATCHID");
    // Receivables have no repeating test, so the first batch in key order is taken.
    return b.file().tryNext() == 0 ? b.rec.BATCHID : 0;
}

// A list cell as a control shows it: the picture's text without its padding blanks.
template <class T>
std::string cell(const T& value, const char* picture) {
    // The blanks in front are moved to the end by leftJustify, where clip can cut them; the other
    // order would leave them as trailing blanks.
    return clip(leftJustify(formatPicture(value, picture)));
}

// Copies a payment into the row type that the ChangePrincipal dialog edits. The due date goes into
// two fields, and LDQPOINTER carries the reference by which changeDuePayment later finds the
// stored payment.
LoanPaymentRow queueRowOf(const BillablePayment& p) {
    LoanPaymentRow r;
    r.LDQDESCRIPTION = p.description;
    r.LDQPAYMENTDATE = p.date;
    r.LDQINTEREST = p.interest;
    r.LDQPRINCIPAL = p.principal;
    r.LDQADDPRINCIPAL = p.additional;
    r.LDQTOTAL = p.amount;
    r.LDQDATE = p.date;
    r.LDQVENDORID = p.vendorId;
    r.LDQCUSTOMERID = p.customerId;
    r.LDQLOANACCOUNT = p.loanAccount;
    r.LDQINTERESTACCOUNT = p.interestAccount;
    r.LDQLOANID = p.loanId;
    r.LDQPAYMENTNUMBER = static_cast<uint16_t>(p.number);
    r.LDQPOINTER = p.pointer;
    r.LDQBATCHID = p.batch;
    return r;
}

// Supplies the month window's hooks for loans. The base class calls back for the months, the batch
// names and the refilling, while the lists themselves are kept here.
class BillingWindow : public MonthBatchWindow {
public:
    BillingWindow(Window& w, BillingSide side, BillingFields& f)
        : MonthBatchWindow(w, {payablesSide(side) ? "CreateLoanBatch" : "CreateARBatch", kBillingHelpTopic,
                               f.fiscalPeriod, f.batch}),
          side_(side),
          f_(f) {}

    int Init() override {
        if (int level = MonthBatchWindow::Init()) return level;
        Window& w = window();
        w["?PaymentList"].rows(&paymentRows_);
        offerPeriodAndBatch();
        // The proposal comes before buildLists because the payments of a receivables month can
        // depend on the batch. The names are shown last, once the batch is settled.
        f_.batch = proposedBillingBatch(side_);
        // Automatic numbering is offered, and ticked to begin with, only for receivables and only
        // if the set-up record exists and asks for it. Otherwise the box stays hidden and the flag
        // stays 0.
        if (!payablesSide(side_))
            if (const std::optional<SYSTEMSRecord> company = readSetupRecord(); company && company->AutoNumberAR) {
                f_.autoNumber = 1;
                w["?AUTONUMBER"].unhide();
            }
        buildLists();
        showNames();
        Open();
        return Level::GoOn;
    }

private:
    const std::vector<DueMonth>& months() const override { return lists_.months; }
    void fillMonth() override { fillPayments(); }

    std::optional<std::string> batchName(uint16_t id) const override {
        const std::optional<InvoiceBatch> batch = readInvoiceBatch(side_, id);
        if (!batch) return std::nullopt;
        return batch->description;
    }

    void takeOwnSelection(int field) override {
        if (field != window().id("?FUTUREMONTHS")) return;
        // Stores the spin box's new value in futureMonths first; buildLists would otherwise gather
        // with the old number.
        Update();
        buildLists();
    }

    int takeOwnAccepted(int field) override {
        Window& w = window();
        // A changed look-ahead means gathering anew, whereas the batch filter only narrows what
        // was already gathered. The find tests stand before the id comparisons because each of
        // those two controls exists on one side only.
        if (field == w.id("?FUTUREMONTHS")) buildLists();
        else if (w.find("?BATCHFILTER") && field == w.id("?BATCHFILTER")) fillPayments();
        else if (w.find("?ChangePrincipal") && field == w.id("?ChangePrincipal")) changeHighlighted();
        return Level::GoOn;
    }

    void batchAccepted() override {
        // Only the receivables list can be filtered by batch, so a new payables batch leaves the
        // payments as they are.
        if (!payablesSide(side_)) fillPayments();
    }
    void batchPicked() override { batchAccepted(); }

    // ---- the lists ----
    void buildLists() {
        // Reads the payments afresh and rebuilds the month rows in the order of lists_.months. The
        // highlight must be set before fillPayments, which shows the month it finds highlighted.
        lists_ = billablePayments(side_, f_.futureMonths, today());
        monthRows_.clear();
        for (size_t i = 0; i < lists_.months.size(); ++i) {
            const DueMonth& m = lists_.months[i];
            monthRows_.add({cell(m.first, "@d014"), m.description}, stripe(i));
        }
        highlightTodaysMonth();
        fillPayments();
    }

    // Shades every second row on the payables side, counting from zero: row 0 is plain, row 1
    // shaded. The six styles match the payables payment list's columns, so another column there
    // needs another style here.
    std::vector<CellStyle> stripe(size_t index) const {
        if (!payablesSide(side_) || index % 2 == 0) return {};
        CellStyle s;
        s.background = kButtonFaceColour;
        return std::vector<CellStyle>(6, s);
    }

    // Rebuilds everything that depends on the highlighted month. With no month highlighted, the
    // list and the queue end up empty, the total is zero and no row is selected.
    void fillPayments() {
        paymentRows_.clear();
        payments_.clear();
        Decimal total;
        if (const DueMonth* month = highlightedMonth()) {
            // The batch counts only for receivables with the box ticked; otherwise 0 is passed. A
            // ticked box with no batch chosen passes 0 as well.
            const uint16_t filter = !payablesSide(side_) && f_.batchFilter ? f_.batch : 0;
            payments_ = paymentsOfMonth(lists_, month->first, filter);
        }
        // Frees the old rows first, then adds the new ones in the order of payments_, which
        // changeHighlighted relies on when it fetches by row number.
        LoanPaymentQ.with([this](Queue<LoanPaymentRow>& q) {
            q.free();
            for (const BillablePayment& p : payments_) q.add(queueRowOf(p));
        });
        for (size_t i = 0; i < payments_.size(); ++i) {
            const BillablePayment& p = payments_[i];
            std::vector<std::string> cells = {p.description, cell(p.date, "@d1"), cell(p.interest, "@n-15.2"),
                                              cell(p.principal, "@n-15.2")};
            if (payablesSide(side_)) cells.push_back(cell(p.additional, "@n-15.2"));
            cells.push_back(cell(p.amount, "@n-15.2"));
            paymentRows_.add(cells, stripe(i));
            total += p.amount;
        }
        f_.total = total;
        window()["?PaymentList"].selectRow(payments_.empty() ? 0 : 1);
        window().displayAll();
    }

    // ---- the batch list ----
    void (*batchPicker() const)() { return payablesSide(side_) ? &SelectAPBatch : &SelectARBatch; }

    std::optional<uint16_t> pickFromBatchList(uint16_t current) override {
        // The global batch record serves both ways: the current number goes in before the picker
        // opens, and the chosen one is read from it afterwards, provided the response says a
        // choice was made.
        if (payablesSide(side_)) APB.BATCHID = current;
        else ARB.BATCHID = current;
        globalRequest() = SelectRecord;
        batchPicker()();
        if (globalResponse() != RequestCompleted) return std::nullopt;
        return payablesSide(side_) ? APB.BATCHID : ARB.BATCHID;
    }

    // ---- changing a payment before it is billed ----
    void changeHighlighted() {
        const int row = window()["?PaymentList"].selectedRow();
        // Rows count from 1, so 0 means none is selected. The upper test keeps the row within the
        // queue, which has as many rows as payments_.
        if (row < 1 || row > static_cast<int>(payments_.size())) return;
        // Fetching loads the payment into the shared buffer and makes its row the current one,
        // which is where the dialog's OK puts it back.
        LoanPaymentQ.with([row](Queue<LoanPaymentRow>& q) { q.get(static_cast<size_t>(row)); });
        ChangeFromLoanForm.set(uint8_t{0});
        ChangePrincipal();
        if (globalResponse() != RequestCompleted) return;
        const LoanPaymentRow& p = loanPaymentBuffer();
        if (!changeDuePayment(p.LDQPOINTER, p.LDQINTEREST, p.LDQADDPRINCIPAL, p.LDQTOTAL)) return;
        // The month is remembered and selected again instead of calling buildLists, which would
        // move the highlight to today's month. fillPayments then selects row 1, so the user's
        // payment row is restored last, if the list still reaches that far.
        const int month = window()["?MonthList"].selectedRow();
        lists_ = billablePayments(side_, f_.futureMonths, today());
        window()["?MonthList"].selectRow(month);
        fillPayments();
        if (row <= static_cast<int>(payments_.size())) window()["?PaymentList"].selectRow(row);
    }

    // ---- billing ----
    std::optional<std::string> refusal() {
        // The checks run from the month down to the batch and the first failure wins. Those for
        // period and batch also move the focus to the field in question; the text is returned for
        // proceed to show.
        const bool payables = payablesSide(side_);
        if (lists_.months.empty())
            return payables ? "There are no loan payments to be posted." : "There are no loan billings to be posted.";
        if (!highlightedMonth()) return "Please Select a Month to process.";
        if (payments_.empty())
            return payables ? "There are no loan payments to be posted for the selected month."
                            : "There are no loan billings to be posted for the selected month.";
        if (!readPeriod(f_.fiscalPeriod)) {
            window().select("?MOD:FISCALPERIOD");
            return "Please select a Fiscal Period before proceeding.";
        }
        const std::optional<InvoiceBatch> batch = readInvoiceBatch(side_, f_.batch);
        if (!batch || (payables && batch->repeating)) window().select("?MOD:BATCH");
        if (!batch) return "Please select an Invoice Batch before proceeding.";
        if (payables && batch->repeating)
            return "Loan Payment Invoices cannot be created in a Repeating Batch.|Please select a different Invoice "
                   "Batch before proceeding.";
        return std::nullopt;
    }

    void proceed() override {
        if (const std::optional<std::string> refused = refusal()) {
            message(*refused, kBillingUnable, Icon::Information);
            return;
        }
        // Presets for the billing day dialog, which answers through these globals. BillProceed
        // starts at 0 so that a 1 left by an earlier run cannot be taken for consent.
        BILLALL.set(Str<1>("A"));
        DAYOFMONTH.set(uint8_t{15});
        BillProceed.set(uint8_t{0});
        GetBillingDay();
        if (BillProceed.get() != 1) return;
        // The answers are copied from the globals into the request, so billPayments gets one fixed
        // set of choices. A day applies alone only if BILLALL came back as "D"; with the preset
        // "A" onlyDay is false.
        BillingRequest request{.side = side_,
                               .batch = f_.batch,
                               .onlyDay = clip(BILLALL.get().str()) == "D",
                               .day = DAYOFMONTH.get(),
                               .autoNumber = !payablesSide(side_) && f_.autoNumber != 0};
        const BillingOutcome outcome = withProgress([&] { return billPayments(request, payments_); });
        if (!outcome.written) return;  // the failed write was shown; nothing was billed
        const BillingReport report = billingReport(side_, outcome);
        // The tick goes to a success, the hand to a run that billed nothing, and the plain
        // information sign to what remains; success is tested first.
        message(report.text, "Process Complete",
                report.success   ? Icon::Tick
                : report.nothing ? Icon::Hand
                                 : Icon::Information);
        // Set only after a written billing. The earlier returns leave the response alone, so the
        // window stays open for another try.
        SetResponse(RequestCompleted);
    }

    BillingSide side_;
    BillingFields& f_;
    BillingLists lists_;
    std::vector<BillablePayment> payments_;
    TextListModel paymentRows_;
};

// The fields are declared before the window and the manager because both refer to them; they are
// therefore destroyed last.
void runBilling(BillingSide side) {
    BillingFields f;
    Window w(payablesSide(side) ? "Create a Group of Loan Payment Invoices" : "Create a Group of Loan Payment Billings",
             {0, 0, 380, 300});
    buildWindow(w, side, f);
    BillingWindow manager(w, side, f);
    globalResponse() = manager.Run();
}

}  // namespace

// Both procedures share all their code, and the side passed here is the single difference between
// them.
void CreateLoanBatch() { runBilling(BillingSide::Payables); }
void CreateARBatch() { runBilling(BillingSide::Receivables); }

QRV_REGISTER_PROCEDURE("CREATELOANBATCH", &CreateLoanBatch);
QRV_REGISTER_PROCEDURE("CREATEARBATCH", &CreateARBatch);

}  // namespace qrv
