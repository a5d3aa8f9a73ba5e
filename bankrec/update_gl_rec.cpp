// The reconciliation wizard: seven steps on one window, driven by Back and Next — the account and
// its cut-off, the electronic statement, the marking of cleared lines, the statement's figures,
// the marked analysis, the outstanding lines and the outstanding analysis with Finish. Every way
// the wizard ends is one store of bankrec/reconciliation_store.h: saved for later, finished or
// cancelled.
#include <filesystem>
#include <memory>

#include "bankrec/file_error_box.h"
#include "bankrec/bankrec_procedures.h"
#include "bankrec/book_balances.h"
#include "bankrec/outstanding_totals.h"
#include "bankrec/reconciliation_figure_picture.h"
#include "bankrec/reconciliation_hold.h"
#include "bankrec/reconciliation_store.h"
#include "bankrec/reconciliation_work.h"
#include "bankrec/sort_headings.h"
#include "bankrec/statement_lines.h"
#include "bankrec/statement_matching.h"
#include "batches/batch_procedures.h"
#include "batches/fiscal_period_pick.h"
#include "runtime/records/unit_of_work.h"
#include "data/glfiscal.h"
#include "frame/memory_list.h"
#include "frame/print_choice_menu.h"
#include "frame/procedure_frame.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "ledger/kinds.h"
#include "runtime/windows/control_picture.h"
#include "runtime/windows/display.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/windows/send_to.h"
#include "runtime/values/text.h"
#include "runtime/files/user_file_name.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/user_activity_log.h"

namespace qrv {

namespace {

// buildWindow must make a tab "?Tab1" up to this number, since showStep addresses the tabs by
// number.
constexpr int kLastStep = 7;
constexpr const char* kHelpTopic = "html/GL_Bank_Statement_Reconciliation.htm#gl_account_selection_screen";
constexpr const char* kLogArea = "GL Bank Statement Reconciliation";

// The texts that read differently for a credit-card account: bank wording, card wording.
struct Wording {
    // The control whose text is set; setWording passes over a row whose control is not on the
    // window.
    const char* equate;
    const char* bank;
    const char* card;
};
// The bank texts repeat those buildWindow gives the controls. setWording writes one column or the
// other over them, so a bank text changed in buildWindow alone does not show.
constexpr Wording kWording[] = {
    {"?LastDeposit:Prompt", "Last Deposit Amount:", "Last Payment Amount:"},
    {"?LastDepositDate:Prompt", "Last Deposit Date:", "Last Payment Date:"},
    {"?PrintCheckRegister", "Print a Check Register", "Print Transaction Register"},
    {"?TOTALCHECKS:Prompt", "Total Checks/Other:", "Total Charges:"},
    {"?TOTALDEPOSITS:Prompt", "Total Deposits:", "Total Payments:"},
    {"?JumpCheck", "Jump to First Check", "Jump to First Charge"},
    {"?JumpDeposit", "Jump to First Deposit", "Jump to First Payment"},
    {"?MarkedChecks:Prompt", "Marked Checks/Other:", "Marked Charges:"},
    {"?MarkedDeposits:Prompt", "Marked Deposits:", "Marked Payments:"},
    {"?Step4:Intro", "Enter the following information from your Bank Statement...",
     "Enter the following information from your Credit Card Statement..."},
    {"?GLR:STATEMENTTOTALCHECKS:Prompt", "Total Checks", "Total Charges"},
    {"?GLR:STATEMENTTOTALDEPOSITS:Prompt", "Total Deposits", "Total Payments"},
    {"?GLR:STATEMENTTOTALOTHER:Prompt", "Other Charges", "Other"},
    {"?ClearedChecks:Prompt", "Cleared Checks/Other", "Cleared Charges/Other"},
    {"?ClearedDeposits:Prompt", "Cleared Deposits", "Cleared Payments"},
    {"?OpenChecks:Prompt", "(less) Outstanding Checks:", "(less) Outstanding Charges:"},
    {"?OpenDeposits:Prompt", "(add) Outstanding Deposits:", "(add) Outstanding Payments:"},
};

// The marking list's headings in their plain form, and the order each one sorts by.
const std::vector<std::string> kMarkingHeadings{"",       "Check #",     "Date", "Unmarked",
                                                "Marked", "Description", "FP",   "Record #"};
// Starts at the list's second column, because the first holds the check mark: column 2 is index 0
// (CheckNo) and column 8 is index 6 (RecordId). Keep it in step with kMarkingHeadings and the
// columns in buildWindow.
constexpr MarkingColumn kMarkingColumns[] = {
    MarkingColumn::CheckNo,     MarkingColumn::Date,   MarkingColumn::Unmarked, MarkingColumn::Marked,
    MarkingColumn::Description, MarkingColumn::Period, MarkingColumn::RecordId};

// The reconciliation the wizard stored last on this thread: the history key restores from it.
GLRECRecord& savedReconciliation() {
    // Being thread_local, the copy outlives the wizard that filled it, so the next one on the same
    // thread can restore from it.
    thread_local GLRECRecord copy;
    return copy;
}

std::string wizardFigure(const Decimal& d) {
    return controlText(Value(d), FieldType::Decimal, kReconciliationFigurePicture);
}
std::string day(Date d) { return controlText(Value(static_cast<long long>(d.day)), FieldType::Date, "@d1b"); }

// Runs the seven steps over one record and one account. step_ changes in next and back, which let
// a step do its checks and calculations before it is left; showStep then shows the tab and refresh
// rewrites the display texts. work_ is shared with the windows opened from here: they leave their
// answers in it, so flags are reset before such a window is called. An ending sets ending_, which
// keeps the closing window from asking again.
class ReconciliationWizard : public WindowManager {
public:
    ReconciliationWizard(Window& w, GLRECRecord& rec, GLMASTERRecord& account)
        : WindowManager(w), rec_(rec), account_(account) {}

    int Init() override {
        ProcedureName = "UpdateGLRec";
        // A level other than zero from the base class ends the setup before anything is put on the
        // window.
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w.setTitle(Request == ViewRecord ? "View Record" : "Bank Statement Reconciliation");
        w.setHelp(HELPNAME.get().str(), kHelpTopic);
        w["?MarkingList"].rows(&markingRows_);
        w["?StatementLines"].rows(&statementRows_);
        w["?OutstandingList"].rows(&outstandingRows_);
        // Keys alerted on a control are handled in TakeFieldEvent; Esc and F3, alerted on the
        // window, are handled in TakeWindowEvent.
        w["?MarkingList"].alert(Key::Space);
        w["?PrintOutstanding"].alert(Key::MouseRight);
        w["?PrintAnalysis"].alert(Key::MouseRight);
        w.alert(Key::Esc);
        w.alert(Key::F3);
        for (const char* field : {"?GLR:CutoffDate", "?GLR:CutoffFP", "?GLR:STATEMENTENDDATE"}) w[field].alert(Key::F2);
        useFrame();
        // A new reconciliation starts from the account's prior one: its bank account id and its
        // ending balance, which becomes the beginning balance here.
        if (Request == InsertRecord) {
            rec_.AccountNumber = account_.AccountNumber;
            rec_.BankAccountID = work_.priorBankAccountId;
            rec_.STATEMENTBEGINNINGBALANCE = work_.priorEndingBalance;
        }
        // work_ is shared state that outlives this window, so marks, missing entries and the
        // matched flag of an earlier run must go before the steps use them.
        work_.queuesMatched = false;
        work_.marks.clear();
        work_.missing.clear();
        // Gives step 2 a beginning balance to show and to compare even when no statement file is
        // imported.
        work_.statementFile.beginningBalance = rec_.STATEMENTBEGINNINGBALANCE;
        // Counted before the user does anything and handed to finishReconciliation, so the count
        // at opening is available when the run is finished.
        finishedAtStart_ = finishedReconciliations(rec_.AccountNumber.str());
        // These fill work_.figures, the wording and the statement rows before the window opens.
        // showStep comes after Open, as it sets tabs and buttons and calls refresh.
        fillAccountFigures();
        setWording();
        computeStatementFigures(rec_, work_.figures);
        computeBookBalances();
        showFiscalPeriod();
        fillStatementRows();
        Open();
        showStep();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Esc) {
            cancel();
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F3) {
            // While GENERIC is not 0, F3 does nothing here, yet the key still counts as handled.
            if (GENERIC.load() == 0) search();
            return Level::DealtWith;
        }
        // Once ending_ is set a close goes on to the base class. Without that test, the close that
        // follows a finished or saved run could ask about saving once more.
        if (w.eventCode() == Ev::CloseWindow && !ending_) {
            cancel();
            return Level::DealtWith;
        }
        // There is no return here: the run is ended as cancelled and the base class still handles
        // the event.
        if (w.eventCode() == Ev::CloseDown && !ending_) endWithTheProgram();
        return WindowManager::TakeWindowEvent();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        // F2 is taken as handled whichever field has it; three fields have a picker behind it.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2) {
            if (w.field() == w.id("?GLR:CutoffDate")) pickDate(rec_.CutoffDate, "?GLR:CutoffDate");
            else if (w.field() == w.id("?GLR:CutoffFP")) pickPeriod();
            else if (w.field() == w.id("?GLR:STATEMENTENDDATE"))
                pickDate(rec_.STATEMENTENDDATE, "?GLR:STATEMENTENDDATE");
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Space && w.field() == w.id("?MarkingList")) {
            toggleSelected(true);
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::HeaderPressed && w.field() == w.id("?MarkingList")) {
            // A plain click sorts by the column; Shift with the left button asks for the list's
            // own order.
            sortMarkingList(w.event().column, w.event().key == Key::Shift + Key::MouseLeft);
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::HeaderPressed && w.field() == w.id("?StatementLines")) {
            // The click is recorded in the sort object first, since showStatementRows rebuilds the
            // rows from it. The lines themselves are not read again.
            statementSort_.clicked(w.event().column);
            showStatementRows();
            w.refresh();
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::HeaderPressed && w.field() == w.id("?OutstandingList")) {
            outstandingSort_.clicked(w.event().column);
            showOutstandingRows();
            w.refresh();
            return Level::DealtWith;
        }
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::MouseRight &&
            (w.field() == w.id("?PrintOutstanding") || w.field() == w.id("?PrintAnalysis"))) {
            offerPrintChoice(w, w.control(w.field())->equate());
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    int TakeNewSelection() override {
        Window& w = window();
        const Event& e = w.event();
        if (e.control == w.id("?MarkingList")) {
            const int row = w["?MarkingList"].selectedRow();
            // Shift-click marks from the anchor to the clicked row. Rows count from 1 and entries
            // from 0, so anchor 3 and row 6 mark entries 2 to 5. The anchor stays put, so another
            // Shift-click starts from the same row; 0 means no plain click has set one yet.
            if (e.key == Key::Shift + Key::MouseLeft && anchor_ > 0 && row > 0) {
                work_.marks.markRange(static_cast<size_t>(anchor_ - 1), static_cast<size_t>(row - 1));
                refresh();
            } else if (e.key == Key::MouseLeft) {
                // A plain click in the check mark column toggles the entry and keeps the selection
                // on it, and the row becomes the anchor for a later Shift-click.
                if (e.column == 1) toggleSelected(false);
                anchor_ = row;
            }
        }
        return WindowManager::TakeNewSelection();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // The chain compares the accepted control with each equate in turn, at most one branch
        // runs, and the base class gets the event afterwards in any case.
        auto is = [&](const char* equate) { return field == w.id(equate); };
        if (is("?Next")) next();
        else if (is("?Back")) back();
        else if (is("?Finish")) finish();
        else if (is("?Cancel")) cancel();
        else if (is("?Help")) w.pressKey(Key::F1);
        else if (is("?Retrieve")) retrieve();
        else if (is("?GLM:BankFilename")) {
            // The import starts by itself just when the name leads to an existing file; otherwise
            // leaving the field imports nothing.
            if (fileExists()) retrieve();
        } else if (is("?LookupFile")) chooseFile();
        else if (is("?GLR:CutoffFP")) checkFiscalPeriod();
        else if (is("?LookupFP")) pickPeriod();
        else if (is("?CutoffCalendar")) pickDate(rec_.CutoffDate, "?GLR:CutoffDate");
        else if (is("?EndDateCalendar")) pickDate(rec_.STATEMENTENDDATE, "?GLR:STATEMENTENDDATE");
        else if (is("?GLR:AutoStartDate") || is("?GLR:AutoEndDate")) periodChanged();
        else if (is("?AutoStartCalendar")) pickPeriodDate(rec_.AutoStartDate, "?GLR:AutoStartDate");
        else if (is("?AutoEndCalendar")) pickPeriodDate(rec_.AutoEndDate, "?GLR:AutoEndDate");
        else if (is("?MarkingList") && w.keyCode() == Key::MouseLeft2) toggleSelected(false);
        else if (is("?MarkUnmark")) toggleSelected(true);
        else if (is("?MarkAll")) markAll();
        else if (is("?UnmarkAll")) unmarkAll();
        else if (is("?MarkRange")) markRange();
        else if (is("?ViewInformation")) viewInformation();
        else if (is("?JumpCheck")) jumpToCheck();
        else if (is("?JumpDeposit")) selectEntry(0);
        else if (is("?SendTo"))
            sendTo(
                w, [&w] { return listText(w["?MarkingList"]); }, w.title());
        else if (is("?SearchType")) showSearchField();
        else if (is("?StringLocator") || is("?DateLocator") || is("?AmountLocator") || is("?RecordLocator")) search();
        else if (is("?Missing")) openMissingList(false);
        else if (is("?CreateTransactions")) createTransactions();
        else if (is("?CopyFigures")) copyFigures();
        else if (is("?PrintOutstanding")) printReport(PrintGLOutstanding);
        else if (is("?PrintAnalysis")) printAnalysis();
        else if (is("?PrintCheckRegister")) printCheckRegister();
        else if (is("?GLR:STATEMENTBEGINNINGBALANCE") || is("?GLR:STATEMENTENDINGBALANCE") ||
                 is("?GLR:STATEMENTTOTALCHECKS") || is("?GLR:STATEMENTTOTALDEPOSITS") ||
                 is("?GLR:STATEMENTTOTALOTHER")) {
            // A change to any of the five statement amounts refigures the statement's change and
            // total at once, which step 4 compares on Next.
            computeStatementFigures(rec_, work_.figures);
            refresh();
        }
        return WindowManager::TakeAccepted();
    }

    int Kill() override {
        // Set however the wizard ended, so a caller that looks at it knows the accounts may have
        // changed.
        work_.refreshAccounts = true;
        return WindowManager::Kill();
    }

private:
    // Read from the account each time, because the check box on step 1 edits this very field:
    // ticking it brings step 2 into the path, clearing it takes step 2 out.
    bool automatic() const { return account_.AUTORECONCILE != 0; }
    bool creditCard() const { return kindOf<AccountType>(account_.AccountType.str()) == AccountType::CreditCard; }
    // Keyboard navigation, the remembered file names and search texts, and the history key on the
    // reconciliation's entry fields.
    void useFrame() {
        Window& w = window();
        // Without a frame the wizard works on, but navigation keys and remembered entries are not
        // set up.
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useNavigation();
            frame->rememberEntries(w.id("?GLM:BankFilename"), "GLM:BankFilename");
            frame->rememberEntries(w.id("?StringLocator"), "StringLocator");
        }
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(rec_, savedReconciliation());
        // Fields are paired with controls by name: a record field gets the history key when the
        // window has a control called "?GLR:" followed by the field's name. A new entry field that
        // follows this naming is picked up without a change here.
        for (const FieldDesc& f : GLRECRecord::descriptor().fields())
            if (const Control* c = w.find("?GLR:" + f.name)) AddHistoryField(c->id(), f.number);
        SetAlerts();
    }

    // The statement file the field names, or nothing after a message when the user may not name it.
    std::optional<std::string> statementFile() const {
        // Three outcomes: a path, an empty optional after a refusal message, or a path that is
        // itself empty. fileExists therefore tests for the empty text as well.
        const TypedFile named = typedUserFile(clip(account_.BankFilename.str()), FileUse::Read);
        if (!named.refused()) return named.path;
        message(named.refusal, "Statement File", Icon::Information);
        return std::nullopt;
    }

    bool fileExists() const {
        // With an error code the file test returns false on a path that cannot be examined, where
        // the other overload would throw.
        std::error_code ec;
        const std::optional<std::string> name = statementFile();
        return name && !name->empty() && std::filesystem::is_regular_file(*name, ec);
    }

    // ---- figures ----

    void fillAccountFigures() {
        const BookBalances b = bookBalances(rec_);
        // Without a balance row the three figures below keep the values they had, and the message
        // names the account and period that were looked for.
        if (!b.balanceRowFound) {
            message("Error" + std::to_string(FileErrorCode::RecordNotFound) +
                    ", Can't find GLBAL where GLR:AccountNumber=" + clip(rec_.AccountNumber.str()) +
                    " GLBAL:FiscalPeriod=" + std::to_string(b.highestPeriod));
            return;
        }
        work_.figures.currentBalance = b.currentBalance;
        work_.figures.lastDepositAmount = b.lastDepositAmount;
        work_.figures.lastDepositDate = b.lastDepositDate;
    }

    void computeBookBalances() {
        // Reads the balances anew, because the cut-off may have been edited since the last call.
        // The beginning balance found here is what step 2 checks the file against and what finish
        // stores with.
        const BookBalances b = bookBalances(rec_);
        work_.figures.computerBeginningBalance = b.beginning;
        work_.figures.computerBalanceIs = b.asOfCutoff;
    }

    void computeOutstanding() {
        // The totals are taken from t before its lines are moved out. Leaving step 5 and going
        // back to step 6 both come through here, so the list follows the current marks.
        OutstandingTotals t = outstandingTotals(rec_, work_.marks);
        rec_.OPENCHECKS = t.openChecks();
        rec_.OPENDEPOSITS = t.openDeposits();
        outstandingLines_ = std::move(t.lines);
        showOutstandingRows();
        computeBookBalances();
    }

    // The outstanding lines in the order of the heading clicked (their own: by check number).
    void showOutstandingRows() {
        // Compares positions in outstandingLines_, not displayed texts, so amounts and dates sort
        // by value. A column without a case of its own sorts by record id.
        const auto less = [this](size_t a, size_t b, int column) {
            const OutstandingLine &x = outstandingLines_[a], &y = outstandingLines_[b];
            switch (column) {
                case 1: return x.checkNo < y.checkNo;
                case 2: return x.date < y.date;
                case 3: return x.description < y.description;
                case 4: return x.amount < y.amount;
                default: return x.recordId < y.recordId;
            }
        };
        outstandingRows_.clear();
        for (size_t i : outstandingSort_.orderBy(outstandingLines_.size(), less)) {
            const OutstandingLine& l = outstandingLines_[i];
            // The cuts to 8 and 30 characters agree with the "@s8" and "@s30" columns that
            // buildWindow gives the list.
            outstandingRows_.add({sub(l.checkNo, 1, 8), formatPicture(l.date, "@d1"), sub(l.description, 1, 30),
                                  formatPicture(l.amount, kReconciliationFigureOrBlankPicture),
                                  std::to_string(l.recordId)});
        }
        stripe(outstandingRows_);
    }

    void setWording() {
        Window& w = window();
        for (const Wording& t : kWording)
            if (Control* c = w.find(t.equate)) c->setText(creditCard() ? t.card : t.bank);
        // A credit-card account is shown without the next check number, so prompt and entry
        // disappear together.
        w["?NextCheck:Prompt"].hide(creditCard());
        w["?GLM:NEXTCHECK"].hide(creditCard());
    }

    void showFiscalPeriod() {
        LocalRecord<GLFISCALRecord> p;
        p.rec.FiscalPeriod = rec_.CutoffFP;
        // A cut-off period of 0 means none is set: no record is fetched and the description is
        // blank, as it is for a period that does not exist.
        const bool found = rec_.CutoffFP != 0 && p.file().tryFetch("KEYFISCALPERIODDOWN") == 0;
        window()["?FPDescription"].setText(found ? clip(p.rec.Description.str()) : std::string());
    }

    // Everything the window shows that is not a bound field.
    void refresh() {
        Window& w = window();
        // A reference, so the texts set further down show what computeShouldBe writes into the
        // same figures on the next line.
        const ReconciliationFigures& f = work_.figures;
        computeShouldBe(rec_, work_.figures);
        // The cleared totals of the record follow from the marks on each refresh, so a change to
        // the marks needs a refresh before the record's totals are right.
        rec_.CLEAREDCHECKS = work_.marks.clearedChecks();
        rec_.CLEAREDDEPOSITS = work_.marks.clearedDeposits();
        w["?AccountNumberName"].setText("Account: " + clip(rec_.AccountNumber.str()) + "  (" +
                                        clip(account_.Description.str()) + ")");
        w["?CurrentBalance"].setText(wizardFigure(f.currentBalance));
        w["?LastDeposit"].setText(wizardFigure(f.lastDepositAmount));
        w["?LastDepositDate"].setText(day(f.lastDepositDate));
        const StatementFileFigures& s = work_.statementFile;
        w["?ACCOUNTID"].setText(s.accountId);
        w["?ACCOUNTTYPE"].setText(s.accountType);
        w["?DTSTART"].setText(day(s.start));
        w["?DTEND"].setText(day(s.end));
        w["?BEGBAL"].setText(wizardFigure(s.beginningBalance));
        w["?BALAMT"].setText(wizardFigure(s.ledgerBalance));
        w["?TOTALCHECKS"].setText(wizardFigure(s.totalChecks));
        w["?TOTALDEPOSITS"].setText(wizardFigure(s.totalDeposits));
        w["?MarkedChecks"].setText(wizardFigure(rec_.CLEAREDCHECKS));
        w["?MarkedDeposits"].setText(wizardFigure(rec_.CLEAREDDEPOSITS));
        w["?StatementChange"].setText(wizardFigure(f.statementChange));
        w["?StatementTotal"].setText(wizardFigure(f.statementTotal));
        w["?ComputerBeginning"].setText(wizardFigure(f.computerBeginningBalance));
        w["?StatementBeginning"].setText(wizardFigure(rec_.STATEMENTBEGINNINGBALANCE));
        w["?BeginBalDiff"].setText(wizardFigure(f.beginBalDiff));
        w["?MarkedChecksComputer"].setText(wizardFigure(rec_.MARKEDCHECKS));
        w["?StatementChecksOther"].setText(wizardFigure(f.statementChecksOther));
        w["?TotalCheckDiff"].setText(wizardFigure(f.totalCheckDiff));
        w["?MarkedDepositsComputer"].setText(wizardFigure(rec_.MARKEDDEPOSITS));
        w["?StatementDeposits"].setText(wizardFigure(rec_.STATEMENTTOTALDEPOSITS));
        w["?TotalDepDiff"].setText(wizardFigure(f.totalDepDiff));
        w["?ComputerEnding"].setText(wizardFigure(rec_.ENDINGBALANCE));
        w["?StatementEnding"].setText(wizardFigure(rec_.STATEMENTENDINGBALANCE));
        w["?TotalDiff"].setText(wizardFigure(f.totalDiff));
        // The same figure as on step 5 in a control of its own, since a control belongs to one
        // tab.
        w["?StatementEnding7"].setText(wizardFigure(rec_.STATEMENTENDINGBALANCE));
        w["?OpenChecks"].setText(wizardFigure(rec_.OPENCHECKS));
        w["?OpenDeposits"].setText(wizardFigure(rec_.OPENDEPOSITS));
        w["?ShouldBe"].setText(wizardFigure(f.computerBalanceSB));
        w["?ActualIs"].setText(wizardFigure(f.computerBalanceIs));
        fillMarkingRows();
        // Puts the bound variables back into their fields, so a value set in code shows in its
        // entry.
        Reset();
        w.refresh();
    }

    // ---- steps ----

    void showStep() {
        Window& w = window();
        // Hides every tab but the current one, then brings that one to the front. Next is disabled
        // on step 7 and Back on step 1, which keeps step_ between 1 and 7.
        for (int s = 1; s <= kLastStep; ++s) w["?Tab" + std::to_string(s)].hide(s != step_);
        w["?Sheet"].showTab(w.id("?Tab" + std::to_string(step_)));
        w["?Finish"].hide(step_ != kLastStep);
        w["?Next"].disable(step_ == kLastStep);
        w["?Back"].disable(step_ == 1);
        refresh();
    }

    void next() {
        // Takes the typed values into the record first; the checks and figures below would
        // otherwise work on the values from before the edit. A return inside the switch keeps the
        // wizard on its step.
        Update();
        switch (step_) {
            case 1:
                if (!leaveAccountStep()) return;
                break;
            case 2:
                if (!leaveStatementFileStep()) return;
                break;
            case 3:
                // In automatic mode step 3 cannot be left while the missing list has entries; Next
                // opens that list instead.
                if (automatic() && !work_.missing.empty()) return openMissingList(true);
                // The marked totals go into the record on leaving the marking step, ready for the
                // analysis that is figured when step 4 is left.
                takeMarkedTotals(rec_);
                computeStatementFigures(rec_, work_.figures);
                break;
            case 4:
                // An imbalance among the statement's own figures may be overruled: answer 1 goes
                // on. The imbalance checked when leaving step 5 may not.
                if (work_.figures.statementChange != work_.figures.statementTotal &&
                    message(
                        "The statement figures are Out of Balance!||Do you wish to continue with the reconciliation "
                        "anyway?",
                        "Out of Balance", Icon::Exclamation, "&Yes|&No", 1, true) != 1)
                    return;
                // Figured on leaving step 4, so the table on step 5 uses the statement figures
                // just entered.
                computeMarkedAnalysis(rec_, work_.figures);
                break;
            case 5:
                if (!work_.figures.totalDiff.isZero()) {
                    message(
                        "You cannot continue with the reconciliation process until the ending balance in the Computer "
                        "column matches the ending balance in the statement column.",
                        "Out of Balance!", Icon::Exclamation, Button::Ok, 0, true);
                    return;
                }
                computeOutstanding();
                break;
            default: break;
        }
        if (ending_) return;
        // Without automatic reconciliation step 2 is skipped: 1 goes to 3. In the other cases the
        // step rises by one.
        step_ += (step_ == 1 && !automatic()) ? 2 : 1;
        arrive();
    }

    void back() {
        Update();
        // Mirrors the skip in next: from step 3 a manual reconciliation returns to step 1, while
        // an automatic one returns to step 2.
        if (step_ == 3 && !automatic()) step_ = 1;
        else --step_;
        if (step_ == 3 && !automatic()) window()["?Missing"].hide();
        // Returning to the statement file step takes the beginning balance from the record again,
        // as it may have been edited on step 4.
        if (step_ == 2) work_.statementFile.beginningBalance = rec_.STATEMENTBEGINNINGBALANCE;
        // Step 6 is figured again on the way back from step 7, the same as when it is reached by
        // Next.
        if (step_ == 6) computeOutstanding();
        showStep();
        if (step_ == 3) selectEntry(0);
    }

    // Arriving at the marking step by Next selects its first entry and opens the missing list
    // while it holds entries (by Back the first entry alone).
    void arrive() {
        showStep();
        if (step_ == 3) {
            selectEntry(0);
            if (automatic() && !work_.missing.empty()) openMissingList(true);
        }
    }

    bool leaveAccountStep() {
        if (automatic()) {
            // Asked once and kept, because the answer is needed again after the import.
            const bool unposted = hasUnpostedBatchLines(rec_.AccountNumber.str());
            if (unposted) {
                // Answer 1 sets postNow and Later clears it. Either way the work is saved and the
                // wizard closes, since the reconciliation cannot go on with unposted lines.
                work_.postNow = message(
                                    "Adjustment transactions have been created for this account |but not yet "
                                    "posted.  You must post these transactions before|continuing with this "
                                    "reconciliation.  Would you like to post|these transactions now?",
                                    "Post Adjusting Transactions?", Icon::Question, "&Yes|&Later") == 1;
            }
            // Runs before the check on unposted lines closes the wizard, so the statement file is
            // imported on the same Next.
            if (fileExists()) retrieve();
            if (unposted) {
                saveAndClose();
                return false;
            }
            return true;
        }
        // The marks of the list go into the saved ones; a line that left the list keeps its saved mark.
        if (!work_.marks.empty()) {
            for (const auto& [id, marked] : work_.marks.marks()) work_.savedMarks[id] = marked;
        } else {
            work_.savedMarks.clear();
            MarkingList all;
            // On the first pass a copy of the record without cut-offs fills a full list, so the
            // saved marks also cover lines that the cut-off leaves out. rec_ keeps its own
            // cut-off.
            GLRECRecord uncut = rec_;
            uncut.CutoffDate = 0;
            uncut.CutoffFP = 0;
            all.fill(uncut);
            work_.savedMarks = all.marks();
        }
        window()["?Missing"].hide();
        // Refills the list under the current cut-off from the saved marks. Moving the cut-off
        // earlier and later again thus brings back a line together with its mark.
        fillMarks(&work_.savedMarks);
        return true;
    }

    bool leaveStatementFileStep() {
        // Differing beginning balances stop the step unless the user chooses Continue, which is
        // answer 2.
        if (work_.figures.computerBeginningBalance != work_.statementFile.beginningBalance &&
            message("The Beginning Balance of $" + work_.statementFile.beginningBalance.toString(2) +
                        " should be|equal to the previous Ending Balance of $" +
                        work_.figures.computerBeginningBalance.toString(2) +
                        ".|| - Try using a bank file with an earlier start date.",
                    "WARNING", Icon::Exclamation, "&OK|&Continue") != 2)
            return false;
        // Matching runs once for a given import. Going back and forward again keeps the marks and
        // the missing list; a new import, Unmark All or taking off the last mark clears the flag
        // and allows another run.
        if (!work_.queuesMatched) {
            work_.missing.clear();
            // An existing list is kept, so entries the user marked by hand stay marked and take no
            // statement line.
            if (work_.marks.empty()) fillMarks();
            work_.queuesMatched = true;
            window().setBusy(true);
            const bool matched = matchStatement(rec_, work_.marks, work_.missing);
            window().setBusy(false);
            // After a failed write the lists are unchanged and the flag is taken back, so the next
            // attempt matches again.
            if (!matched) {
                work_.queuesMatched = false;
                return false;
            }
            // Tells the user of each adjustment right after the matching, when its bank and book
            // amounts have just been set. Plain missing entries are passed over.
            for (const MissingEntry& a : work_.missing) {
                if (!a.adjustment) continue;
                message("Check Number: " + clip(a.checkNo) + " for the amount, " + a.bookAmount.toString(2) +
                            ",|has cleared the bank for the amount," + a.bankAmount.toString(2) +
                            "||A transaction for the difference, " + a.amount.toString(2) +
                            " will be|displayed on the next screen. You will need to|select it for posting into your "
                            "General Ledger.",
                        "Conflicting Amounts!");
            }
        }
        // The button is shown on the automatic path alone; leaveAccountStep hides it on the manual
        // one. With nothing missing it is visible but disabled.
        window()["?Missing"].unhide();
        window()["?Missing"].disable(work_.missing.empty());
        return true;
    }

    // ---- the electronic statement ----

    void retrieve() {
        // Takes in the typed file name and period before the import reads them.
        Update();
        const std::optional<std::string> file = statementFile();
        if (!file) return;
        window().setBusy(true);
        // The import asks its questions through these four callbacks and gets true for going
        // ahead. Each compares the answer with the position of its own button, so the comparison
        // must change if the buttons change places.
        const ImportOutcome o = importStatement(
            *file, rec_, work_.statementFile,
            {.importOtherAccount =
                 [](const std::string& file, const std::string& known) {
                     return message("The selected import file contains data from bank account number " + file +
                                        ". |The default account uses an import file with account number " + known +
                                        ".|Are you sure you want to import data from a different account?",
                                    "Account Number Mismatch", Icon::Question, "&No|&Yes") == 2;
                 },
             .makeDefaultAccount =
                 [](const std::string& file) {
                     return message("Would you like to make " + file + " your NEW default account?", "Default Account",
                                    Icon::Question, "&No|&Yes") == 2;
                 },
             .continueWithEarlyEnd =
                 [](Date asOf, Date end) {
                     return message(
                                "The statement file from the bank may not have been retrieved properly.  The file "
                                "was retrieved on " +
                                    formatPicture(asOf, "@d1") +
                                    ", but the ending date for the included transactions is " +
                                    formatPicture(end, "@d1") +
                                    ".||In order for automatic bank reconciliation to work properly, the "
                                    "transaction text file must include all transactions up to and including the "
                                    "day the file was retrieved from the bank.  If this was the case you may "
                                    "\"Continue\". If not, you should \"Abort\", then retrieve the bank text file "
                                    "again following the instructions above.",
                                "Retrieve File Again ?", Icon::Question, "&Abort|&Continue") == 2;
                 },
             .importWithoutSkipped =
                 [](const std::vector<StatementFileError>& skipped) {
                     // The skipped transactions are listed one to a line. Here the button for
                     // going ahead stands first, so the answer is compared with 1, while the other
                     // three questions compare with 2.
                     std::string lines;
                     for (const StatementFileError& e : skipped) lines += "|" + e.text();
                     return message("These transactions of the statement file cannot be read and are left out:" +
                                        lines + "||Import the other transactions without them?",
                                    "Transactions Left Out", Icon::Question, "&Continue|&Stop") == 1;
                 }});
        window().setBusy(false);
        if (!o.readError.empty()) message(o.readError);
        if (!o.refusal.empty()) message(o.refusal);
        for (const ImportNote& note : o.notes) message(note.text, note.title, Icon::Information);
        // Set when the import got as far as the figures. The period is then remembered as the last
        // good one, and the earlier matching no longer counts, so leaving step 2 matches anew.
        if (o.figured) {
            figuredPeriod_ = {rec_.AutoStartDate, rec_.AutoEndDate};
            work_.missingAction = 0;
            work_.queuesMatched = false;
            computeStatementFigures(rec_, work_.figures);
        }
        // Done after a failed import too, so that the rows and figures show what is stored now.
        fillStatementRows();
        refresh();
    }

    // A period whose lines add up past what a figure holds is refused: the period figured last comes back.
    void periodChanged() {
        // On refusal both dates return to the last accepted pair, not just the one that was
        // edited. Reset then shows them in their fields.
        if (!refreshStatementFigures(rec_, work_.statementFile)) {
            rec_.AutoStartDate = figuredPeriod_.first;
            rec_.AutoEndDate = figuredPeriod_.second;
            Reset();
            return;
        }
        figuredPeriod_ = {rec_.AutoStartDate, rec_.AutoEndDate};
        computeStatementFigures(rec_, work_.figures);
        fillStatementRows();
        refresh();
    }

    void fillStatementRows() {
        statementLines_.clear();
        // Both ends of the period are included, and lines whose Marked is 1 are left out. The kept
        // copies let a heading click sort without reading the file again.
        for (const GLRECDETRecord& l : statementLinesOf(rec_.AccountNumber.str()))
            if (l.Date >= rec_.AutoStartDate && l.Date <= rec_.AutoEndDate && l.Marked != 1)
                statementLines_.push_back(l);
        showStatementRows();
    }

    // The statement's lines in the order of the heading clicked (their own: the file's by account).
    void showStatementRows() {
        // Amounts compare as numbers, but check numbers compare as text, so "10" comes before "9".
        const auto less = [this](size_t a, size_t b, int column) {
            const GLRECDETRecord &x = statementLines_[a], &y = statementLines_[b];
            switch (column) {
                case 1: return x.Date < y.Date;
                case 2: return Decimal(x.AMOUNT) < Decimal(y.AMOUNT);
                case 3: return x.CHECKNO.str() < y.CHECKNO.str();
                default: return x.DESCRIPTION.str() < y.DESCRIPTION.str();
            }
        };
        statementRows_.clear();
        for (size_t i : statementSort_.orderBy(statementLines_.size(), less)) {
            const GLRECDETRecord& l = statementLines_[i];
            statementRows_.add({formatPicture(l.Date, "@d1b"), formatPicture(l.AMOUNT, kReconciliationFigurePicture),
                                clip(l.CHECKNO.str()), clip(l.DESCRIPTION.str())});
        }
        stripe(statementRows_);
    }

    void chooseFile() {
        FileDialog d;
        d.title = "Select a bank statement file";
        d.filter = "Microsoft Money|*.ofx|Quicken|*.qfx|All Files|*.*";
        d.value = clip(account_.BankFilename.str());
        // Cancelling the dialog changes nothing. A chosen name is put into the account and shown,
        // and an existing file is imported straight away.
        if (std::optional<std::string> chosen = askFile(d)) {
            account_.BankFilename = userFileShown(*chosen);
            Reset();
            if (fileExists()) retrieve();
        }
    }

    // ---- cut-off ----

    void checkFiscalPeriod() {
        // 0 is accepted as no cut-off period; a number without a fiscal period record opens the
        // pick list.
        if (rec_.CutoffFP != 0) {
            LocalRecord<GLFISCALRecord> p;
            p.rec.FiscalPeriod = rec_.CutoffFP;
            if (p.file().tryFetch("KEYFISCALPERIODDOWN") != 0) return pickPeriod();
        }
        showFiscalPeriod();
    }

    void pickPeriod() {
        // Leaving the pick list without a choice keeps the number as typed and, when it is not 0,
        // puts the user back in the field.
        if (std::optional<uint16_t> chosen = pickFiscalPeriod(rec_.CutoffFP)) rec_.CutoffFP = *chosen;
        else if (rec_.CutoffFP != 0) window().select("?GLR:CutoffFP");
        showFiscalPeriod();
        refresh();
    }

    void pickDate(Date& field, const char* equate) {
        // The field is a reference into the record, so a chosen date is stored directly; without a
        // choice the old date remains.
        if (std::optional<Date> d = askDate("Select a Date", field)) field = *d;
        window().select(equate);
        refresh();
    }

    // A date of the statement period chosen on its calendar is taken as if typed.
    void pickPeriodDate(Date& field, const char* equate) {
        // Takes in what was typed before the old date is noted. Picking the date that was already
        // there then counts as no change and does not refigure the period.
        Update();
        const Date before = field;
        if (std::optional<Date> d = askDate("Select a Date", field)) field = *d;
        window().select(equate);
        if (field != before) periodChanged();
        else refresh();
    }

    // ---- the marking list ----

    // Fills the marking list in its own order: the headings show no sort.
    void fillMarks(const SavedMarks* saved = nullptr) {
        // Filling puts the list back into its own order, so the sort marks on the headings must go
        // at the same time.
        work_.marks.fill(rec_, saved);
        plainSortHeadings(window()["?MarkingList"], kMarkingHeadings);
    }

    // A click on a heading sorts by its column, ascending, then descending; Shift with the click
    // restores the list's own order. The entry that was selected stays selected.
    void sortMarkingList(int column, bool ownOrder) {
        Control& list = window()["?MarkingList"];
        // The first column has nothing to sort by, so a plain click on it is ignored; with Shift
        // it still restores the list's own order.
        if (column < 1 || column > static_cast<int>(kMarkingHeadings.size()) || (column == 1 && !ownOrder)) return;
        // The record id is kept because positions change with the sort. If the entry is not found
        // afterwards, the first one is selected.
        const std::optional<size_t> at = selected();
        const uint32_t kept = at ? work_.marks[*at].recordId : 0;
        if (ownOrder) {
            plainSortHeadings(list, kMarkingHeadings);
            work_.marks.restoreFillOrder();
        } else {
            work_.marks.sortBy(kMarkingColumns[column - 2], toggleSortHeading(list, column, kMarkingHeadings));
        }
        // selectEntry does nothing on an empty list, so the refresh has to be made here.
        if (work_.marks.empty()) return refresh();
        selectEntry(work_.marks.find(kept).value_or(0));
    }

    void fillMarkingRows() {
        // Rebuilding the rows would lose the selection, so the row is noted before the clear and
        // selected again at the end.
        const int selected = window()["?MarkingList"].selectedRow();
        markingRows_.clear();
        for (const MarkingEntry& e : work_.marks.entries()) {
            std::vector<CellStyle> styles(8);
            // Indexes the icons buildWindow gives the list: 1 is the unchecked picture, 2 the
            // checked one.
            styles[0].icon = e.marked ? 2 : 1;
            // The amount goes into either the Unmarked or the Marked column and the other cell
            // stays empty. The eight cells follow the order of the list's columns.
            markingRows_.add({"", sub(e.checkNo, 1, 10), formatPicture(e.date, "@d1b"),
                              e.marked ? "" : formatPicture(e.amount, "@n-17.2b"),
                              e.marked ? formatPicture(e.amount, "@n-17.2b") : "", e.description, e.periodLabel,
                              formatPicture(e.recordId, "@n_13")},
                             styles);
        }
        stripe(markingRows_);
        if (selected > 0) window()["?MarkingList"].selectRow(selected);
    }

    std::optional<size_t> selected() const {
        const int row = window()["?MarkingList"].selectedRow();
        // Turns the list's row, counted from 1, into an index from 0. No selection, or a row past
        // the end of the entries, gives none.
        if (row < 1 || static_cast<size_t>(row) > work_.marks.size()) return std::nullopt;
        return static_cast<size_t>(row - 1);
    }

    void selectEntry(size_t i) {
        if (work_.marks.empty()) return;
        // Selects before the refresh, because fillMarkingRows notes the selected row and restores
        // it after the rebuild.
        window()["?MarkingList"].selectRow(static_cast<int>(i) + 1);
        refresh();
    }

    void toggleSelected(bool moveDown) {
        const std::optional<size_t> i = selected();
        if (!i) return;
        // Must be read before the toggle. Taking off the last remaining mark clears queuesMatched,
        // so that the statement is matched again when step 2 is next left.
        const bool wasMarked = work_.marks[*i].marked;
        work_.marks.toggle(*i);
        if (wasMarked && work_.marks.nothingMarked()) work_.queuesMatched = false;
        window().select("?MarkingList");
        // The index counts from 0 and rows from 1, so the row after index 4, which is row 5, is 4
        // + 2 = 6. The last entry stays selected.
        if (moveDown && *i + 1 < work_.marks.size()) window()["?MarkingList"].selectRow(static_cast<int>(*i) + 2);
        refresh();
    }

    void markAll() {
        work_.marks.markAll();
        refresh();
    }

    void unmarkAll() {
        // In automatic mode the statement lines move first, in one unit of work. If that fails,
        // the marks and the missing list stay as they are, so the list and the stored lines still
        // agree.
        if (automatic()) {
            const Result moved = tellFileError(UnitOfWork({&GLRECDETRecord::descriptor()}, "Change").attempt([&] {
                return moveStatementLines(rec_.AccountNumber.str(), StatementLineEvent::UnmarkAll);
            }));
            if (moved.failed()) return;
            work_.missing.clear();
        }
        work_.marks.unmarkAll();
        work_.queuesMatched = false;
        refresh();
    }

    void markRange() {
        // The dialog gives its answer through work_. Clearing the flag beforehand means that a
        // dialog closed without accepting is not mistaken for an earlier acceptance.
        work_.rangeStart = 0;
        work_.rangeEnd = 0;
        work_.rangeAccepted = false;
        SetMarkRange();
        if (!work_.rangeAccepted) return;
        const std::vector<size_t> marked = work_.marks.markCheckNumbers(work_.rangeStart, work_.rangeEnd);
        // Selects the last of the entries just marked; when no check number fell in the range the
        // selection does not move.
        if (!marked.empty()) window()["?MarkingList"].selectRow(static_cast<int>(marked.back()) + 1);
        refresh();
    }

    void viewInformation() {
        const std::optional<size_t> i = selected();
        if (!i) return;
        // ViewTransInfo takes no arguments, so the transaction is fetched into the shared GLT
        // record first. If it cannot be fetched, nothing opens.
        GLT.RecordID = work_.marks[*i].recordId;
        if (access(GLT).tryFetch("KEYRECORDID") != 0) return;
        ViewTransInfo();
    }

    void jumpToCheck() {
        if (std::optional<size_t> i = work_.marks.firstCheck()) return selectEntry(*i);
        message("No checks are available for marking.", "Check Not Found", Icon::Exclamation);
    }

    void showSearchField() {
        Window& w = window();
        // Compares the text of the names; comparing the pointers would depend on how equal
        // literals are stored. Exactly one of the four fields ends up visible.
        for (const char* field : {"?StringLocator", "?DateLocator", "?AmountLocator", "?RecordLocator"})
            w[field].hide(std::string_view(field) != searchField());
    }

    void search() {
        Update();
        // The names must equal the items of the "?SearchType" list in buildWindow. A text that is
        // not found here leaves the search on check numbers.
        static const std::pair<const char*, MarkingSearch> kTypes[] = {
            {"Check #", MarkingSearch::CheckNo},      {"Date", MarkingSearch::Date},
            {"Amount", MarkingSearch::Amount},        {"Description", MarkingSearch::Description},
            {"Fiscal Period", MarkingSearch::Period}, {"Record #", MarkingSearch::RecordId}};
        MarkingSearch type = MarkingSearch::CheckNo;
        for (const auto& [name, t] : kTypes)
            if (clip(searchType_.str()) == name) type = t;
        // The search is given the selected entry as its place in the list, or the last entry when
        // none is selected: index 9 in a list of ten.
        const size_t from = selected().value_or(work_.marks.size() ? work_.marks.size() - 1 : 0);
        const std::optional<size_t> found =
            work_.marks.search(type, stringLocator_.str(), dateLocator_, amountLocator_, recordLocator_, from);
        if (found) selectEntry(*found);
        else message("No items found within selected search criteria.", "Search Unsuccessful", Icon::Information);
        // Shows the field that belongs to the search type and puts the user in it, ready to change
        // the text and search again.
        showSearchField();
        window().select(searchField());
    }

    // The search field the search type shows.
    const char* searchField() const {
        // Six search types share four fields: check number, description and fiscal period all use
        // the text field.
        const std::string type = clip(searchType_.str());
        if (type == "Date") return "?DateLocator";
        if (type == "Amount") return "?AmountLocator";
        if (type == "Record #") return "?RecordLocator";
        return "?StringLocator";
    }

    // ---- missing transactions ----

    void openMissingList(bool fromNext) {
        // Guards all callers: the list opens on step 3 of an automatic reconciliation and just
        // while it has entries.
        if (step_ != 3 || !automatic() || work_.missing.empty()) return;
        // Cleared first, so closing the list without an action is not taken for an earlier one.
        work_.missingAction = 0;
        // The list window takes no arguments and gets the record and the account through the
        // globals. Of what it may change there, the bank charge account alone is taken back.
        GLR = rec_;
        GLM = account_;
        DisplayUnreconciled();
        account_.BankChargeAccount = GLM.BankChargeAccount;
        if (work_.missingAction == 2) {
            // The button is off while the tagged entries are removed and comes back on if entries
            // remain, including those whose line was not found or could not be written.
            window()["?Missing"].disable();
            (void)removeTagged(rec_, work_.missing);
            window()["?Missing"].disable(work_.missing.empty());
            refresh();
            return;
        }
        if (work_.missingAction != 1) return;
        // When Next opened the list, the work is saved without a question and only posting is
        // asked about. When the button opened it, the user chooses between saving and cancelling
        // the run.
        if (fromNext) {
            work_.postNow = message(
                                "A group of transactions has been created.  Bank Reconciliation |for this account "
                                "cannot continue until these transactions have|been posted.  Would you like to "
                                "post the transactions now?",
                                "Process Transactions Now?", Icon::Question, "&Yes|&Later") == 1;
            saveAndClose();
            return;
        }
        if (message("This ends the current reconciliation session.|Do you wish to save the reconciliation work you "
                    "|have done so far?",
                    "Save Work?", Icon::Question, "&Yes|&No") == 1)
            saveAndClose();
        else cancelAndClose();
    }

    void createTransactions() {
        const int kind =
            message("Please select which kind of transaction you wish to create.", "Select Transaction Type",
                    Icon::Information, "G/L Trans|A/P Invoice|A/R Invoice|Receipt|Cancel");
        // The payables' and receivables' lists belong to the suite's other modules: reached by name.
        static const char* kSiblingLists[] = {"BROWSEAPBATCH", "BROWSEARBATCH", "BROWSEARRECPT"};
        // Lets through the four kinds of list; the fifth button is Cancel.
        if (kind < 1 || kind > 4) return;
        Update();
        // The work is stored before another window is entered, and if that fails no list opens.
        if (!saveReconciliationWork(rec_, account_, work_.marks)) return;
        SaveHistory();
        if (kind == 1) {
            globalRequest() = NoRequest;
            BrowseGLBatch();
        } else if (ProcedureRegistry::instance().contains(kSiblingLists[kind - 2])) {
            globalRequest() = NoRequest;
            ProcedureRegistry::instance().call(kSiblingLists[kind - 2]);
        } else {
            message("This list is not available in this installation.", "Select Transaction Type", Icon::Information);
        }
        // Transactions may have been added meanwhile, so the list is filled again and returns to
        // its own order.
        fillMarks();
        refresh();
    }

    // ---- statement figures and printing ----

    void copyFigures() {
        // Makes the statement side equal to the computer side. The marked checks go into the
        // checks total with other charges at 0, then the change and total are figured from the
        // copied amounts.
        rec_.STATEMENTBEGINNINGBALANCE = work_.figures.computerBeginningBalance;
        rec_.STATEMENTTOTALCHECKS = rec_.MARKEDCHECKS;
        rec_.STATEMENTTOTALDEPOSITS = rec_.MARKEDDEPOSITS;
        rec_.STATEMENTTOTALOTHER = 0;
        rec_.STATEMENTENDINGBALANCE = rec_.ENDINGBALANCE;
        computeStatementFigures(rec_, work_.figures);
        Reset();  // the statement step's fields show the copied figures before Back takes them in
        back();
    }

    void printReport(void (*report)()) {
        // A report takes no arguments: it reads the account, the record and the switches from
        // work_ and the globals, so these must be set before it is called.
        work_.accountToPrint = clip(rec_.AccountNumber.str());
        GLR = rec_;
        GLM = account_;
        DECIMALVARIABLE.set(Dec<11, 2>());
        report();
        // A preview switched off holds for this one report; afterwards it is on again.
        if (GLO_PRINTPREVIEW.load() == 0) GLO_PRINTPREVIEW = 1;
    }

    void printAnalysis() {
        work_.includeListings = true;
        work_.priorReconciliation = false;
        const int answer = message("Do you want to include itemized listings of Cleared |and Outstanding Transactions?",
                                   "Include Transaction Listings?", Icon::Question, "&Yes|&No|&Cancel");
        // Cancel prints nothing. Of the other two answers, Yes asks for the listings.
        if (answer == 3) return;
        work_.includeListings = answer == 1;
        printReport(PrintRecAnalysis);
    }

    void printCheckRegister() {
        if (!ProcedureRegistry::instance().contains("BROWSECHECKREGISTERLIMITS")) {
            message("The check register is not available in this installation.", "Print a Check Register",
                    Icon::Information);
            return;
        }
        ProcedureRegistry::instance().call("BROWSECHECKREGISTERLIMITS");
    }

    // ---- ending ----

    void finish() {
        Update();
        // Update may have brought in new values, so the balance is figured again before it decides
        // whether finishing is allowed.
        computeShouldBe(rec_, work_.figures);
        if (!work_.figures.balanced()) {
            // Cleared before the warning opens, so just the letter O pressed in this very window
            // counts as an override. The override then needs a second confirmation, where Yes is
            // answer 2.
            work_.overrideBalance = false;
            UnbalancedBankRecWarning();
            if (!work_.overrideBalance) return;
            if (message("You have selected to override the out of balance situation and permanently Clear all Marked "
                        "checks and deposits.  Are you sure?",
                        "Confirm Override", Icon::Question, "&No|&Yes") != 2)
                return;
        }
        // When the store fails the wizard stays open with its state, and neither the history nor
        // the activity log gets an entry.
        if (!finishReconciliation(rec_, account_, work_.marks, work_.figures.computerBeginningBalance,
                                  finishedAtStart_))
            return;
        SaveHistory();
        (void)logUserActivity(kLogArea, "Completed bank statement reconciliation for account " +
                                            clip(rec_.AccountNumber.str()) + ", period ending " +
                                            formatPicture(rec_.STATEMENTENDDATE, "@d01"));
        end(RequestCompleted);
    }

    void cancel() {
        // Esc, the Cancel button and closing the window all come here. The third answer does
        // nothing, so the wizard stays open.
        const int answer = message(
            "This will end the current reconciliation session.|Do you wish to save the "
            "reconciliation work you |have done so far?",
            "Save Work?", Icon::Question, "&Yes|&No|&Cancel");
        if (answer == 1) saveAndClose();
        else if (answer == 2) cancelAndClose();
    }

    void saveAndClose() {
        Update();
        // A failed save returns before the ending is set, so the window stays open and the work
        // can be saved again.
        if (!saveReconciliationWork(rec_, account_, work_.marks)) return;
        SaveHistory();
        end(RequestCompleted);
    }

    void cancelAndClose() {
        if (!cancelReconciliationRun(rec_)) return;
        end(RequestCancelled);
    }

    // The program ends with the wizard open: the run ends as cancelled, unasked, and the window
    // closes whatever that write does (lines it could not move are ended by the account's next run).
    void endWithTheProgram() {
        ending_ = true;
        (void)cancelReconciliationRun(rec_);
    }

    void end(int response) {
        // Set before the response, so that a close caused by it already finds the run ended.
        ending_ = true;
        SetResponse(response);
    }

    // Refers to the copies UpdateGLRec owns. The window's entries are bound to the same records,
    // so a change made here reaches the fields at the next Reset.
    GLRECRecord& rec_;
    GLMASTERRecord& account_;
    ReconciliationWork& work_ = reconciliationWork();
    // The last period whose figures were accepted, which periodChanged returns to. It is
    // initialised from rec_, so rec_ must stay declared before it.
    std::pair<Date, Date> figuredPeriod_{rec_.AutoStartDate, rec_.AutoEndDate};
    int finishedAtStart_ = 0;  // the account's finished reconciliations when the wizard opened
    int step_ = 1;
    // The row of the last plain click in the marking list, counted from 1; 0 means none.
    int anchor_ = 0;
    bool ending_ = false;
    // Init hands the lists pointers to these models, so the fill functions clear and refill them
    // in place.
    TextListModel markingRows_, statementRows_, outstandingRows_;
    std::vector<GLRECDETRecord> statementLines_;  // the statement period's lines, in their own order
    std::vector<OutstandingLine> outstandingLines_;  // by check number
    HeadingSort statementSort_, outstandingSort_;

public:
    // Public because buildWindow binds the search controls directly to these five variables.
    Str<20> searchType_{"Check #"};
    Str<40> stringLocator_;
    Date dateLocator_;
    Dec<15, 2> amountLocator_;
    uint32_t recordLocator_ = 0;
};

// Creates the controls the wizard later addresses by equate, so a name changed here must change in
// the wizard and in kWording too. The entries are bound straight to the two records and to the
// wizard's search variables.
void buildWindow(Window& w, GLRECRecord& r, GLMASTERRecord& m, ReconciliationWizard& wizard) {
    Control& sheet = w.sheet("?Sheet", {});
    auto tab = [&](int n, const char* caption) -> Control& {
        return w.tab(sheet, "?Tab" + std::to_string(n), caption);
    };
    // Makes a text that starts empty and is filled by refresh. Its prompt is named after it with
    // ":Prompt" added, the form kWording looks for.
    auto shown = [&](Control& in, const std::string& equate, const char* prompt) {
        if (prompt) w.prompt(equate + ":Prompt", prompt, {}).in(in);
        w.string(equate, "", {}).in(in);
    };
    Control& t1 = tab(1, "Account");
    w.string("?AccountNumberName", "", {}).in(t1);
    shown(t1, "?CurrentBalance", "Current Balance:");
    w.prompt("?NextCheck:Prompt", "Next Check #:", {}).in(t1);
    w.entry("?GLM:NEXTCHECK", {}, m.NEXTCHECK, "@n15").in(t1);
    shown(t1, "?LastDeposit", "Last Deposit Amount:");
    shown(t1, "?LastDepositDate", "Last Deposit Date:");
    w.prompt("?GLR:CutoffDate:Prompt", "Enter a Cutoff Date - All transactions after this date will be ignored...", {})
        .in(t1);
    w.entry("?GLR:CutoffDate", {}, r.CutoffDate, "@d1b").in(t1);
    w.button("?CutoffCalendar", "...", {}).in(t1);
    w.prompt("?GLR:CutoffFP:Prompt",
             "Enter a Cutoff Fiscal Period - All transactions after this fiscal period will be ignored...", {})
        .in(t1);
    w.entry("?GLR:CutoffFP", {}, r.CutoffFP, "@n4b").in(t1);
    w.button("?LookupFP", "...", {}).in(t1);
    w.string("?FPDescription", "", {}).in(t1);
    w.button("?PrintCheckRegister", "Print a Check Register", {}).in(t1);
    // Bound to the field automatic() reads, so this box decides whether the wizard goes through
    // step 2.
    w.check("?GLM:AUTORECONCILE", "Automatically Reconcile with Electronic Bank Statement", {}, m.AUTORECONCILE).in(t1);

    Control& t2 = tab(2, "Electronic Statement");
    w.string("?Step2:Title", "Automatic Reconciliation with Electronic Bank Statement", {}).in(t2);
    w.prompt("?GLM:BankFilename:Prompt", "Statement File Name", {}).in(t2);
    w.entry("?GLM:BankFilename", {}, m.BankFilename).in(t2);
    w.button("?LookupFile", "...", {}).in(t2);
    w.button("?Retrieve", "Retrieve Statement Information", {}).in(t2);
    shown(t2, "?ACCOUNTID", "Account Number:");
    shown(t2, "?ACCOUNTTYPE", "Account Type:");
    shown(t2, "?DTSTART", "Start Date:");
    shown(t2, "?BEGBAL", "Beginning Balance:");
    shown(t2, "?DTEND", "End Date:");
    shown(t2, "?BALAMT", "Ending Balance:");
    w.prompt("?GLR:AutoStartDate:Prompt", "Statement Period from", {}).in(t2);
    w.entry("?GLR:AutoStartDate", {}, r.AutoStartDate, "@d1b").in(t2);
    w.button("?AutoStartCalendar", "...", {}).in(t2);
    w.prompt("?GLR:AutoEndDate:Prompt", "to", {}).in(t2);
    w.entry("?GLR:AutoEndDate", {}, r.AutoEndDate, "@d1b").in(t2);
    w.button("?AutoEndCalendar", "...", {}).in(t2);
    shown(t2, "?TOTALCHECKS", "Total Checks/Other:");
    shown(t2, "?TOTALDEPOSITS", "Total Deposits:");
    w.list("?StatementLines", {0, 0, 0, 60})
        .columns({{"Date", 40, "@d1b"},
                  {"Amount", 80, kReconciliationFigurePicture},
                  {"Check #", 40, "@s15"},
                  {"Description", 120, "@s50"}})
        .in(t2);

    Control& t3 = tab(3, "Transaction Marking");
    w.string("?Step3:Title", "Transaction Marking", {}).in(t3);
    w.string("?Step3:Intro", "(Mark any transactions which have cleared the bank)", {}).in(t3);
    ListColumn mark("", 12);
    mark.iconOnly = true;
    ListColumn unmarked("Unmarked", 50, "@n-17.2b"), marked("Marked", 50, "@n-17.2b");
    // Puts the two amount columns under one common heading.
    unmarked.group = marked.group = "Amount";
    // The order of these columns is relied on in fillMarkingRows, kMarkingHeadings and
    // kMarkingColumns; a column moved here has to move there too.
    w.list("?MarkingList", {0, 0, 0, 100})
        .columns({mark,
                  {"Check #", 40},
                  {"Date", 40, "@d1b"},
                  unmarked,
                  marked,
                  {"Description", 100, "@s40"},
                  {"FP", 20, "@s5"},
                  {"Record #", 40, "@n_13"}})
        .icons({"~Checkoff.ico", "~Checkon.ico"})
        .in(t3);
    shown(t3, "?MarkedChecks", "Marked Checks/Other:");
    shown(t3, "?MarkedDeposits", "Marked Deposits:");
    w.button("?MarkUnmark", "&Mark / Unmark", {}).in(t3);
    w.button("?MarkAll", "Mark All", {}).in(t3);
    w.button("?UnmarkAll", "Unmark All", {}).in(t3);
    w.button("?MarkRange", "Mark &Range", {}).in(t3);
    w.button("?ViewInformation", "&View Information", {}).in(t3);
    w.button("?JumpCheck", "Jump to First Check", {}).in(t3);
    w.button("?JumpDeposit", "Jump to First Deposit", {}).in(t3);
    w.button("?SendTo", "", {}).icon("~sendto.ico").tip("Send List Contents To...").in(t3);
    w.prompt("?SearchType:Prompt", "Search for", {}).in(t3);
    w.dropList("?SearchType", {}, wizard.searchType_)
        .items({"Check #", "Date", "Amount", "Description", "Fiscal Period", "Record #"})
        .in(t3);
    w.entry("?StringLocator", {}, wizard.stringLocator_).in(t3);
    // Hidden at the start because the search type begins as "Check #", which uses the text field
    // above; showSearchField swaps them later.
    w.entry("?DateLocator", {}, wizard.dateLocator_, "@d1b").in(t3).hide();
    w.entry("?AmountLocator", {}, wizard.amountLocator_, "@n-17.2b").in(t3).hide();
    w.entry("?RecordLocator", {}, wizard.recordLocator_, "@n13b").in(t3).hide();
    // Starts hidden; leaving step 2 shows it, so a manual reconciliation does not get to see it.
    w.button("?Missing", "Missing", {}).in(t3).hide();
    w.button("?CreateTransactions", "Create Transactions", {}).in(t3);

    Control& t4 = tab(4, "Bank Statement Information");
    w.string("?Step4:Title", "Bank Statement Information", {}).in(t4);
    w.string("?Step4:Intro", "Enter the following information from your Bank Statement...", {}).in(t4);
    w.prompt("?GLR:STATEMENTENDDATE:Prompt", "Statement Ending Date", {}).in(t4);
    w.entry("?GLR:STATEMENTENDDATE", {}, r.STATEMENTENDDATE, "@d1b").in(t4);
    w.button("?EndDateCalendar", "...", {}).in(t4);
    const std::pair<const char*, const char*> amounts[] = {{"?GLR:STATEMENTBEGINNINGBALANCE", "Beginning Balance"},
                                                           {"?GLR:STATEMENTENDINGBALANCE", "Ending Balance"},
                                                           {"?GLR:STATEMENTTOTALCHECKS", "Total Checks"},
                                                           {"?GLR:STATEMENTTOTALDEPOSITS", "Total Deposits"},
                                                           {"?GLR:STATEMENTTOTALOTHER", "Other Charges"}};
    // Runs parallel to the names above: index i must be the same figure in both arrays, or an
    // entry would edit the wrong amount.
    Dec<15, 2>* fields[] = {&r.STATEMENTBEGINNINGBALANCE, &r.STATEMENTENDINGBALANCE, &r.STATEMENTTOTALCHECKS,
                            &r.STATEMENTTOTALDEPOSITS, &r.STATEMENTTOTALOTHER};
    for (size_t i = 0; i < 5; ++i) {
        w.prompt(std::string(amounts[i].first) + ":Prompt", amounts[i].second, {}).in(t4);
        w.entry(amounts[i].first, {}, *fields[i], kReconciliationFigurePicture).in(t4);
    }
    // The statement's change under the balances and its total under the totals, without prompts.
    shown(t4, "?StatementChange", nullptr);
    shown(t4, "?StatementTotal", nullptr);

    // A table of three columns (computer, statement, difference) under their headings, one row a
    // figure; placed so that the columns line up.
    Control& t5 = tab(5, "Marked Transaction Analysis");
    // With these values the three columns start at x = 104, 172 and 240, each 64 wide, and the
    // four rows lie at y = 54, 69, 84 and 99, below the headings at 39.
    constexpr int kLeft = 12, kTop = 24, kLabel = 92, kColumn = 68, kRow = 15;
    w.string("?Step5:Title", "Marked Transaction Analysis", {kLeft, kTop, 200, 12}).in(t5);
    const char* headings[] = {"Computer", "Statement", "Difference"};
    for (int c = 0; c < 3; ++c)
        w.string(std::string("?Step5:Column") + std::to_string(c + 1), headings[c],
                 {kLeft + kLabel + c * kColumn, kTop + kRow, kColumn - 4, 12})
            .in(t5);
    struct AnalysisRow {
        const char* prompt;
        const char* label;
        const char* cells[3];
    };
    // Each row names its prompt and its three cells. The two prompts about cleared items are named
    // for kWording, not after a cell, so they change with the account type.
    const AnalysisRow rows[] = {
        {"?ComputerBeginning:Prompt",
         "Beginning Balance",
         {"?ComputerBeginning", "?StatementBeginning", "?BeginBalDiff"}},
        {"?ClearedChecks:Prompt",
         "Cleared Checks/Other",
         {"?MarkedChecksComputer", "?StatementChecksOther", "?TotalCheckDiff"}},
        {"?ClearedDeposits:Prompt",
         "Cleared Deposits",
         {"?MarkedDepositsComputer", "?StatementDeposits", "?TotalDepDiff"}},
        {"?ComputerEnding:Prompt", "Ending Balance", {"?ComputerEnding", "?StatementEnding", "?TotalDiff"}}};
    // Inside this loop r is the row number and hides the reconciliation record of the same name.
    for (int r = 0; r < 4; ++r) {
        const int y = kTop + (r + 2) * kRow;
        w.prompt(rows[r].prompt, rows[r].label, {kLeft, y, kLabel - 4, 12}).in(t5);
        for (int c = 0; c < 3; ++c)
            w.string(rows[r].cells[c], "", {kLeft + kLabel + c * kColumn, y, kColumn - 4, 12}).in(t5);
    }
    w.string("?Step5:Note",
             "Once the Ending Balance in the Difference column is 0.00, you may proceed with the "
             "reconciliation...",
             {kLeft, kTop + 6 * kRow + 4, 372, 12})
        .in(t5);
    w.button("?CopyFigures", "< Copy Figures to Previous Step", {kLeft, kTop + 7 * kRow + 6, 120, 14}).in(t5);

    Control& t6 = tab(6, "Outstanding Transactions");
    w.string("?Step6:Title", "Outstanding Transactions", {}).in(t6);
    w.list("?OutstandingList", {0, 0, 0, 120})
        .columns({{"Check", 40, "@s8"},
                  {"Date", 40, "@d1"},
                  {"Description", 120, "@s30"},
                  {"Amount", 60, kReconciliationFigureOrBlankPicture},
                  {"Record ID", 40, "@n_8"}})
        .in(t6);
    w.button("?PrintOutstanding", "Print Outstanding Listing", {}).in(t6);

    Control& t7 = tab(7, "Outstanding Transaction Analysis");
    w.string("?Step7:Title", "Outstanding Transaction Analysis", {}).in(t7);
    shown(t7, "?StatementEnding7", "Current Statement Ending Balance:");
    shown(t7, "?OpenChecks", "(less) Outstanding Checks:");
    shown(t7, "?OpenDeposits", "(add) Outstanding Deposits:");
    shown(t7, "?ShouldBe", "Computer Balance Should Be:");
    shown(t7, "?ActualIs", "Actual Computer Balance (as of Cutoff Date/FP):");
    w.button("?PrintAnalysis", "Print Reconciliation Analysis", {}).in(t7);

    // These buttons are in no tab, so they stay on the window through the steps; showStep hides or
    // disables them as the step requires.
    w.button("?Back", "<&Back", {});
    w.button("?Next", "&Next>>", {}).makeDefault();
    w.button("?Finish", "&Finish", {});
    w.button("?Cancel", "Cancel", {});
    w.button("?Help", "Help", {});
}

}  // namespace

void UpdateGLRec() {
    // Works on copies, because the wizard overwrites the globals itself when it calls the missing
    // list and the reports.
    GLRECRecord rec = GLR;
    GLMASTERRecord account = GLM;
    // An existing reconciliation gets its own account read from the file, as GLM may hold another
    // one. If the fetch fails, the account from GLM is used.
    if (globalRequest() != InsertRecord) {
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = rec.AccountNumber;
        if (m.file().tryFetch("KEYACCOUNT") == 0) account = m.rec;
    }
    Window w("Bank Statement Reconciliation", {0, 0, 400, 260});
    // Must exist before buildWindow, which binds controls to its search variables, and both must
    // come before Run.
    ReconciliationWizard wizard(w, rec, account);
    buildWindow(w, rec, account, wizard);
    globalResponse() = wizard.Run();
    // The copies go back to the globals whatever the outcome, so after a cancel too the caller
    // finds the edited values there.
    GLR = rec;
    GLM = account;
}

}  // namespace qrv
