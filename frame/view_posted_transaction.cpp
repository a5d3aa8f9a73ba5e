/*
 * Shows the posted ledger line held in the GLT buffer in a read-only window. OvViewTransaction
 * sorts the line's amount into debit or credit, buildWindow lays out the entries over GLT's fields
 * and those two values, and PostedTransactionView runs the window. No record is read here, so the
 * caller must have the wanted line in GLT beforehand. The outcome of the run is left in
 * globalResponse().
 */
#include "frame/view_posted_transaction.h"

#include <string>

#include "data/gltrans.h"
#include "ledger/kinds.h"
#include "runtime/windows/window_manager.h"
#include "runtime/windows/window_request.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// What the window shows besides the line's own fields.
struct ShownValues {
    // One of the two receives the line's amount, the other keeps its default value.
    Dec<15, 2> debit;
    Dec<15, 2> credit;
};

void buildWindow(Window& w, ShownValues& v) {
    struct Row {
        const char* equate;
        const char* caption;
        Binding field;
        const char* picture;
    };
    const Row left[] = {
        {"?GLT:AccountNumber", "Account", GLT.AccountNumber, "@s12"},
        {"?GLT:FiscalPeriod", "Fiscal Period", GLT.FiscalPeriod, "@n3"},
        {"?GLT:FiscalPeriodLabel", "Period Label", GLT.FiscalPeriodLabel, "@s5"},
        {"?GLT:JournalID", "Journal ID", GLT.JournalID, "@s3"},
        {"?GLT:JournalNo", "Journal #", GLT.JournalNo, "@n7"},
        {"?GLT:LineNo", "Line #", GLT.LineNo, "@n5"},
        {"?GLT:TransDate", "Transaction Date", GLT.TransDate, "@d2"},
        {"?GLT:PostingDate", "Posting Date", GLT.PostingDate, "@d2"},
        {"?GLT:PostingTime", "Posting Time", GLT.PostingTime, "@t3"},
        {"?GLT:CheckNo", "Check #", GLT.CheckNo, "@s15"},
        {"?GLT:UserID", "Posted By", GLT.UserID, "@s3"},
    };
    const Row right[] = {
        {"?GLT:DetailType", "Detail Type", GLT.DetailType, "@s11"},
        {"?GLT:JobID", "Job", GLT.JobID, "@s10"},
        {"?GLT:CodeTypeGroup", "Cost Code", GLT.CodeTypeGroup, "@s14"},
        {"?GLT:EquipmentID", "Equipment", GLT.EquipmentID, "@s10"},
        {"?GLT:CostCategory", "Cost Category", GLT.CostCategory, "@s10"},
        {"?GLT:SubsidiaryQuantity", "Quantity", GLT.SubsidiaryQuantity, "@n-18.2b"},
        {"?GLT:SubsidiaryUnit", "Unit", GLT.SubsidiaryUnit, "@s10"},
        {"?Debit", "Debit Amount", v.debit, "@n-15.2b"},
        {"?Credit", "Credit Amount", v.credit, "@n-15.2b"},
        {"?GLT:ClearedStatus", "Cleared Status", GLT.ClearedStatus, "@s1"},
    };
    // Rows are 13 units apart. The eleven on the left start at 8, so the last stands at 138 and
    // ends at 148, just above the description at 154; a twelfth would run into it.
    int y = 8;
    for (const Row& r : left) {
        w.prompt(std::string(r.equate) + ":Prompt", r.caption, {8, y, 66, 10});
        w.entry(r.equate, {76, y, 70, 10}, r.field, r.picture).readOnly().skip();
        y += 13;
    }
    y = 8;
    for (const Row& r : right) {
        w.prompt(std::string(r.equate) + ":Prompt", r.caption, {160, y, 60, 10});
        w.entry(r.equate, {222, y, 80, 10}, r.field, r.picture).readOnly().skip();
        y += 13;
    }
    w.prompt("?GLT:Description:Prompt", "Description", {8, 154, 66, 10});
    w.entry("?GLT:Description", {76, 154, 226, 10}, GLT.Description, "@s60").readOnly().skip();
    w.button("?Close", "&Close", {257, 172, 45, 14}).makeDefault();
}

class PostedTransactionView : public WindowManager {
public:
    using WindowManager::WindowManager;
    int Init() override {
        // A level other than zero from the base class stops the set-up before the window is opened
        // and is handed on to the caller.
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Close"), RequestCompleted);
        FirstField = window().id("?Close");
        Open();
        return Level::GoOn;
    }
};

}  // namespace

void OvViewTransaction() {
    ShownValues v;
    // Whatever kindOf does not read as a credit lands in the debit column. The amount is taken
    // over with its sign unchanged.
    const bool credit = kindOf<DebitCredit>(GLT.CreditDebit.str()) == DebitCredit::Credit;
    (credit ? v.credit : v.debit) = GLT.Amount.value();
    Window w("View Posted Transaction", {0, 0, 310, 192});
    buildWindow(w, v);
    PostedTransactionView view(w);
    globalResponse() = view.Run();
}

// Lets the window be found by this name in the procedure registry, besides being called directly.
QRV_REGISTER_PROCEDURE("OVVIEWTRANSACTION", &OvViewTransaction);

}  // namespace qrv
