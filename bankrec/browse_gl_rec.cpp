// "Bank Statement Reconciliation": the cash and credit-card accounts with the date and ending
// balance of their last finished reconciliation, from which a reconciliation is started or
// resumed and the finished ones are looked at.
#include <memory>

#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_hold.h"
#include "bankrec/reconciliation_store.h"
#include "bankrec/reconciliation_work.h"
#include "batches/batch_procedures.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "runtime/windows/browse.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTrainingVideo = "GLBRec";
// Row colours, unselected and selected, for accounts whose Active flag is 0.
constexpr int kInactiveColour = 32768, kInactiveSelectedColour = 65280;

// Stays at its defaults for an account that has no reconciliation records at all.
struct LastReconciliation {
    Date completion;
    Decimal endingBalance;
};

// The finished reconciliation with the latest completion date (of equal dates, the one read last);
// an account with only one in progress shows that one's ending balance and no date.
LastReconciliation lastOf(const std::string& account) {
    LastReconciliation last;
    LocalRecord<GLRECRecord> r;
    r.rec.AccountNumber = account;
    r.file().setAt("KEYACCOUNTNUMBER");
    // setAt starts the walk at the account's records in key order, so it can stop at the first
    // record of another account or at the end of the file.
    while (r.file().tryNext() == 0 && sameTextNoCase(r.rec.AccountNumber.str(), account)) {
        // A record in progress has completion 0, which passes this test while no dated one has
        // been taken. With > instead of >= it would be dropped and its ending balance not shown.
        if (r.rec.CompletionDate >= last.completion) last = {r.rec.CompletionDate, r.rec.ENDINGBALANCE};
    }
    return last;
}

// The list of accounts with two computed columns, worked out again for each row. They are public
// because AccountsWindow::Init adds them as list fields.
class AccountList : public Browse {
public:
    AccountList(WindowManager& m, int control, View& view) : Browse(m, control, view, GLM) {}
    void SetQueueRecord() override {
        // Both figures are set before the base call, which fills the row from the list's fields.
        // Set after it, they would reach the row too late and the previous account's figures would
        // show.
        const LastReconciliation last = lastOf(clip(GLM.AccountNumber.str()));
        completion_ = last.completion;
        ending_ = last.endingBalance;
        Browse::SetQueueRecord();
        if (GLM.Active != 0) return;
        auto& styles = queueRow().styles;
        styles.resize(4);
        for (auto& s : styles) s = {.foreground = kInactiveColour, .selectedForeground = kInactiveSelectedColour};
    }
    Date completion_;
    Dec<15, 2> ending_;
};

class AccountsWindow : public WindowManager {
public:
    AccountsWindow(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseGLRec";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCompleted);
        w.setHelp(HELPNAME.get().str(), "html/GL_Bank_Statement_Reconciliation.htm");
        // The filter below names this variable, so it is bound first. It is also a reset field, so
        // a change of the check box rebuilds the list.
        view_.names().bindVar("LOC:IncludeInactive", includeInactive_);
        list_ = std::make_unique<AccountList>(*this, w.id("?Browse:1"), view_);
        list_->addField(GLM.AccountNumber);
        list_->addField(GLM.Description);
        list_->addField(list_->completion_, "@d1b");
        list_->addField(list_->ending_, "@n-18.2b");
        list_->addSortOrder("KEYACCOUNT");
        list_->addLocator("GLM:AccountNumber");
        list_->setFilter("((GLM:AccountType='C' OR GLM:AccountType='V') AND (LOC:IncludeInactive=1 OR GLM:Active=1))");
        list_->addResetField(includeInactive_);
        list_->Init();
        // Cleared so that a choice left in the shared work from earlier does not count as one made
        // here; reconcile() reads it after the wizard.
        reconciliationWork().postNow = false;
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Reconcile") || (field == w.id("?Browse:1") && w.keyCode() == Key::MouseLeft2)) reconcile();
        else if (field == w.id("?ShowPrior")) showPrior();
        else if (field == w.id("?Training")) playTrainingVideo(w, kTrainingVideo);
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    uint8_t includeInactive_ = 0;

private:
    void reconcile() {
        if (!list_->highlighted()) return;
        list_->updateBuffer();
        ReconciliationWork& work = reconciliationWork();
        // The work is shared between runs, so the figures of the account reconciled before are
        // cleared. An account without a finished reconciliation then starts from a zero balance.
        work.priorBankAccountId.clear();
        work.priorEndingBalance = Decimal();
        LocalRecord<GLMASTERRecord> account;
        account.rec.AccountNumber = GLM.AccountNumber;
        if (account.file().tryFetch("KEYACCOUNT") != 0) return;
        // Held before the reconciliation in progress is looked for, and until the wizard closes.
        std::unique_ptr<InUseMark> hold = holdAccountForReconciliation(account.rec.AccountNumber.str());
        if (!hold) return;
        // Held, so no run of the account is open: lines in a run's states were left by a killed one.
        if (!cancelLeftOverRun(account.rec.AccountNumber.str())) return;
        GLM = account.rec;
        std::optional<GLRECRecord> unfinished;
        // One pass finds both the record to resume and the prior figures. With records 4 and 7
        // finished and 9 in progress, 7 gives the prior ending balance and 9 is resumed. Finished
        // ones are ranked by RecordID here, not by completion date as in lastOf, and the bank
        // account ID comes from the last record read, finished or not.
        uint32_t lastFinished = 0;
        LocalRecord<GLRECRecord> r;
        r.rec.AccountNumber = GLM.AccountNumber;
        r.file().setAt("KEYACCOUNTNUMBER");
        while (r.file().tryNext() == 0 && sameTextNoCase(r.rec.AccountNumber.str(), GLM.AccountNumber.str())) {
            work.priorBankAccountId = clip(r.rec.BankAccountID.str());
            if (r.rec.CompletionDate == 0) unfinished = r.rec;
            else if (r.rec.RecordID >= lastFinished) {
                lastFinished = r.rec.RecordID;
                work.priorEndingBalance = r.rec.STATEMENTENDINGBALANCE;
            }
        }
        work.refreshAccounts = false;
        if (unfinished) {
            // GLR and the request go together: the unfinished record with ChangeRecord to resume
            // it, or an empty one with InsertRecord to start anew.
            GLR = *unfinished;
            globalRequest() = ChangeRecord;
        } else {
            GLR = GLRECRecord();
            globalRequest() = InsertRecord;
        }
        work.savedMarks.clear();
        UpdateGLRec();
        // Released as soon as the wizard returns; otherwise the account would stay held for as
        // long as the batch desk is open.
        hold.reset();
        if (work.refreshAccounts) {
            work.refreshAccounts = false;
            list_->resetFromFile();
        }
        // The user chose to post the entries the wizard made: the batch desk opens.
        if (work.postNow) {
            // Cleared before the desk opens, so one choice opens it once. The request is reset
            // too, so that the wizard's insert or change does not carry over to the desk.
            work.postNow = false;
            globalRequest() = NoRequest;
            BrowseGLBatch();
        }
    }

    void showPrior() {
        if (!list_->highlighted()) return;
        // Loads the highlighted account into GLM, from which BrowsePrior takes the account it
        // lists.
        list_->updateBuffer();
        globalRequest() = NoRequest;
        BrowsePrior();
        list_->resetFromFile();
    }

    View& view_;
    // Made in Init and not in the constructor, because BrowseGLRec adds the list control after it
    // constructs the manager.
    std::unique_ptr<AccountList> list_;
};

}  // namespace

void BrowseGLRec() {
    View view(GLM);
    Window w("Bank Statement Reconciliation", {0, 0, 330, 220});
    AccountsWindow manager(w, view);
    w.list("?Browse:1", {8, 8, 314, 150})
        .columns({{"Account", 50, "@s12"},
                  {"Description", 132, "@S40"},
                  {"Completion Date", 50, "@d1b"},
                  {"Ending Balance", 70, "@n-18.2b"}});
    w.check("?IncludeInactive", "Include Inactive Accounts", {8, 162, 120, 10}, manager.includeInactive_);
    w.button("?Reconcile", "Reconcile Highlighted Account", {8, 178, 120, 14}).makeDefault();
    w.button("?ShowPrior", "Show Prior Reconciliations", {132, 178, 110, 14});
    w.button("?Training", "", {8, 198, 14, 14}).icon("~training.ico").tip("Play training video");
    w.button("?Help", "Help", {226, 198, 45, 14});
    w.button("?Close", "Close", {276, 198, 45, 14});
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLREC", &BrowseGLRec);

}  // namespace qrv
