// The sub-account form: one GLSUBACT row of the distribution account in GLMASTER's buffer, its
// sub-account chosen from the account pick list, which gives up the distributing account while the
// form is open so that an account is never distributed to itself.

#include <optional>

#include "accounts/account_drop_queue.h"
#include "accounts/account_form_procedures.h"
#include "data/glmaster.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/control_list.h"
#include "runtime/windows/event.h"
#include "runtime/windows/form.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"

namespace qrv {
namespace {

// Edits one sub-account row: an account picked from a list, and a percentage. Init takes the
// distributing account out of the shared AccountDropQ and then copies what is left into the list's
// model and a parallel vector of account numbers. Picking a row writes that row's number into the
// GLSA buffer, and Kill puts the removed account back into the queue. UpdateGLSubAct builds the
// window around GLSA.PERCENT, runs the form and hands its result to globalResponse().
class SubAccountForm : public Form {
public:
    SubAccountForm(Window& w, TextListModel& picks) : Form(w, access(GLSA)), picks_(picks) {}

    int Init() override {
        ProcedureName = "UpdateGLSubAct";
        if (int level = Form::Init()) return level;
        Window& w = window();
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->useEditMenu();
        OkControl = w.id("?OK");
        FirstField = w.id("?List1");
        ConfirmDelete = true;
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLSA, saved());
        AddHistoryField(w.id("?GLSA:PERCENT"), 4);
        AddItem(w.id("?Cancel"), RequestCancelled);
        SetAlerts();
        // An early return here comes before anything has left the queue, so takenOut_ is still
        // empty and Kill has nothing to put back.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        w.setTitle(Request == ViewRecord     ? "View Record"
                   : Request == InsertRecord ? "Adding a Sub Account"
                                             : "Changing a Sub Account");
        // Must run before loadPicks, which copies the queue as it stands; the other way round, the
        // distributing account would still be offered.
        takeOutDistributingAccount();
        loadPicks();
        Open();
        return Level::GoOn;
    }

    int Kill() override {
        if (takenOut_) addToAccountDropQ(takenOut_->DQACCOUNT.str(), takenOut_->DQDESCRIPTION.str());
        // Cleared so that a second Kill cannot add the same account to the queue twice.
        takenOut_.reset();
        return Form::Kill();
    }

    void PrimeFields() override { GLSA.GLACCOUNT = GLM.AccountNumber; }

    int TakeNewSelection() override {
        // The choice goes into GLSA before the base class handles the event, so the base class
        // works with the new sub-account.
        if (window().field() == window().id("?List1")) chooseHighlighted();
        return Form::TakeNewSelection();
    }
    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?List1")) chooseHighlighted();
        return Form::TakeAccepted();
    }

private:
    static GLSUBACTRecord& saved() {
        thread_local GLSUBACTRecord copy;
        return copy;
    }

    void takeOutDistributingAccount() { takenOut_ = takeFromAccountDropQ(GLM.AccountNumber.str()); }

    // The pick list as it stands now, with the row of the current sub-account highlighted.
    void loadPicks() {
        // Both lists are emptied and refilled in step, so list row n always belongs to accounts_[n
        // - 1].
        picks_.clear();
        accounts_.clear();
        int highlight = 0;
        auto q = AccountDropQ.lock();
        for (size_t i = 1; i <= q->records(); ++i) {
            q->get(i);
            picks_.add({q->row.DQACCOUNT.str(), q->row.DQDESCRIPTION.str()});
            accounts_.push_back(q->row.DQACCOUNT.str());
            // The first match wins. On an insert nothing matches and highlight stays 0, so no
            // account is preselected.
            if (!highlight && Request != InsertRecord && Str<12>(q->row.DQACCOUNT.str()) == GLSA.GLSubAccount)
                highlight = static_cast<int>(i);
        }
        window()["?List1"].selectRow(highlight);
    }

    void chooseHighlighted() {
        int row = window()["?List1"].selectedRow();
        // Rows count from 1: row 3 reads accounts_[2]. Row 0, or a row past the end, leaves the
        // sub-account unchanged.
        if (row >= 1 && row <= static_cast<int>(accounts_.size())) GLSA.GLSubAccount = accounts_[row - 1];
    }

    TextListModel& picks_;
    std::vector<std::string> accounts_;
    std::optional<AccountDropQRow> takenOut_;
};

}  // namespace

void UpdateGLSubAct() {
    // Declared before the window and the form because both refer to it, so it is destroyed after
    // them.
    TextListModel picks;
    Window w("Adding a Sub Account", {0, 0, 260, 200});
    w.setHelp("", "UpdateGLSubAct");
    w.prompt("?Prompt:List1", "Subsidiary Account Number", {});
    w.list("?List1", {}).columns({{"", 40}, {"", 160}}).rows(&picks);  // account and description, unheaded
    w.prompt("?GLSA:PERCENT:Prompt", "Percent", {});
    w.entry("?GLSA:PERCENT", {}, GLSA.PERCENT, "@n7.2~%~b");
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
    SubAccountForm form(w, picks);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLSUBACT", &UpdateGLSubAct);

}  // namespace qrv
