// "Missing Transactions": the statement lines without a ledger line and the adjustments of checks
// cleared at another amount. The user tags entries and either makes one adjusting entry of them in
// a batch, or removes them from the list (dealt with by hand).
#include "accounts/browse_gl_master_alias.h"
#include "bankrec/adjusting_entry.h"
#include "bankrec/bankrec_procedures.h"
#include "bankrec/reconciliation_work.h"
#include "batches/batch_procedures.h"
#include "batches/fiscal_period_pick.h"
#include "batches/pick_list.h"
#include "data/glbatch.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glrec.h"
#include "frame/procedure_frame.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kMissingInstructions[] = {
    "The transactions in this list have been recorded at the bank, but do not appear as posted transactions in your "
    "General Ledger.  In order for the bank reconciliation to be completed, you must do either of these two things "
    "for each listed transaction:",
    "1) If the listed item HAS NOT been posted to your General Ledger, create and post a GL Transaction for the listed "
    "item. The system will then automatically mark that transaction during your next reconciliation session.",
    "-- OR --",
    "2) If the listed item HAS been posted to your General Ledger, the system should have found a match and marked the "
    "item.  However, it may be that two or more transactions in your General Ledger add up to the amount of one "
    "transaction in this list or vice versa.  If this is the case, manually mark any number of posted transactions "
    "that add up to the amount of the listed item, then manually remove the item from this list."};

constexpr const char* kRefusal = "Unable to Proceed";

// Works directly on the missing list in reconciliationWork(), so the tags outlast the window. The
// outcome is reported through missingAction, 1 for an adjusting entry made and 2 for the removal
// of tagged entries, together with a completed response. The batch, offset account and period
// serve the adjusting entry alone.
class MissingWindow : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "DisplayUnreconciled";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // Close answers cancelled; createBatch and removeTagged set the completed response
        // themselves.
        AddItem(w.id("?Close"), RequestCancelled);
        w["?List"].rows(&rows_);
        w["?List"].alert(Key::Space);
        {
            // The first batch in record order is offered as the default. If there is none, batch_
            // stays 0 and createBatch asks for one.
            LocalRecord<GLBATCHRecord> first;
            first.file().setRecordOrder();
            if (first.file().tryNext() == 0) batch_ = first.rec.BATCHID;
        }
        period_ = static_cast<uint16_t>(CURRENTFISCALPERIOD.load());
        // The offset starts as the bank charge account in GLM; checkAccount, pickAccount and
        // createBatch write the user's choice back there.
        offset_ = GLM.BankChargeAccount;
        if (ProcedureFrame* frame = ProcedureFrame::of(*this))
            frame->rememberEntries(w.id("?GLM:BankChargeAccount"), "GLM:BankChargeAccount");
        describe();
        fill();
        Open();
        return Level::GoOn;
    }

    int TakeFieldEvent() override {
        Window& w = window();
        // The space bar arrives here because Init alerts it on the list. DealtWith is returned
        // without calling the base class, so the key is not handled twice.
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Space && w.field() == w.id("?List")) {
            toggle();
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        auto is = [&](const char* equate) { return field == w.id(equate); };
        if (is("?Tag") || (is("?List") && w.keyCode() == Key::MouseLeft2)) toggle();
        else if (is("?TagAll")) tagAll(true);
        else if (is("?UntagAll")) tagAll(false);
        else if (is("?LOC:BATCHID")) checkBatch();
        else if (is("?LookupBatch")) pickBatch();
        else if (is("?GLM:BankChargeAccount")) checkAccount();
        else if (is("?LookupAccount")) pickAccount();
        else if (is("?LOC:FISCALPERIOD")) checkPeriod();
        else if (is("?LookupPeriod")) pickPeriod();
        else if (is("?CreateBatch")) createBatch();
        else if (is("?RemoveTagged")) removeTagged();
        else if (is("?Print")) PrintAutoGLMissing();
        return WindowManager::TakeAccepted();
    }

    // Public because DisplayUnreconciled binds its entry fields to them. A zero or a blank means
    // that nothing is chosen yet.
    uint16_t batch_ = 0, period_ = 0;
    Str<12> offset_;

private:
    // Returned by reference: tags set on a copy would be lost to the shared work.
    MissingList& missing() { return reconciliationWork().missing; }

    // Rebuilds the rows in the order of the missing list, so row n shows entry n - 1. toggle()
    // relies on this.
    void fill() {
        const int selected = window()["?List"].selectedRow();
        rows_.clear();
        for (const MissingEntry& e : missing()) {
            std::vector<CellStyle> styles(5);
            // The numbers count from 1 in the list's icons: 2 is Checkon, 1 is Checkoff and 0
            // shows none. An entry not yet touched has no icon, while one tagged and then untagged
            // shows Checkoff, because tagShown stays set.
            styles[0].icon = e.tagged ? 2 : (e.tagShown ? 1 : 0);
            rows_.add({e.tagged ? "M" : "", e.checkNo, formatPicture(e.date, "@d1b"),
                       formatPicture(e.amount, "@n-19.2"), e.name},
                      styles);
        }
        if (selected > 0) window()["?List"].selectRow(selected);
        else if (rows_.rowCount() > 0) window()["?List"].selectRow(1);
        window().refresh();
    }

    void toggle() {
        const int row = window()["?List"].selectedRow();
        // Rows count from 1, so with nothing selected, or a row past the end, there is no entry to
        // change.
        if (row < 1 || row > static_cast<int>(missing().size())) return;
        MissingEntry& e = missing()[static_cast<size_t>(row - 1)];
        e.tagged = !e.tagged;
        e.tagShown = true;
        fill();
        // Moves the highlight on, so that pressing the space bar repeatedly works down the list.
        // At row 3 of 10 the entry at index 2 is flipped and row 4 is highlighted; at row 10 the
        // highlight stays.
        if (row < rows_.rowCount()) window()["?List"].selectRow(row + 1);
    }

    // Tags every untagged entry, or untags every tagged one.
    void tagAll(bool on) {
        for (MissingEntry& e : missing()) {
            // Entries already in the wanted state keep their tagShown too, so Untag All on an
            // untouched list brings up no Checkoff icons.
            if (e.tagged == on) continue;
            e.tagged = on;
            e.tagShown = true;
        }
        fill();
    }

    // Shows the descriptions for the current batch, offset account and period. The lookups use
    // local records, so the shared GLB and GLM1 buffers that the pick methods use are not
    // overwritten. A zero, blank or unknown value gives an empty description.
    void describe() {
        Window& w = window();
        LocalRecord<GLBATCHRecord> b;
        b.rec.BATCHID = batch_;
        w["?GLB:Description"].setText(batch_ && b.file().tryFetch("KEYBATCHID") == 0 ? clip(b.rec.Description.str())
                                                                                     : "");
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = offset_;
        w["?GLM1:DESCRIPTION"].setText(!clip(offset_.str()).empty() && m.file().tryFetch("KEYACCOUNT") == 0
                                           ? sub(clip(m.rec.Description.str()), 1, 30)
                                           : "");
        LocalRecord<GLFISCALRecord> f;
        f.rec.FiscalPeriod = period_;
        w["?GLF:Description"].setText(
            period_ && f.file().tryFetch("KEYFISCALPERIODDOWN") == 0 ? sub(clip(f.rec.Description.str()), 1, 15) : "");
        Reset();
        w.refresh();
    }

    bool batchExists() const {
        LocalRecord<GLBATCHRecord> b;
        b.rec.BATCHID = batch_;
        return b.file().tryFetch("KEYBATCHID") == 0;
    }
    // An unknown ID opens the pick list at once, while 0 is let through here and refused by
    // createBatch. The account and period checks follow the same pattern.
    void checkBatch() {
        Update();
        if (batch_ != 0 && !batchExists()) pickBatch();
        describe();
    }
    void pickBatch() {
        if (Request == ViewRecord) return;
        // GLB carries the current ID in and the chosen one back. If nothing is picked and the ID
        // is still unknown, the focus returns to the entry.
        GLB.BATCHID = batch_;
        if (pickFrom(&BrowseGLBatch)) batch_ = GLB.BATCHID;
        else if (batch_ != 0 && !batchExists()) window().select("?LOC:BATCHID");
        describe();
    }

    bool accountExists() const {
        LocalRecord<GLMASTERRecord> m;
        m.rec.AccountNumber = offset_;
        return m.file().tryFetch("KEYACCOUNT") == 0;
    }
    void checkAccount() {
        Update();
        if (!clip(offset_.str()).empty() && !accountExists()) pickAccount();
        GLM.BankChargeAccount = offset_;
        describe();
    }
    void pickAccount() {
        if (Request == ViewRecord) return;
        // The choice travels through GLM1, which leaves GLM to the account whose BankChargeAccount
        // is set below.
        GLM1.AccountNumber = offset_;
        if (pickFrom(&BrowseGLMasterAlias)) offset_ = GLM1.AccountNumber;
        else if (!clip(offset_.str()).empty() && !accountExists()) window().select("?GLM:BankChargeAccount");
        GLM.BankChargeAccount = offset_;
        describe();
    }

    bool periodExists() const {
        LocalRecord<GLFISCALRecord> f;
        f.rec.FiscalPeriod = period_;
        return f.file().tryFetch("KEYFISCALPERIODDOWN") == 0;
    }
    void checkPeriod() {
        Update();
        if (period_ != 0 && !periodExists()) pickPeriod();
        describe();
    }
    void pickPeriod() {
        if (Request == ViewRecord) return;
        // An empty result means that nothing was picked: period_ is kept, and the entry gets the
        // focus if that period is unknown.
        if (std::optional<uint16_t> p = pickFiscalPeriod(period_)) period_ = *p;
        else if (period_ != 0 && !periodExists()) window().select("?LOC:FISCALPERIOD");
        describe();
    }

    // Checks the tags, the batch, the account and the period in turn. The first one lacking stops
    // the method with a message, and for the last three the focus goes to the field to fill in.
    void createBatch() {
        Update();
        if (!anyTagged(missing())) return refuse("No bank transactions have been tagged.", nullptr);
        if (batch_ == 0) return refuse("Please select a transaction batch.", "?LOC:BATCHID");
        if (clip(offset_.str()).empty()) return refuse("Please select an offset account.", "?GLM:BankChargeAccount");
        if (period_ == 0) return refuse("Please select a Fiscal Period.", "?LOC:FISCALPERIOD");
        GLM.BankChargeAccount = offset_;
        // The account being reconciled comes from GLR and the offset from the entry field. The
        // whole missing list is passed, untagged entries included.
        const std::optional<uint16_t> entry =
            createAdjustingEntry({clip(GLR.AccountNumber.str()), clip(offset_.str()), batch_, period_}, missing());
        // Without an entry the window stays open with its tags, and missingAction is left as it
        // was.
        if (!entry) return;
        reconciliationWork().missingAction = 1;
        SetResponse(RequestCompleted);
    }

    void refuse(const char* text, const char* focus) {
        message(text, kRefusal, Icon::Information);
        if (focus) window().select(focus);
    }

    void removeTagged() {
        if (!anyTagged(missing())) {
            message("No items were tagged.", "Tag posted items", Icon::Exclamation);
            return;
        }
        // Nothing is erased from the list here; the tags stay on the entries and action 2 records
        // what the user asked for.
        reconciliationWork().missingAction = 2;
        SetResponse(RequestCompleted);
    }

    TextListModel rows_;
};

}  // namespace

void DisplayUnreconciled() {
    Window w("Missing Transactions", {0, 0, 380, 270});
    w.setResizable({.minWidth = 380, .minHeight = 270});
    // Constructed before the controls, because the entry fields below bind to its members. Init,
    // which looks the controls up by name, runs later.
    MissingWindow manager(w);
    std::string instructions;
    for (const char* paragraph : kMissingInstructions)
        instructions += std::string(instructions.empty() ? "" : "\n\n") + paragraph;
    w.text("?Instructions", {0, 0, 0, 70}, instructions).readOnly().skip();
    ListColumn tag("", 12);
    // Shows the icon alone, without the "M" that fill() puts in the cell of a tagged entry.
    tag.iconOnly = true;
    w.list("?List", {0, 0, 0, 100})
        .columns({tag,
                  {"Check #", 40, "@s15"},
                  {"Date", 40, "@d1b"},
                  {"Amount", 60, "@n-19.2"},
                  {"Description", 150, "@s50"}})
        .icons({"~Checkoff.ico", "~Checkon.ico"});
    w.button("?Tag", "&Tag/Untag", {});
    w.button("?TagAll", "Tag &All", {});
    w.button("?UntagAll", "&Untag All", {});
    w.prompt("?LOC:BATCHID:Prompt", "Batch ID:", {});
    w.entry("?LOC:BATCHID", {}, manager.batch_, "@n_4b");
    w.button("?LookupBatch", "...", {});
    w.string("?GLB:Description", "", {});
    w.prompt("?GLM:BankChargeAccount:Prompt", "Offset Account:", {});
    w.entry("?GLM:BankChargeAccount", {}, manager.offset_);
    w.button("?LookupAccount", "...", {});
    w.string("?GLM1:DESCRIPTION", "", {});
    w.prompt("?LOC:FISCALPERIOD:Prompt", "Fiscal Period:", {});
    w.entry("?LOC:FISCALPERIOD", {}, manager.period_, "@n_4b");
    w.button("?LookupPeriod", "...", {});
    w.string("?GLF:Description", "", {});
    w.button("?CreateBatch", "Create &Batch from Tagged", {});
    w.button("?RemoveTagged", "&Remove Tagged", {});
    w.button("?Print", "&Print", {});
    w.button("?Close", "&Close", {});
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("DISPLAYUNRECONCILED", &DisplayUnreconciled);

}  // namespace qrv
