// The form of one cash-flow sub-category. A new sub-category, or one moved to another activity,
// takes the first free sort id of its activity when it is saved.
#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/form.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "statement_design/cash_flow_categories.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr std::string_view kHelpTopic = "html/GL_Design_Financial_Statements.htm#CashFlow";
constexpr int kDescriptionField = 5;

void buildWindow(Window& w, Str<20>& type) {
    w.prompt("?PROMPT1", "Category", {});
    w.dropList("?LOC:TYPE", {}, type)
        .items({std::string(activityText(CashFlowActivity::Operating)),
                std::string(activityText(CashFlowActivity::Investing)),
                std::string(activityText(CashFlowActivity::Financing))});
    w.prompt("?GLCF:DESCRIPTION:Prompt", "Sub-Category", {});
    w.entry("?GLCF:DESCRIPTION", {}, GLCF.Description, "@s50");
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?CANCEL", "&Cancel", {});
    w.button("?HELP", "&Help", {});
}

// The activity is edited as text in `type_`, outside the record. Init fills it from the letter in
// GLCF.CATEGORY, and SaveRecord turns it back into a letter, so a choice in the list changes
// nothing in the record until the save.
class CategoryForm : public Form {
public:
    CategoryForm(Window& w, Str<20>& type) : Form(w, access(GLCF)), type_(type) {}

    int Init() override {
        ProcedureName = "UpdateGLCFlow";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?LOC:TYPE");
        AddItem(w.id("?CANCEL"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), std::string(kHelpTopic));
        HistoryKey = Key::CtrlH;
        AddHistoryFile(GLCF, saved());
        AddHistoryField(w.id("?GLCF:DESCRIPTION"), kDescriptionField);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useEditMenu();
            frame->rememberEntries(w.id("?GLCF:DESCRIPTION"), "GLCF:DESCRIPTION");
        }
        SetAlerts();
        // The list text is derived from the record, so this must come first. When it doesn't
        // succeed, the window is never opened.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // A letter that matches no activity is shown as Operating.
        type_ = std::string(
            activityText(kindOf<CashFlowActivity>(GLCF.CATEGORY.str()).value_or(CashFlowActivity::Operating)));
        if (Request == ViewRecord) w["?LOC:TYPE"].disable();
        w.setTitle(Request == InsertRecord   ? "Adding a Cash Flow Category"
                   : Request == ChangeRecord ? "Changing a Cash Flow Category"
                                             : "View Record");
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override { GLCF.CATEGORY = letterOf(CashFlowActivity::Operating); }

    int TakeAccepted() override {
        Window& w = window();
        // The button is turned into the help key, so both ways of asking for help take the same
        // path.
        if (w.field() == w.id("?HELP")) w.pressKey(Key::F1);
        return Form::TakeAccepted();
    }

    int TakeCompleted() override {
        // A record that is only viewed is not checked, so an old one with a blank description can
        // still be closed.
        if (Request == ViewRecord) return Form::TakeCompleted();
        // Brings the text on screen into GLCF first; otherwise the check below could judge an
        // older description.
        window().updateAll();
        if (clip(GLCF.Description.str()).empty()) {
            message("Please provide a sub-category description.", "Invalid Entry", Icon::Asterisk);
            window().select("?GLCF:DESCRIPTION");
            return Level::DealtWith;
        }
        return Form::TakeCompleted();
    }

protected:
    // A new activity takes the first free sort id of it, read and written in one unit of work.
    int SaveRecord() override {
        // None when the text names no activity; the record is then saved with its category and
        // sort id as they are.
        const std::optional<CashFlowActivity> chosen = activityOfText(type_.str());
        // Changing only the description of an Investing entry keeps its sort id; moving it to
        // Financing needs a new one, and an insertion always does.
        const bool moves =
            chosen && (Request == InsertRecord || kindOf<CashFlowActivity>(GLCF.CATEGORY.str()) != chosen);
        if (!moves) return Form::SaveRecord();
        // The unit of work deals in results and the form in levels, so the level of
        // Form::SaveRecord is carried out of the lambda through this variable.
        int level = Level::Benign;
        const Result saved =
            UnitOfWork({&GLCFLOWRecord::descriptor()}, Request == InsertRecord ? "Insert" : "Change").run([&] {
                const std::optional<int> sort = freeSubCategorySort(*chosen, GLCF.RECORDID);
                if (!sort)
                    return Result::failed("The category has no room for another sub-category.")
                        .withTitle("Invalid Entry");
                // The category and its sort id change together, and only once a free id is found,
                // so a refusal leaves both as they were.
                GLCF.CATEGORY = letterOf(*chosen);
                GLCF.SORTID = Decimal::fromParts(*sort, 2);
                if ((level = Form::SaveRecord()) != Level::Benign) return Result::told();
                return Result{};
            });
        if (level != Level::Benign) return level;
        // Reached with a failed result when the form's own save did not object, for example when
        // no sort id was free; Notify keeps that from passing as a save.
        return saved.ok() ? Level::Benign : Level::Notify;
    }

private:
    // One copy for each thread, which outlives the form, so its address stays good from one
    // opening to the next.
    static GLCFLOWRecord& saved() {
        thread_local GLCFLOWRecord copy;
        return copy;
    }
    Str<20>& type_;
};

}  // namespace

void UpdateGLCFlow() {
    // Declared before the window and the form because both are given a reference to it; locals are
    // destroyed in reverse order, so it goes last.
    Str<20> type;
    Window w("Form GLCFlow", {0, 0, 240, 70});
    buildWindow(w, type);
    CategoryForm form(w, type);
    globalResponse() = form.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEGLCFLOW", &UpdateGLCFlow);

}  // namespace qrv
