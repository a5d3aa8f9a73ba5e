// "Viewing a Prior Reconciliation": a finished reconciliation, read only — the lines it cleared, the
// statement's figures, the marked analysis, what was outstanding as of a cut-off date the user may
// move, and the outstanding analysis. Its figures are the ones stored when it was finished.
#include "bankrec/bankrec_procedures.h"
#include "bankrec/cleared_links.h"
#include "bankrec/payroll_masking.h"
#include "bankrec/prior_outstanding.h"
#include "bankrec/reconciliation_work.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "data/gltrans.h"
#include "ledger/kinds.h"
#include "runtime/control_picture.h"
#include "runtime/display.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kMoney = "@n-15.2";

struct Prompt {
    const char* equate;
    const char* bank;
    const char* card;
};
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

class PriorWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "UpdatePrior";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCancelled);
        w.setTitle(Request == ViewRecord ? "View Record"
                                         : (Request == InsertRecord ? "Record Will Be Added" : "Viewing a Prior Reconciliation"));
        w["?ClearedList"].rows(&cleared_);
        w["?OutstandingList"].rows(&outstanding_);
        const bool card = kindOf<AccountType>(GLM.AccountType.str()) == AccountType::CreditCard;
        for (const Prompt& p : kPrompts) w[p.equate].setText(card ? p.card : p.bank);
        if (Request == ViewRecord)
            for (const char* e : {"?ViewTransaction", "?PrintOutstanding", "?CutoffCalendar", "?PrintAnalysis"}) w[e].disable();
        ReconciliationWork& work = reconciliationWork();
        work.cutoffDate = GLR.STATEMENTENDDATE;
        cutoff_ = work.cutoffDate;
        work.figures = storedFigures(GLR);
        fillCleared();
        rebuildOutstanding();
        showFigures();
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?CutoffDate")) {
            Update();
            rebuildOutstanding();
        } else if (field == w.id("?CutoffCalendar")) {
            if (std::optional<Date> d = askDate("Select a Date", cutoff_)) cutoff_ = *d;
            rebuildOutstanding();
        } else if (field == w.id("?ViewTransaction")) viewTransaction();
        else if (field == w.id("?PrintOutstanding")) print(PrintGLOutstanding);
        else if (field == w.id("?PrintAnalysis")) printAnalysis();
        return WindowManager::TakeAccepted();
    }

    Date cutoff_;

private:
    void fillCleared() {
        cleared_.clear();
        ids_.clear();
        PayrollMasking masking;
        forEachClearedLine(GLR.RecordID, [&](uint32_t id, const GLTRANSRecord* line) {
            ids_.push_back(id);
            if (!line) {
                cleared_.add({"", "", "", "", "", "", ""});
                return;
            }
            const bool shown = masking.shows(*line);
            const bool credit = kindOf<DebitCredit>(line->CreditDebit.str()) == DebitCredit::Credit;
            const Decimal amount = shown ? Decimal(line->Amount) : Decimal();
            cleared_.add({clip(line->CheckNo.str()), formatPicture(line->TransDate, "@d1b"),
                          formatPicture(credit ? Decimal() : amount, kMoney), formatPicture(credit ? amount : Decimal(), kMoney),
                          sub(clip(line->Description.str()), 1, 60),
                          std::to_string(line->FiscalPeriod.value().toLong()) + " " + clip(line->FiscalPeriodLabel.str()),
                          std::to_string(line->RecordID)});
        });
    }

    void rebuildOutstanding() {
        ReconciliationWork& work = reconciliationWork();
        work.cutoffDate = cutoff_;
        work.outstanding = priorOutstanding(GLR, cutoff_);
        outstanding_.clear();
        for (const OutstandingLine& l : work.outstanding)
            outstanding_.add({l.checkNo, formatPicture(l.date, "@d1b"), l.description, formatPicture(l.amount, kMoney),
                              std::to_string(l.recordId)});
        Reset();
        window().refresh();
    }

    void showFigures() {
        Window& w = window();
        const ReconciliationFigures& f = reconciliationWork().figures;
        w["?AccountNumberName"].setText(clip(GLR.AccountNumber.str()) + "  (" + clip(GLM.Description.str()) + ")");
        w["?CompletionDate"].setText(formatPicture(GLR.CompletionDate, "@d1b"));
        w["?StatementEndDate"].setText(formatPicture(GLR.STATEMENTENDDATE, "@d1b"));
        w["?StatementEndDate2"].setText(formatPicture(GLR.STATEMENTENDDATE, "@d1b"));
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
        for (const auto& [equate, value] : figures) w[equate].setText(controlText(Value(value), FieldType::Decimal, kMoney));
    }

    void viewTransaction() {
        const int row = window()["?ClearedList"].selectedRow();
        if (row < 1 || static_cast<size_t>(row) > ids_.size()) return;
        GLT.RecordID = ids_[static_cast<size_t>(row - 1)];
        if (access(GLT).tryFetch("KEYRECORDID") != 0) return;
        if (!ProcedureRegistry::instance().contains("OVVIEWTRANSACTION")) return;
        globalRequest() = ViewRecord;
        ProcedureRegistry::instance().call("OVVIEWTRANSACTION");
    }

    void print(void (*report)()) {
        reconciliationWork().accountToPrint = clip(GLR.AccountNumber.str());
        DECIMALVARIABLE.set(Dec<11, 2>(Decimal(static_cast<long long>(GLR.RecordID))));
        report();
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
    }

    void printAnalysis() {
        ReconciliationWork& work = reconciliationWork();
        work.priorReconciliation = true;
        const int answer = message("Do you want to include itemized listings of Cleared |and Outstanding Transactions?",
                                   "Include Transaction Listings?", Icon::Question, "&Yes|&No|&Cancel");
        if (answer == 3) return;
        work.includeListings = answer == 1;
        print(PrintRecAnalysis);
    }

    TextListModel cleared_, outstanding_;
    std::vector<uint32_t> ids_;
};

void buildWindow(Window& w, PriorWindow& manager) {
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
        .columns({{"Check #", 40}, {"Date", 40, "@d1b"}, {"Debit", 50, kMoney}, {"Credit", 50, kMoney},
                  {"Description", 110}, {"Fiscal Period", 40}, {"Record #", 40}})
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
    w.string("?AnalysisColumns", "Computer / Statement / Difference", {}).in(t3);
    shown(&t3, "?ComputerBeginning", "Beginning Balance");
    shown(&t3, "?StatementBeginning", nullptr);
    shown(&t3, "?BeginBalDiff", nullptr);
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
        .columns({{"Check", 40}, {"Date", 40, "@d1b"}, {"Description", 120}, {"Amount", 60, kMoney}, {"Record ID", 40}})
        .in(t4);
    w.button("?PrintOutstanding", "Print Outstanding Listing", {}).in(t4);
    w.prompt("?CutoffDate:Prompt", "Cutoff Date", {}).in(t4);
    w.entry("?CutoffDate", {}, manager.cutoff_, "@d1b").in(t4);
    w.button("?CutoffCalendar", "...", {}).in(t4);
    Control& t5 = w.tab(sheet, "?Tab5", "Reconciliation Analysis");
    shown(&t5, "?CurrentEnding", "Current Statement Ending Balance:");
    shown(&t5, "?OpenChecks", "(less) Outstanding Checks:");
    shown(&t5, "?OpenDeposits", "(add) Outstanding Deposits:");
    shown(&t5, "?ShouldBe", "Computer Balance Should Be:");
    shown(&t5, "?ActualIs", "Actual Computer Balance (as of Cutoff Date/FP):");
    w.button("?Close", "&Close", {});
    w.button("?Help", "&Help", {});
    w.button("?PrintAnalysis", "Print Reconciliation Analysis", {});
}

}  // namespace

void UpdatePrior() {
    Window w("Viewing a Prior Reconciliation", {0, 0, 400, 250});
    w.setHelp(HELPNAME.get().str(), "UpdateGLRec");
    PriorWindow manager(w);
    buildWindow(w, manager);
    manager.Run();
    globalResponse() = RequestCancelled;
}

static const ProcedureRegistrar reg("UPDATEPRIOR", &UpdatePrior);

}  // namespace qrv
