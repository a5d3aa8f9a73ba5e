// The form of one department of the departmental designer. A new (or changed) department may be made
// as a copy of another: its accounts, their balance rows and its statement line items are copied in
// the same unit of work that stores the department.
#include <optional>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "ledger/account_number.h"
#include "runtime/windows/form.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "statement_design/department_duplication.h"
#include "statement_design/department_id.h"
#include "statement_design/design_state.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

// Edits one department record and, on request, copies another department's design into it during
// the save. The controls are bound to the shared GLD record and to a DuplicationFields object, so
// the form reads the user's input from these two places. Init prepares the account number layout
// and the list of sources before the window opens. TakeAccepted then reacts to single controls,
// TakeCompleted turns back incomplete input, and SaveRecord hands the settings over as one
// duplication order.
constexpr std::string_view kDepartmentFormHelpTopic =
    "html/GL_Design_Financial_Statements.htm#gl_design_financial_departments";
constexpr int kRightOfStart = 140;

// What the window asks about copying, kept apart from GLD because it describes the copying and not
// the department. Both kinds of copy start ticked, but they count only once duplicate is set.
struct DuplicationFields {
    uint8_t duplicate = 0;
    Str<5> source;
    uint8_t createAccounts = 1;
    Str<10> accountPrefix, accountSuffix;
    uint8_t createLineItems = 1;
    Str<10> itemPrefix, itemSuffix;
};

// The name prefix and suffix of the copied accounts and line items stand on either side of their prompt.
void buildWindow(Window& w, DuplicationFields& f) {
    const Control& general = w.group("?General", "General", {4, 2, 185, 38});
    w.prompt("?GLD:DepartmentID:Prompt", "Department ID", {10, 13, 60, 10}).in(general);
    w.entry("?GLD:DepartmentID", {72, 12, 30, 12}, GLD.DepartmentID, "@s5").in(general);
    w.prompt("?GLD:Description:Prompt", "Description", {10, 26, 60, 10}).in(general);
    w.entry("?GLD:Description", {72, 25, 111, 12}, GLD.Description, "@s40").in(general);
    w.check("?DupeExisting", "Duplicate Existing Department", {8, 44, 150, 10}, f.duplicate);
    const Control& settings = w.group("?DuplicationSettings", "Duplication Settings", {4, 56, 185, 108});
    w.dropList("?DepartmentToDuplicate", {10, 67, 173, 12}, f.source).in(settings);
    w.check("?CreateAccount", "Create GL Accounts", {10, 83, 120, 10}, f.createAccounts).in(settings);
    w.entry("?AccountPrefix", {10, 96, 44, 12}, f.accountPrefix, "@s10").in(settings);
    w.prompt("?AccountName:Prompt", "Account Name", {58, 97, 78, 10}).in(settings);
    w.entry("?AccountSuffix", {139, 96, 44, 12}, f.accountSuffix, "@s10").in(settings);
    w.check("?CreateFinancial", "Design Financial Statement", {10, 116, 120, 10}, f.createLineItems).in(settings);
    w.entry("?LineItemPrefix", {10, 129, 44, 12}, f.itemPrefix, "@s10").in(settings);
    w.prompt("?LineItemDescription:Prompt", "Line Item Description", {58, 130, 78, 10}).in(settings);
    w.entry("?LineItemSuffix", {139, 129, 44, 12}, f.itemSuffix, "@s10").in(settings);
    w.button("?OK", "OK", {43, 169, 45, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {92, 169, 45, 14});
    w.button("?Help", "Help", {141, 169, 45, 14});
}

class DepartmentForm : public Form {
public:
    DepartmentForm(Window& w, DuplicationFields& fields) : Form(w, access(GLD)), f_(fields) {}

    // A nonzero level from the base setup is passed on at once. When PrimeUpdate does not answer
    // GoOn, the form ends with DealtWith before its window is opened.
    int Init() override {
        ProcedureName = "UpdateGLDep";
        if (int level = Form::Init()) return level;
        Window& w = window();
        Rect at = w.at();  // right of where windows start, beside the designer's departments
        at.x += kRightOfStart;
        w.moveTo(at);
        OkControl = w.id("?OK");
        FirstField = w.id("?GLD:DepartmentID");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), std::string(kDepartmentFormHelpTopic));
        HistoryKey = Key::CtrlQuote;
        AddHistoryFile(GLD, saved());
        AddHistoryField(w.id("?GLD:DepartmentID"), 2);
        AddHistoryField(w.id("?GLD:Description"), 3);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useEditMenu();
            frame->useLetterCase(w.id("?GLD:Description"), "GLD:Description");
            // Each entry is remembered under its equate without the question mark: equate + 1
            // makes "AccountPrefix" of "?AccountPrefix".
            for (const char* equate : {"?GLD:DepartmentID", "?GLD:Description", "?AccountPrefix", "?AccountSuffix",
                                       "?LineItemPrefix", "?LineItemSuffix"})
                frame->rememberEntries(w.id(equate), equate + 1);
        }
        SetAlerts();
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // With no stored layout a default one is used, so the checks of the ID can use layout_
        // without a test of their own.
        layout_ = storedAccountNumberLayout().value_or(AccountNumberLayout{});
        offerSources();
        w["?DuplicationSettings"].disable();
        w.setTitle(Request == InsertRecord   ? "Adding a Department"
                   : Request == ChangeRecord ? "Changing a Department"
                                             : "View Record");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?GLD:DepartmentID") && !AcceptAll) return acceptDepartmentId();
        if (field == w.id("?DupeExisting")) duplicationChosen();
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        return Form::TakeAccepted();
    }

    // The checks stop at the first field that fails and put the cursor there. A viewed record
    // skips them, as nothing in it was entered.
    int TakeCompleted() override {
        if (Request == ViewRecord) return Form::TakeCompleted();
        Window& w = window();
        w.updateAll();
        const std::string id = clip(GLD.DepartmentID.str());
        // The ID must fill the department segment exactly: with a segment of 2, "01" passes and
        // "1" does not. The consolidated ID passes whatever the length is.
        if (id != kConsolidatedDepartment && id.size() != segmentLength()) return stayOn("?GLD:DepartmentID");
        if (clip(GLD.Description.str()).empty()) return stayOn("?GLD:Description");
        if (f_.duplicate && clip(f_.source.str()).empty()) return stayOn("?DepartmentToDuplicate");
        return Form::TakeCompleted();
    }

protected:
    // The copies and the department are stored as one unit of work.
    int SaveRecord() override {
        if (!f_.duplicate) return Form::SaveRecord();
        const DepartmentDuplication d = duplication();
        DuplicationOutcome outcome;
        // Set inside the unit of work and read after it, so that a refusal by the form's own save
        // reaches the caller as its own level and not as the general Notify.
        int level = Level::Benign;
        const Result saved =
            UnitOfWork({&GLDEPRecord::descriptor(), &GLMASTERRecord::descriptor(), &GLGROUPRecord::descriptor(),
                        &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor()},
                       Request == InsertRecord ? "Insert" : "Change")
                .run([&] {
                    window().setBusy(true);
                    const Result copied = duplicateDepartment(d, layout_, outcome);
                    // Switched off before the result is examined, so that a failed copy does not
                    // leave the window busy.
                    window().setBusy(false);
                    if (copied.failed()) return copied;
                    // The department itself is saved only after the copying has succeeded.
                    if ((level = Form::SaveRecord()) != Level::Benign) return Result::told();
                    return Result{};
                });
        if (level != Level::Benign) return level;
        if (saved.failed()) return Level::Notify;
        // The messages wait until the unit of work has ended, so that none stands open during it.
        // Refused inserts did not fail the copy as a whole and are reported one by one.
        for (Result& refused : outcome.refusedInserts) refused.report();
        if (outcome.lineItemsExisted)
            message("Line items for Department " + clip(d.target) +
                        " already exist in this|financial statement.  No new "
                        "line items will be added.",
                    "Unable to Duplicate Line Items", Icon::Information);
        message(duplicationCompleteText(d, outcome.newAccounts), "Process Complete");
        return Level::Benign;
    }

private:
    // One copy for each thread, which outlives the form, so the history key can still reach it
    // when the form is opened again.
    static GLDEPRecord& saved() {
        thread_local GLDEPRecord copy;
        return copy;
    }
    // Gives 0 when the layout has no department segment. The check of a typed ID and the final
    // check both use it and so agree on the length.
    size_t segmentLength() const {
        const std::optional<SegmentRange> department = departmentSegmentRange(layout_);
        return department ? department->length : 0;
    }

    int stayOn(const char* equate) {
        window().select(equate);
        return Level::DealtWith;
    }

    // Texts and IDs are built in step, so that a chosen entry leads to its ID and not to the text
    // shown. The lock is held throughout because get(i) moves the queue's current row; rows count
    // from 1.
    void offerSources() {
        std::vector<std::string> texts, ids;
        auto q = DepartmentQ.lock();
        for (size_t i = 1; i <= q->records(); ++i) {
            q->get(i);
            // The padding lines up the descriptions: "01" is filled to five characters, and two
            // more blanks follow before the description.
            texts.push_back(padTo(clip(q->row.EDQDEPARTMENT.str()), 5) + "  " + clip(q->row.EDQDESCRIPTION.str()));
            ids.push_back(clip(q->row.EDQDEPARTMENT.str()));
        }
        window()["?DepartmentToDuplicate"].items(std::move(texts), std::move(ids));
    }

    // The consolidated ID is recognised in any letter case and written in its fixed form, so it
    // skips keptDepartmentId and its length. Another ID that is not kept is cleared, and the
    // cursor stays on the field.
    int acceptDepartmentId() {
        Window& w = window();
        if (sameTextNoCase(clip(GLD.DepartmentID.str()), kConsolidatedDepartment)) {
            GLD.DepartmentID = kConsolidatedDepartment;
            if (clip(GLD.Description.str()).empty()) GLD.Description = kConsolidatedDescription;
            Reset();
            return Form::TakeAccepted();
        }
        const std::optional<std::string> kept = keptDepartmentId(GLD.DepartmentID.str(), segmentLength());
        GLD.DepartmentID = kept.value_or("");
        Reset();
        if (!kept) {
            w.select("?GLD:DepartmentID");
            return Level::DealtWith;
        }
        return Form::TakeAccepted();
    }

    // Suggests the new department's ID as the prefix of the copied names, "<01>" for department
    // "01". Unticking the box empties the prefixes and closes the settings again.
    void duplicationChosen() {
        Window& w = window();
        const std::string prefix = f_.duplicate ? "<" + clip(GLD.DepartmentID.str()) + ">" : std::string();
        w["?DuplicationSettings"].disable(!f_.duplicate);
        // With AcceptAll set the user has not just ticked the box, so prefixes changed since then
        // must not fall back to the suggestion.
        if (!AcceptAll) {
            f_.accountPrefix = prefix;
            f_.itemPrefix = prefix;
            f_.accountSuffix = "";
        }
        f_.itemSuffix = "";
        Reset();
    }

    DepartmentDuplication duplication() const {
        DepartmentDuplication d;
        d.source = clip(f_.source.str());
        d.target = clip(GLD.DepartmentID.str());
        d.createAccounts = f_.createAccounts != 0;
        d.accountPrefix = f_.accountPrefix.str();
        d.accountSuffix = f_.accountSuffix.str();
        d.createLineItems = f_.createLineItems != 0;
        d.itemPrefix = f_.itemPrefix.str();
        d.itemSuffix = f_.itemSuffix.str();
        // The order is marked for one format only when MULTIPLESTATEMENTS is 1; the current format
        // is filled in either way.
        d.onlyFormat = MULTIPLESTATEMENTS.load() == 1;
        d.format = CurrentFormat.load();
        return d;
    }

    DuplicationFields& f_;
    AccountNumberLayout layout_;
};

}  // namespace

// The fields are declared first because the window and the form refer to them and are destroyed
// before them.
void UpdateGLDep() {
    DuplicationFields fields;
    Window w("Update the GLDep File", {0, 0, 193, 187});
    buildWindow(w, fields);
    DepartmentForm form(w, fields);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLDEP", &UpdateGLDep);

}  // namespace qrv
