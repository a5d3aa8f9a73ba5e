// "Viewing a Prior Reconciliation": a finished reconciliation, read only — the lines it cleared, the
// statement's figures, the marked analysis, what was outstanding as of a cut-off date the user may
// move, and the outstanding analysis. Its figures are the ones stored when it was finished.
#include <algorithm>

#include "bankrec/bankrec_procedures.h"
#include "bankrec/cleared_links.h"
#include "bankrec/prior_outstanding.h"
#include "bankrec/reconciliation_figure_picture.h"
#include "bankrec/reconciliation_work.h"
#include "bankrec/sort_headings.h"
#include "data/glmaster.h"
#include "frame/memory_list.h"
#include "frame/print_choice_menu.h"
#include "frame/procedure_frame.h"
#include "data/glrec.h"
#include "data/gltrans.h"
#include "frame/view_posted_transaction.h"
#include "ledger/kinds.h"
#include "ledger/payroll_visibility.h"
#include "runtime/windows/control_picture.h"
#include "runtime/windows/display.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Shows one finished reconciliation from the GLR buffer, with GLM supplying the account's name and
// kind. Opening the window loads the shared ReconciliationWork with the cut-off date, the stored
// figures and the outstanding lines, then fills the lists and the figure controls from it. The
// cleared lines are kept in the window itself and are re-sorted without being read again. Moving
// the cut-off rebuilds only the outstanding lines, and the printing procedures receive their input
// through the same shared work and a few globals. GLR and GLM must therefore hold the right
// records before UpdatePrior is called.
struct Prompt {
    const char* equate;
    const char* bank;
    const char* card;
};
// Wording that depends on the kind of account, keyed by the prompt's equate. Each equate must
// match one made in buildWindow, where a figure's prompt is its own equate plus ":Prompt", so
// "?TotalChecks" gives "?TotalChecks:Prompt". Init writes one of the two texts over every prompt
// named here, so a change to the bank wording in buildWindow alone would not show.
constexpr Prompt kPrompts[] = {
    {"?ClearedDeposits:Prompt", "Marked Deposits:", "Marked Payments:"},
    {"?ClearedChecks:Prompt", "Marked Checks/Other:", "Marked Charges:"},
    {"?TotalChecks:Prompt", "Total Checks", "Total Charges"},
    {"?TotalDeposits:Prompt", "Total Deposits", "Total Payments"},
    {"?TotalOther:Prompt", "Other Charges", "Other"},
    {"?AnalysisChecks:Prompt", "Cleared Checks/Other", "Cleared Charges/Other"},
    {"?AnalysisDeposits:Prompt", "Cleared Deposits", "Cleared Payments"},
    {"?OpenChecks:Prompt", "(less) Outstanding Checks:", "(less) Outstanding Charges:"},
    {"?OpenDeposits:Prompt", "(add) Outstanding Deposits:", "(add) Outstanding Payments:"},
};

// Runs the window's events over two lists that work differently. The cleared list is drawn from
// clearedLines_ through a sort order, leaving the lines where they are, while the outstanding list
// is drawn straight from the shared work, whose lines are themselves put in a new order.
class PriorWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    // Needs the controls to exist already, since it looks them up by equate; that is why
    // UpdatePrior calls buildWindow before Run. A non-zero level from the base class stops the
    // set-up and is handed back.
    int Init() override {
        ProcedureName = "UpdatePrior";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCancelled);
        w.setTitle(Request == ViewRecord
                       ? "View Record"
                       : (Request == InsertRecord ? "Record Will Be Added" : "Viewing a Prior Reconciliation"));
        // Both lists are tied to their models here, before anything fills them; later refills
        // change only the models and then refresh the window.
        w["?ClearedList"].rows(&cleared_);
        w["?OutstandingList"].rows(&outstanding_);
        // Without this alert the right click would not arrive as the AlertKey event that
        // TakeFieldEvent turns into the print choice menu.
        w["?PrintOutstanding"].alert(Key::MouseRight);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->useEditMenu();
        const bool card = kindOf<AccountType>(GLM.AccountType.str()) == AccountType::CreditCard;
        for (const Prompt& p : kPrompts) w[p.equate].setText(card ? p.card : p.bank);
        // When the window is opened with ViewRecord, the controls that lead on to another window,
        // a date choice or a report are switched off; the lists can still be read and sorted.
        if (Request == ViewRecord)
            for (const char* e : {"?ViewTransaction", "?PrintOutstanding", "?CutoffCalendar", "?PrintAnalysis"})
                w[e].disable();
        ReconciliationWork& work = reconciliationWork();
        // The cut-off starts at the statement's end date. It is held twice: cutoff_ is what the
        // spin control edits, and work.cutoffDate is the shared copy, brought level again by
        // rebuildOutstanding.
        work.cutoffDate = GLR.STATEMENTENDDATE;
        cutoff_ = work.cutoffDate;
        // Has to come before showFigures, which takes the differences and totals from work.figures
        // and not from GLR.
        work.figures = storedFigures(GLR);
        fillCleared();
        rebuildOutstanding();
        showFigures();
        Open();
        return Level::GoOn;
    }

    // A click on a heading of the outstanding list sorts it by that column, ascending, then
    // descending, the headings showing the order; the cleared list sorts as the frame's lists do.
    // The highlighted line stays highlighted.
    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::MouseRight && w.field() == w.id("?PrintOutstanding")) {
            offerPrintChoice(w, "?PrintOutstanding");
            return Level::DealtWith;
        }
        // The column number is that of the heading pressed, counted from 1. Returning DealtWith
        // ends the event here, so the base class does not handle the same click as well.
        if (w.eventCode() == Ev::HeaderPressed && w.field() == w.id("?OutstandingList")) {
            sortOutstanding(w.event().column);
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::HeaderPressed && w.field() == w.id("?ClearedList")) {
            // The click only changes the state held in clearedSort_; showCleared then asks it for
            // the new order and draws the rows again.
            clearedSort_.clicked(w.event().column);
            showCleared();
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    // Handles this window's own controls first and then passes the event on to the base class in
    // every case, so that buttons registered with AddItem, such as ?Close, still work.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?CutoffDate")) {
            // Update comes first so that cutoff_ holds the date just entered when the list is
            // rebuilt from it.
            Update();
            rebuildOutstanding();
        } else if (field == w.id("?CutoffCalendar")) {
            // The date goes straight into cutoff_, with no Update, because it comes from the
            // dialog and not from the control. If no date is chosen, cutoff_ stays as it was and
            // the list is rebuilt for the same date.
            if (std::optional<Date> d = askDate("Select a Date", cutoff_)) cutoff_ = *d;
            rebuildOutstanding();
        } else if (field == w.id("?ViewTransaction")) viewTransaction();
        else if (field == w.id("?PrintOutstanding")) print(PrintGLOutstanding);
        else if (field == w.id("?PrintAnalysis")) printAnalysis();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    // A new date chosen with the cut-off's arrows rebuilds the list as a date typed does.
    int TakeNewSelection() override {
        Window& w = window();
        if (w.field() == w.id("?CutoffDate")) {
            Update();
            rebuildOutstanding();
        }
        return WindowManager::TakeNewSelection();
    }

    // Public because buildWindow, which is not a member, ties the ?CutoffDate spin to it.
    Date cutoff_;

private:
    // A line the reconciliation cleared, as its row shows it; all blank for a line gone.
    struct ClearedLine {
        // Kept even when the line itself is gone, so that each row still stands for a record
        // number.
        uint32_t recordId = 0;
        bool found = false;
        std::string checkNo, description, periodLabel;
        Date date;
        Decimal debit, credit;
        // The period as a number, for sorting; the label is only shown. Sorted as numbers, period
        // 9 comes before 10, which text would put the other way round.
        long long period = 0;
    };

    // Reads the cleared lines once, through the links stored for GLR.RecordID, and keeps them for
    // all later sorting. A link whose line no longer exists arrives with a null pointer and still
    // gets an entry, with found left false.
    void fillCleared() {
        clearedLines_.clear();
        PayrollVisibility payroll(PayrollRule::FinishedReconciliation);
        forEachClearedLine(GLR.RecordID, [&](uint32_t id, const GLTRANSRecord* line) {
            ClearedLine c;
            c.recordId = id;
            if (line) {
                // A line whose employee may not be shown keeps its place, date and description,
                // but its amount is taken as zero before it is split into debit and credit.
                const Decimal amount = payroll.shows(line->EmployeeID) ? Decimal(line->Amount) : Decimal();
                const bool credit = kindOf<DebitCredit>(line->CreditDebit.str()) == DebitCredit::Credit;
                // The values follow the order in which ClearedLine declares its fields, so a field
                // added or moved there must be added or moved here. The amount lands on one side
                // only: a credit of 250.00 gives debit 0 and credit 250.00, and any other line the
                // reverse.
                c = {id,
                     true,
                     clip(line->CheckNo.str()),
                     sub(clip(line->Description.str()), 1, 60),
                     clip(line->FiscalPeriodLabel.str()),
                     line->TransDate,
                     credit ? Decimal() : amount,
                     credit ? amount : Decimal(),
                     line->FiscalPeriod.value().toLong()};
            }
            clearedLines_.push_back(std::move(c));
        });
        showCleared();
    }

    // The cleared lines in the order of the heading clicked (their own: the links' order).
    void showCleared() {
        // Compares two positions in clearedLines_, not two rows of the list. The column numbers
        // follow the headings set up in buildWindow; the last one, Record #, falls to the default.
        const auto less = [this](size_t a, size_t b, int column) {
            const ClearedLine &x = clearedLines_[a], &y = clearedLines_[b];
            switch (column) {
                case 1: return x.checkNo < y.checkNo;
                case 2: return x.date < y.date;
                case 3: return x.debit < y.debit;
                case 4: return x.credit < y.credit;
                case 5: return x.description < y.description;
                case 6: return x.period < y.period;
                default: return x.recordId < y.recordId;
            }
        };
        Control& list = window()["?ClearedList"];
        const int row = list.selectedRow();
        // The highlighted line is remembered by record number, because its row changes with the
        // order. This must be read before ids_ is cleared, and it is 0 when no row is selected or
        // on the first fill, when ids_ is still empty.
        const uint32_t kept =
            row > 0 && static_cast<size_t>(row) <= ids_.size() ? ids_[static_cast<size_t>(row - 1)] : 0;
        cleared_.clear();
        ids_.clear();
        for (size_t i : clearedSort_.orderBy(clearedLines_.size(), less)) {
            const ClearedLine& c = clearedLines_[i];
            // Added for blank rows too. ids_ must have exactly one entry for each row of the list,
            // since row n is looked up as ids_[n - 1] here and in viewTransaction.
            ids_.push_back(c.recordId);
            if (!c.found) {
                cleared_.add({"", "", "", "", "", "", ""});
                continue;
            }
            cleared_.add({c.checkNo, formatPicture(c.date, "@d1b"),
                          formatPicture(c.debit, kReconciliationFigurePicture),
                          formatPicture(c.credit, kReconciliationFigurePicture), c.description,
                          std::to_string(c.period) + " " + c.periodLabel, std::to_string(c.recordId)});
        }
        stripe(cleared_);
        for (size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] == kept) list.selectRow(static_cast<int>(i) + 1);
        Reset();
        window().refresh();
    }

    // Sorts the lines in the shared work itself, so that the order of work.outstanding and the
    // rows of the list agree; the highlighted row can then be turned into a line by its position.
    void sortOutstanding(int column) {
        // The heading texts in column order. They repeat those given to ?OutstandingList in
        // buildWindow, and the check below allows only these five columns.
        static const std::vector<std::string> kNames{"Check", "Date", "Description", "Amount", "Record ID"};
        if (column < 1 || column > 5) return;
        Control& list = window()["?OutstandingList"];
        const bool descending = toggleSortHeading(list, column, kNames);
        std::vector<OutstandingLine>& lines = reconciliationWork().outstanding;
        // Taken before the sort, while the row number still points at the line the user
        // highlighted.
        const int row = list.selectedRow();
        const uint32_t kept =
            row > 0 && static_cast<size_t>(row) <= lines.size() ? lines[static_cast<size_t>(row - 1)].recordId : 0;
        auto key = [column](const OutstandingLine& a, const OutstandingLine& b) -> int {
            auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
            switch (column) {
                case 1:
                    // Check numbers are text, so they are filled with zeros on the left to 20
                    // characters before comparing: "999" becomes seventeen zeros and 999, "1000"
                    // sixteen zeros and 1000, and 999 sorts first. Plain text would put "1000"
                    // first. The min keeps the count from going below zero, which as an unsigned
                    // size would be huge, when a number is longer than 20 characters.
                    return cmp(std::string(20 - std::min<size_t>(20, a.checkNo.size()), '0') + a.checkNo,
                               std::string(20 - std::min<size_t>(20, b.checkNo.size()), '0') + b.checkNo);
                case 2: return cmp(static_cast<int32_t>(a.date), static_cast<int32_t>(b.date));
                case 3: return cmp(a.description, b.description);
                case 4: return cmp(a.amount, b.amount);
                default: return cmp(a.recordId, b.recordId);
            }
        };
        // A stable sort leaves equal lines in their earlier order, so sorting by date and then by
        // amount gives date order within each amount. Descending tests c > 0 instead of negating
        // the ascending test, because equal lines must compare false both ways for the sort to be
        // valid.
        std::stable_sort(lines.begin(), lines.end(), [&](const OutstandingLine& a, const OutstandingLine& b) {
            const int c = key(a, b);
            return descending ? c > 0 : c < 0;
        });
        showOutstanding();
        // Falls back to the first row when nothing was highlighted before the sort.
        int at = 1;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].recordId == kept) at = static_cast<int>(i) + 1;
        if (!lines.empty()) list.selectRow(at);
    }

    // The one place where the cut-off takes effect: the date is copied to the shared work and the
    // outstanding lines are fetched anew for it, replacing the old ones. The figures on the other
    // tabs are left alone.
    void rebuildOutstanding() {
        ReconciliationWork& work = reconciliationWork();
        work.cutoffDate = cutoff_;
        work.outstanding = priorOutstanding(GLR, cutoff_);
        showOutstanding();
    }

    // Redraws the rows in whatever order work.outstanding has at that moment and does no sorting
    // itself, so callers change the lines first.
    void showOutstanding() {
        const ReconciliationWork& work = reconciliationWork();
        outstanding_.clear();
        for (const OutstandingLine& l : work.outstanding)
            outstanding_.add({l.checkNo, formatPicture(l.date, "@d1b"), l.description,
                              formatPicture(l.amount, kReconciliationFigurePicture), std::to_string(l.recordId)});
        stripe(outstanding_);
        Reset();
        window().refresh();
    }

    // Called once, from Init. ?OpenChecks and ?OpenDeposits therefore keep the amounts stored in
    // GLR when the user moves the cut-off, even though the outstanding list changes.
    void showFigures() {
        Window& w = window();
        const ReconciliationFigures& f = reconciliationWork().figures;
        w["?AccountNumberName"].setText(clip(GLR.AccountNumber.str()) + "  (" + clip(GLM.Description.str()) + ")");
        w["?CompletionDate"].setText(formatPicture(GLR.CompletionDate, "@d1b"));
        w["?StatementEndDate"].setText(formatPicture(GLR.STATEMENTENDDATE, "@d1b"));
        w["?StatementEndDate2"].setText(formatPicture(GLR.STATEMENTENDDATE, "@d1b"));
        // Pairs each control with its amount: fields of GLR as they stand, and the worked-out
        // totals and differences from f. One field may feed several controls, since the tabs
        // repeat it; the statement's ending balance appears as ?EndingBalance, ?StatementEnding
        // and ?CurrentEnding.
        const std::pair<const char*, Decimal> figures[] = {
            {"?ClearedDeposits", GLR.CLEAREDDEPOSITS},
            {"?ClearedChecks", GLR.CLEAREDCHECKS},
            {"?TotalChecks", GLR.STATEMENTTOTALCHECKS},
            {"?BeginningBalance", GLR.STATEMENTBEGINNINGBALANCE},
            {"?TotalDeposits", GLR.STATEMENTTOTALDEPOSITS},
            {"?EndingBalance", GLR.STATEMENTENDINGBALANCE},
            {"?TotalOther", GLR.STATEMENTTOTALOTHER},
            {"?StatementChange", f.statementChange},
            {"?StatementTotal", f.statementTotal},
            {"?ComputerBeginning", GLR.COMPUTERBEGINNINGBALANCE},
            {"?StatementBeginning", GLR.STATEMENTBEGINNINGBALANCE},
            {"?BeginBalDiff", f.beginBalDiff},
            {"?MarkedChecks", GLR.MARKEDCHECKS},
            {"?StatementChecksOther", f.statementChecksOther},
            {"?TotalCheckDiff", f.totalCheckDiff},
            {"?MarkedDeposits", GLR.MARKEDDEPOSITS},
            {"?StatementDeposits", GLR.STATEMENTTOTALDEPOSITS},
            {"?TotalDepDiff", f.totalDepDiff},
            {"?ComputerEnding", GLR.ENDINGBALANCE},
            {"?StatementEnding", GLR.STATEMENTENDINGBALANCE},
            {"?TotalDiff", f.totalDiff},
            {"?CurrentEnding", GLR.STATEMENTENDINGBALANCE},
            {"?OpenChecks", GLR.OPENCHECKS},
            {"?OpenDeposits", GLR.OPENDEPOSITS},
            {"?ShouldBe", f.computerBalanceSB},
            {"?ActualIs", f.computerBalanceIs},
        };
        for (const auto& [equate, value] : figures)
            w[equate].setText(controlText(Value(value), FieldType::Decimal, kReconciliationFigurePicture));
    }

    // Loads the highlighted line into the shared GLT buffer for the viewing procedure. A blank row
    // has a number but no record, so the fetch fails and nothing opens.
    void viewTransaction() {
        const int row = window()["?ClearedList"].selectedRow();
        if (row < 1 || static_cast<size_t>(row) > ids_.size()) return;
        GLT.RecordID = ids_[static_cast<size_t>(row - 1)];
        if (access(GLT).tryFetch("KEYRECORDID") != 0) return;
        globalRequest() = ViewRecord;
        OvViewTransaction();
    }

    // The report is a plain function without arguments, so the account number and the
    // reconciliation's record number travel through shared variables and must be set before it is
    // called.
    void print(void (*report)()) {
        reconciliationWork().accountToPrint = clip(GLR.AccountNumber.str());
        DECIMALVARIABLE.set(Dec<11, 2>(Decimal(static_cast<long long>(GLR.RecordID))));
        report();
        // A print preview setting of 0 lasts for one report; it is put back to 1 here, and other
        // values are left as they are.
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
        showOutstanding();  // the listing leaves the lines in check number order; the headings stay
    }

    void printAnalysis() {
        ReconciliationWork& work = reconciliationWork();
        work.priorReconciliation = true;
        // The answer is the button's position, counted from 1: Yes gives 1 and prints with the
        // listings, No gives 2 and prints without them, and Cancel gives 3 and prints nothing.
        const int answer = message("Do you want to include itemized listings of Cleared |and Outstanding Transactions?",
                                   "Include Transaction Listings?", Icon::Question, "&Yes|&No|&Cancel");
        if (answer == 3) return;
        work.includeListings = answer == 1;
        print(PrintRecAnalysis);
    }

    TextListModel cleared_, outstanding_;
    std::vector<ClearedLine> clearedLines_;  // in the links' order
    std::vector<uint32_t> ids_;  // the lines' numbers as the list shows them
    // The heading last clicked and its direction, kept apart from the lines so that the links'
    // order is not lost.
    HeadingSort clearedSort_;
};

void buildWindow(Window& w, PriorWindow& manager) {
    // Makes the control for one figure, empty until Init sets its text, with a prompt in front if
    // one is given. A null tab leaves both on the window itself, where they are seen whichever tab
    // is open.
    auto shown = [&](const Control* in, const std::string& equate, const char* prompt) {
        if (prompt) {
            Control& p = w.prompt(equate + ":Prompt", prompt, {});
            if (in) p.in(*in);
        }
        Control& s = w.string(equate, "", {});
        if (in) s.in(*in);
    };
    shown(nullptr, "?AccountNumberName", "Account:");
    shown(nullptr, "?CompletionDate", "Reconciliation Completed:");
    shown(nullptr, "?StatementEndDate", "Statement End Date:");
    Control& sheet = w.sheet("?Sheet", {});
    Control& t1 = w.tab(sheet, "?Tab1", "Cleared Transactions");
    w.list("?ClearedList", {0, 0, 0, 110})
        .columns({{"Check #", 40},
                  {"Date", 40, "@d1b"},
                  {"Debit", 50, kReconciliationFigurePicture},
                  {"Credit", 50, kReconciliationFigurePicture},
                  {"Description", 110},
                  {"Fiscal Period", 40},
                  {"Record #", 40}})
        .tip("Browsing Records")
        .in(t1);
    shown(&t1, "?ClearedDeposits", "Marked Deposits:");
    shown(&t1, "?ClearedChecks", "Marked Checks/Other:");
    w.button("?ViewTransaction", "View Highlighted Transaction", {}).in(t1);
    Control& t2 = w.tab(sheet, "?Tab2", "Bank Statement Information");
    shown(&t2, "?StatementEndDate2", "Statement End Date");
    shown(&t2, "?TotalChecks", "Total Checks");
    shown(&t2, "?BeginningBalance", "Beginning Balance");
    shown(&t2, "?TotalDeposits", "Total Deposits");
    shown(&t2, "?EndingBalance", "Ending Balance");
    shown(&t2, "?TotalOther", "Other Charges");
    shown(&t2, "?StatementChange", nullptr);
    shown(&t2, "?StatementTotal", nullptr);
    Control& t3 = w.tab(sheet, "?Tab3", "Transaction Analysis");
    const char* columns[] = {"Computer", "Statement", "Difference"};
    for (int c = 0; c < 3; ++c) w.string("?Analysis:Column" + std::to_string(c + 1), columns[c], {}).in(t3);
    shown(&t3, "?ComputerBeginning", "Beginning Balance");
    shown(&t3, "?StatementBeginning", nullptr);
    shown(&t3, "?BeginBalDiff", nullptr);
    // Made by hand because this prompt labels a row of three figures and belongs to none of them;
    // its equate is the one kPrompts uses to reword it.
    w.prompt("?AnalysisChecks:Prompt", "Cleared Checks/Other", {}).in(t3);
    shown(&t3, "?MarkedChecks", nullptr);
    shown(&t3, "?StatementChecksOther", nullptr);
    shown(&t3, "?TotalCheckDiff", nullptr);
    w.prompt("?AnalysisDeposits:Prompt", "Cleared Deposits", {}).in(t3);
    shown(&t3, "?MarkedDeposits", nullptr);
    shown(&t3, "?StatementDeposits", nullptr);
    shown(&t3, "?TotalDepDiff", nullptr);
    shown(&t3, "?ComputerEnding", "Ending Balance");
    shown(&t3, "?StatementEnding", nullptr);
    shown(&t3, "?TotalDiff", nullptr);
    Control& t4 = w.tab(sheet, "?Tab4", "Outstanding Transactions");
    w.list("?OutstandingList", {0, 0, 0, 110})
        .columns({{"Check", 40},
                  {"Date", 40, "@d1b"},
                  {"Description", 120},
                  {"Amount", 60, kReconciliationFigurePicture},
                  {"Record ID", 40}})
        .in(t4);
    w.button("?PrintOutstanding", "Print Outstanding Listing", {}).in(t4);
    w.prompt("?CutoffDate:Prompt", "Cutoff Date", {}).in(t4);
    // The range starts at 1, which keeps the empty date 0 out of the cut-off.
    w.spin("?CutoffDate", {}, manager.cutoff_, "@d1b").range(1, kLastDay).in(t4);
    w.button("?CutoffCalendar", "...", {}).in(t4);
    Control& t5 = w.tab(sheet, "?Tab5", "Reconciliation Analysis");
    shown(&t5, "?CurrentEnding", "Current Statement Ending Balance:");
    shown(&t5, "?OpenChecks", "(less) Outstanding Checks:");
    shown(&t5, "?OpenDeposits", "(add) Outstanding Deposits:");
    shown(&t5, "?ShouldBe", "Computer Balance Should Be:");
    shown(&t5, "?ActualIs", "Actual Computer Balance (as of Cutoff Date/FP):");
    // This and the two buttons after it belong to no tab and stay in view throughout.
    w.button("?Close", "&Close", {});
    w.button("?Help", "&Help", {});
    w.button("?PrintAnalysis", "Print Reconciliation Analysis", {});
}

}  // namespace

// The manager is made before the controls because the cut-off spin is tied to its cutoff_ member,
// and Run comes last because Init needs every control in place.
void UpdatePrior() {
    Window w("Viewing a Prior Reconciliation", {0, 0, 400, 250});
    w.setHelp(HELPNAME.get().str(), "UpdateGLRec");
    PriorWindow manager(w);
    buildWindow(w, manager);
    manager.Run();
    // Set whatever Run returned, so that the caller is told of no change to the record.
    globalResponse() = RequestCancelled;
}

QRV_REGISTER_PROCEDURE("UPDATEPRIOR", &UpdatePrior);

}  // namespace qrv
