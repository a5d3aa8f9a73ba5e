// "Prior Reconciliations": the finished reconciliations of one account, newest first.
#include <memory>

#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_figure_picture.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "runtime/windows/browse.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Lists the account that is in GLM, so the caller loads that record first. A change request from
// the list goes through Run(int, int) to UpdatePrior.
class PriorList : public WindowManager {
public:
    PriorList(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowsePrior";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // When the window was opened to select a record, closing it without a choice counts as
        // cancelled; otherwise it is a normal end.
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        w["?Account"].setText(GLM.AccountNumber.str());
        w["?Description"].setText(GLM.Description.str().substr(0, 30));
        // Copied out of the shared GLM record, so the account used for the range does not follow
        // later changes there.
        account_ = GLM.AccountNumber;
        list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, GLR);
        list_->addField(GLR.STATEMENTENDDATE, "@d1b");
        list_->addField(GLR.CompletionDate, "@d1b");
        // The fields are added in the order of the columns in BrowsePrior. The two must be changed
        // together, or figures appear under the wrong headings.
        for (auto* f : {&GLR.STATEMENTBEGINNINGBALANCE, &GLR.STATEMENTTOTALCHECKS, &GLR.STATEMENTTOTALDEPOSITS,
                        &GLR.STATEMENTTOTALOTHER, &GLR.STATEMENTENDINGBALANCE})
            list_->addField(*f, kReconciliationFigurePicture);
        list_->addSortOrder("KEYACCOUNTNUMBER");
        // Within the account the highest RecordID comes first, which puts the newest
        // reconciliation on top.
        list_->appendOrder("-GLR:RecordID");
        list_->addRange(account_);
        // A completion date of 0 marks a reconciliation still in progress, the same test by which
        // reconcile() picks the one to resume.
        list_->setFilter("(GLR:CompletionDate NOT= 0)");
        // Opened for viewing, View Details stays and opens nothing (the list's change answers cancelled).
        list_->setButtons({.change = w.id("?ViewDetails")});
        list_->Init();
        Open();
        return Level::GoOn;
    }

    using WindowManager::Run;
    // Passes the request to UpdatePrior and brings its answer back, both through the session
    // globals. The using declaration above keeps the other Run overloads visible; without it this
    // override would hide them and the call manager.Run() in BrowsePrior would not compile.
    int Run(int, int request) override {
        globalRequest() = request;
        UpdatePrior();
        return globalResponse();
    }

private:
    View& view_;
    Str<12> account_;
    std::unique_ptr<Browse> list_;
};

}  // namespace

void BrowsePrior() {
    View view(GLR);
    Window w("Prior Reconciliations", {0, 0, 380, 200});
    w.setHelp(HELPNAME.get().str(), "BrowsePrior");
    w.prompt("?Account:Prompt", "Account:", {8, 6, 30, 10});
    w.string("?Account", "", {40, 6, 60, 10});
    w.string("?Description", "", {104, 6, 150, 10});
    ListColumn statementEnd("Statement End", 45, "@d1b"), completion("Reconciliation", 45, "@d1b");
    statementEnd.group = completion.group = "Dates";
    w.list("?Browse:1", {8, 20, 364, 150})
        .columns({statementEnd,
                  completion,
                  {"Beginning Balance", 55, kReconciliationFigurePicture},
                  {"Checks", 50, kReconciliationFigurePicture},
                  {"Deposits", 50, kReconciliationFigurePicture},
                  {"Other", 46, kReconciliationFigurePicture},
                  {"Ending Balance", 55, kReconciliationFigurePicture}});
    w.button("?ViewDetails", "&View Details", {272, 176, 50, 14}).tip("Change the Record");
    w.button("?Close", "&Close", {326, 176, 45, 14}).tip("Close Window");
    PriorList manager(w, view);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEPRIOR", &BrowsePrior);

}  // namespace qrv
