// "Management Discretion": one discretionary item of a projection — its type, description, month
// (one of the projection's own months), amount and line item, and for an asset purchase or new
// long-term debt the figures of its depreciation or interest and the line item they are reported on.
#include "data/glprojection.h"
#include "ledger/statement_format.h"
#include "projections/projection_item_procedures.h"
#include "projections/missing_information.h"
#include "projections/projection_form_frame.h"
#include "projections/projection_line_items.h"
#include "projections/projection_plan.h"
#include "projections/projection_rows.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/records/limits.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// The controls are tied to fields of the shared GLPD buffer, so what is typed reaches the record
// through Update(). Init finds the controls by the names given here, so a name changed here must
// change there too.
void buildDiscWindow(Window& w) {
    const Control& g = w.group("?ItemGroup", "Discretionary Item", {4, 4, 292, 80});
    w.prompt("?GLPD:TYPE:Prompt", "Type", {8, 14, 60, 10}).in(g);
    w.dropList("?GLPD:TYPE", {70, 14, 140, 10}, GLPD.TYPE).in(g).items(discretionaryTypeTexts());
    w.prompt("?GLPD:Description:Prompt", "Description", {8, 28, 60, 10}).in(g);
    w.entry("?GLPD:Description", {70, 28, 140, 10}, GLPD.Description, "@s30").in(g);
    w.prompt("?GLPD:MONTHDESC:Prompt", "Month", {8, 42, 60, 10}).in(g);
    // Tied to the month's text, not its number; the choices come from fillMonths and the number
    // GLPD.Month is worked out by monthChosen.
    w.dropList("?GLPD:MONTHDESC", {70, 42, 70, 10}, GLPD.MONTHDESC).in(g);
    w.prompt("?GLPD:AMOUNT:Prompt", "Amount", {8, 56, 60, 10}).in(g);
    w.entry("?GLPD:AMOUNT", {70, 56, 80, 10}, GLPD.AMOUNT, "@n-15.2b").in(g);
    w.prompt("?LineItem:Prompt", "Financial Statement Line Item", {8, 88, 140, 10});
    // This list has no field of its own: TakeNewSelection writes the highlighted line item to
    // GLPD.GroupID.
    w.list("?LineItemList", {8, 100, 140, 90}).columns({{"", 132}});
    // Takes the same rectangle as "?AssetGroup"; showByType keeps at least one of the two hidden.
    const Control& debt = w.group("?DebtGroup", "Debt Repayment", {156, 88, 140, 36});
    w.prompt("?GLPD:RATE:Prompt", "Interest Rate", {160, 98, 60, 10}).in(debt);
    w.entry("?GLPD:RATE", {222, 98, 50, 10}, GLPD.RATE, "@n-8.3~%~").in(debt);
    w.prompt("?GLPD:TERM:Prompt", "Term (in months)", {160, 110, 60, 10}).in(debt);
    w.entry("?GLPD:TERM", {222, 110, 30, 10}, GLPD.TERM, "@n6b").in(debt);
    const Control& asset = w.group("?AssetGroup", "Fixed Asset Depreciation", {156, 88, 140, 36});
    w.prompt("?GLPD:USEFULLIFE:Prompt", "Useful Life (in years)", {160, 98, 70, 10}).in(asset);
    w.entry("?GLPD:USEFULLIFE", {232, 98, 30, 10}, GLPD.USEFULLIFE, "@n3b").in(asset);
    w.prompt("?GLPD:SALVAGEVALUE:Prompt", "Salvage Value", {160, 110, 70, 10}).in(asset);
    w.entry("?GLPD:SALVAGEVALUE", {232, 110, 60, 10}, GLPD.SALVAGEVALUE, "@n-19.2b").in(asset);
    // Left blank because showByType writes the heading, which depends on the item's type.
    w.prompt("?ExpenseItem:Prompt", "", {156, 128, 140, 10});
    w.prompt("?ExpenseItem:Prompt2", "Line Item", {156, 138, 140, 10});
    w.list("?ExpenseItemList", {156, 150, 140, 40}).columns({{"", 132}});
    w.button("?OK", "&OK", {8, 196, 45, 14}).makeDefault();
    w.button("?Cancel", "&Cancel", {58, 196, 45, 14});
    w.button("?Help", "&Help", {108, 196, 45, 14});
}

// Init loads the lists around the record in GLPD, the two event methods copy each choice back into
// GLPD, and passesChecks decides at OK whether the base form may go on. The format, rows and
// months read in Init serve the later steps, so they must be filled before any event is handled.
class DiscretionaryItemForm : public Form {
public:
    explicit DiscretionaryItemForm(Window& w) : Form(w, access(GLPD)) {}

    // A new row belongs to the projection in the GLL buffer.
    void PrimeFields() override { GLPD.LIMITID = GLL.LimitID; }

    // The order matters: PrimeUpdate comes before the format and months are read, because both are
    // looked up by GLPD.LIMITID, and the lists are filled before the window opens.
    int Init() override {
        ProcedureName = "UpdateGLPDisc";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), "html/GL_Projections.htm#IOCManagementDiscretion");
        useProjectionFormFrame(*this, OkControl,
                               {.letterCaseField = "?GLPD:Description",
                                .letterCaseName = "GLPD:Description",
                                .remembered = {"?GLPD:Description"}});
        // Any other level ends the set-up here, before a list is filled or the window opened.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        switch (Request) {
            case InsertRecord: w.setTitle("Record will be Added"); break;
            case ChangeRecord: w.setTitle("Record will be Changed"); break;
            default: w.setTitle("View Record"); break;
        }
        // The format number comes from the GLL buffer when that holds this item's projection, and
        // from the projection's header on file otherwise. With GLPD.LIMITID 9 and GLL.LimitID 7,
        // header 9 is fetched.
        format_ = StatementFormat::read(GLL.LimitID == GLPD.LIMITID ? GLL.TYPEINCOME : formatOfProjection());
        // Both line item lists are shown from these rows, and a highlighted line is turned back
        // into an item number through them.
        rows_ = FillLineItemLists(format_);
        fillMonths();
        // The cast reads the stored number as unsigned, so a field holding -25536 is looked up as
        // item 40000.
        showLineItems(w["?LineItemList"], items_, rows_, static_cast<uint16_t>(GLPD.GroupID));
        showLineItems(w["?ExpenseItemList"], expenseItems_, rows_, static_cast<uint16_t>(GLPD.ExpenseGroupID));
        // Called before Open so that the window first appears with the right group for the
        // record's type.
        showByType();
        Open();
        w.select("?GLPD:TYPE");
        return Level::GoOn;
    }

    // Handles a moved selection at once, without waiting for the control to be accepted. The base
    // form still gets the event afterwards.
    int TakeNewSelection() override {
        Window& w = window();
        if (w.field() == w.id("?GLPD:TYPE")) {
            // showByType reads GLPD.TYPE, so the new choice must be moved into the buffer first.
            Update();
            showByType();
        } else if (w.field() == w.id("?LineItemList")) {
            GLPD.GroupID = static_cast<int16_t>(highlightedLineItem(w["?LineItemList"], rows_));
        } else if (w.field() == w.id("?ExpenseItemList")) {
            GLPD.ExpenseGroupID = static_cast<int16_t>(highlightedLineItem(w["?ExpenseItemList"], rows_));
        } else if (w.field() == w.id("?GLPD:MONTHDESC")) {
            monthChosen();
        }
        return Form::TakeNewSelection();
    }

    // Help is turned into the F1 key. OK runs the checks unless the record is only viewed, and a
    // failed check returns before Form::TakeAccepted, so the base form does not act on that OK.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?GLPD:MONTHDESC")) monthChosen();
        else if (field == w.id("?GLPD:TYPE")) showByType();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        else if (field == OkControl && Request != ViewRecord && !passesChecks()) return Level::DealtWith;
        return Form::TakeAccepted();
    }

private:
    // Fetches the header into a record of its own by the projection's identifier. The answer is 0
    // when there is no such header.
    static int formatOfProjection() {
        LocalRecord<GLLIMITSRecord> header;
        header.rec.LimitID = GLPD.LIMITID;
        return header.file().tryFetch("KEYLIMITID") == 0 ? header.rec.TYPEINCOME : 0;
    }

    // The projection's own months (never another projection's).
    void fillMonths() {
        // Kept for the life of the form, because monthChosen searches these rows for the month
        // number behind the chosen text.
        months_ = projectionRowsOf<GLPMONTHRecord>(GLPD.LIMITID);
        std::vector<std::string> texts;
        for (const GLPMONTHRecord& m : months_) texts.push_back(clip(m.DESCRIPTION.str()));
        window()["?GLPD:MONTHDESC"].items(texts);
        Reset();
    }

    // Finds the month number by comparing descriptions, both passed through clip as they were when
    // the list was filled. The loop runs to the end, so of two months with one description the
    // later row counts; with no match GLPD.Month stays as it was.
    void monthChosen() {
        Update();
        for (const GLPMONTHRecord& m : months_)
            if (clip(m.DESCRIPTION.str()) == clip(GLPD.MONTHDESC.str())) GLPD.Month = static_cast<uint8_t>(m.Month);
    }

    // Shows the figures that belong to the type. A type without a recognised kind gives an empty
    // optional, which equals neither kind, so both groups and the expense list are hidden.
    void showByType() {
        Window& w = window();
        const std::optional<DiscretionaryKind> kind = discretionaryKindOf(GLPD.TYPE.str());
        const bool asset = kind == DiscretionaryKind::FixedAssetPurchase;
        const bool debt = kind == DiscretionaryKind::NewLongTermDebt;
        w["?AssetGroup"].hide(!asset);
        w["?DebtGroup"].hide(!debt);
        for (const char* c : {"?ExpenseItem:Prompt", "?ExpenseItem:Prompt2", "?ExpenseItemList"})
            w[c].hide(!asset && !debt);
        // Every type but an asset purchase gets the interest wording, which shows only for debt
        // because the prompt is hidden for the rest.
        w["?ExpenseItem:Prompt"].setText(asset ? "Depreciation Expense" : "Interest Expense");
    }

    // Judged against the format read in Init, the same one the lists were filled from.
    bool validItem(int16_t item) const { return carriesAmounts(format_, item); }
    bool refuse(const char* text, const char* focus) { return missingInformation(window(), text, focus); }

    // The first failed check ends the run, so the user meets one message at a time. Missing
    // entries are asked for before the chosen line item is tested for validity.
    bool passesChecks() {
        Update();
        const std::optional<DiscretionaryKind> kind = discretionaryKindOf(GLPD.TYPE.str());
        // An asset purchase counts here only with a useful life. With USEFULLIFE 0 no depreciation
        // line item is asked for; with 5 one must be chosen and be valid.
        const bool asset = kind == DiscretionaryKind::FixedAssetPurchase && GLPD.USEFULLIFE != 0;
        const bool debt = kind == DiscretionaryKind::NewLongTermDebt;
        if (clip(GLPD.TYPE.str()).empty()) return refuse("Please select a Discretionary Item Type.", "?GLPD:TYPE");
        if (clip(GLPD.Description.str()).empty())
            return refuse("Please supply a description for this Discretionary Item.", "?GLPD:Description");
        // Both are needed: the text is what the list shows, while Month is set only when
        // monthChosen finds a row for it.
        if (clip(GLPD.MONTHDESC.str()).empty() || GLPD.Month == 0)
            return refuse("Please select the month during which this Discretionary Item will occur.",
                          "?GLPD:MONTHDESC");
        if (Decimal(GLPD.AMOUNT).isZero())
            return refuse("Please indicate the amount of this Discretionary Item.", "?GLPD:AMOUNT");
        if (GLPD.GroupID == 0)
            return refuse(
                "Please indicate which Financial Statement Line Item is used for reporting this Discretionary Item.",
                "?LineItemList");
        if (asset && GLPD.ExpenseGroupID == 0)
            return refuse(
                "Please indicate which Financial Statement Line Item is used for reporting the depreciation expense "
                "for this Fixed Asset Purchase.",
                "?ExpenseItemList");
        if (asset && !validItem(GLPD.ExpenseGroupID))
            return refuse(
                "Please select a Valid Financial Statement Line Item to be used for reporting the depreciation "
                "expense for this Fixed Asset Purchase.",
                "?ExpenseItemList");
        // Rate and term are checked together for new debt: 6.5 percent with term 0 is refused,
        // rate 0 with term 36 brings up the question below, and 0 with 0 passes without an
        // interest line item.
        const bool rate = !Decimal(GLPD.RATE).isZero();
        if (debt && rate && GLPD.TERM == 0)
            return refuse("Please indicate a Term (in months) for repayment of this New Long Term Debt.", "?GLPD:TERM");
        // Button 1 keeps the zero rate and lets the checks go on; any other answer puts the user
        // on the rate and stops the save.
        if (debt && GLPD.TERM != 0 && !rate &&
            message(
                "You have not supplied an interest rate for repayment of this New Long Term Debt. If the interest rate "
                "will be different than zero, please enter the appropriate interest rate.",
                "Keep Zero Interest Rate?", Icon::Question, "&Keep Zero|&Change") != 1) {
            window().select("?GLPD:RATE");
            return false;
        }
        // A term alone is enough to require the interest line item, even when the user has just
        // kept a zero rate.
        if (debt && GLPD.TERM != 0 && GLPD.ExpenseGroupID == 0)
            return refuse(
                "Please indicate which Financial Statement Line Item is to be used for reporting the interest expense "
                "for repayment of this New Long Term Debt.",
                "?ExpenseItemList");
        if (debt && GLPD.TERM != 0 && !validItem(GLPD.ExpenseGroupID))
            return refuse(
                "Please select a Valid Financial Statement Line Item to be used for reporting the interest expense "
                "for repayment of this New Long Term Debt.",
                "?ExpenseItemList");
        // Applies to every type and comes last, after the expense line item has been settled.
        if (!validItem(GLPD.GroupID))
            return refuse(
                "Please select a Valid Financial Statement Line Item to be used for reporting this Discretionary Item.",
                "?LineItemList");
        return true;
    }

    // Read once in Init; validItem depends on it.
    StatementFormat format_;
    std::vector<ProjectionGroupRow> rows_;
    std::vector<GLPMONTHRecord> months_;
    // One model for each list, as the two can stand on different line items over the same rows.
    TextListModel items_, expenseItems_;
};

}  // namespace

// The controls must exist before the form runs, since Init looks them up by name. The window is
// declared ahead of the form that refers to it, so it is destroyed after it.
void UpdateGLPDisc() {
    Window w("Management Discretion", {0, 0, 300, 214});
    buildDiscWindow(w);
    DiscretionaryItemForm form(w);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLPDISC", &UpdateGLPDisc);

}  // namespace qrv
