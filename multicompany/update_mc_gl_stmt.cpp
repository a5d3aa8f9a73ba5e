// UpdateMCGLStmt: the form of one multi-company format. "Select Companies" takes companies in and out
// of the format (buttons, double-clicks, or a row dragged from one list onto the other); a company whose
// accounts the design uses goes only when the user agrees, and takes those accounts, and the items
// left without accounts, with it. "Design Financial Statement" gathers the companies' charts and lists
// the line items in print order: insert (right after the highlighted item), change, delete and the
// four moves. Companies and items are written as they change; the title when the form completes. A
// new format left with Cancel leaves nothing behind.
#include <memory>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger/kinds.h"
#include "multicompany/build_mc_queues.h"
#include "multicompany/companies_of_format.h"
#include "multicompany/gathering_state.h"
#include "multicompany/mc_designer_procedures.h"
#include "multicompany/multicompany_model.h"
#include "runtime/windows/form.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"
#include "runtime/windows/update_buttons.h"
#include "statement_design/designer_actions.h"
#include "statement_design/insert_key.h"
#include "statement_design/line_item_list.h"
#include "frame/procedure_frame.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

constexpr std::string_view kFormatFormHelpTopic = "html/GL_Multi_Financial.htm#gl_mcfs_insert";
// Each list's drag ID is the other list's drop ID, so a row can only be let go on the opposite
// list; a drop on its own list is not accepted.
constexpr const char* kAvailableDrag = "AvailableCompany";
constexpr int kChartsLook = 10;  // hundredths of a second between looks at the charts' gathering
constexpr const char* kIncludedDrag = "IncludedCompany";
// Init alerts these keys on the item list and TakeFieldEvent matches them one by one. A key added
// here without a branch there would be swallowed without effect, since the alert branch ends with
// DealtWith.
constexpr int kItemMoveKeys[] = {Key::Ctrl + Key::Up, Key::Ctrl + Key::Down, Key::Ctrl + Key::PgUp,
                                 Key::Ctrl + Key::PgDn};

// FormatForm finds the controls by these equate strings, so a name changed here must change there
// too. The order of the columns must match the cells that reloadCompanies and itemCells supply.
void buildFormatWindow(Window& w) {
    w.prompt("?GLS:Description:Prompt", "Statement Title", {4, 6, 60, 10});
    w.entry("?GLS:Description", {66, 6, 250, 10}, GLS.Description, "@s50");
    Control& sheet = w.sheet("?Sheet", {4, 22, 392, 214});
    const Control& companies = w.tab(sheet, "?Tab:Companies", "Select Companies");
    w.list("?AvailableList", {10, 40, 170, 182})
        .columns(underHeading("Available Companies", {{"ID", 26}, {"Company Name", 104}, {"Data Rev.", 30}}))
        .dragId(kAvailableDrag)
        .dropId(kIncludedDrag)
        .in(companies);
    w.button("?AddCompany", ">", {186, 110, 20, 14}).tip("Add the highlighted company").in(companies);
    w.button("?RemoveCompany", "<", {186, 130, 20, 14}).tip("Remove the highlighted company").in(companies);
    w.list("?IncludedList", {212, 40, 178, 182})
        .columns(underHeading("Companies to Include", {{"ID", 26}, {"Company Name", 112}, {"Data Rev.", 30}}))
        .dragId(kIncludedDrag)
        .dropId(kAvailableDrag)
        .in(companies);

    const Control& design = w.tab(sheet, "?Tab:Design", "Design Financial Statement");
    w.list("?Browse:1", {10, 40, 330, 190}).columns({{"Line Item Description", 230}, {"Type", 80}}).in(design);
    w.button("?MoveTop", "", {346, 40, 20, 14}).icon("top.ico").tip("Move record to the top").in(design);
    w.button("?MoveUp", "", {346, 58, 20, 14}).icon("up.ico").tip("Move record up one").in(design);
    w.button("?MoveDown", "", {346, 76, 20, 14}).icon("down.ico").tip("Move record down one").in(design);
    w.button("?MoveBottom", "", {346, 94, 20, 14}).icon("bottom.ico").tip("Move record to the bottom").in(design);
    addUpdateButtons(w, {346, 160, 44, 14}, {.step = {0, 18}, .in = &design});

    w.button("?OK", "OK", {240, 242, 48, 14}).makeDefault();
    w.button("?Cancel", "Cancel", {292, 242, 48, 14});
    w.button("?Help", "Help", {344, 242, 48, 14});
}

// The list's texts of a line item: its description (accounts indented) and its kind.
std::vector<std::string> itemCells(const GLCGROUPRecord& item) {
    const std::string text = clip(item.Description.str());
    // A type that is not recognised counts as a heading; if its heading kind is not recognised
    // either, the second cell stays empty, because an empty optional equals none of the kinds
    // compared below.
    switch (kindOf<LineItemKind>(item.TYPE.str()).value_or(LineItemKind::Heading)) {
        case LineItemKind::SingleAccount: return {"    " + text, "Single Account"};
        case LineItemKind::Master: return {"    " + text, "Master Account"};
        case LineItemKind::Total: return {text, "Total"};
        default: break;
    }
    const std::optional<HeadingKind> heading = kindOf<HeadingKind>(item.HEADINGTYPE.str());
    return {text, heading == HeadingKind::Page       ? "Page Heading"
                  : heading == HeadingKind::Centered ? "Centered Heading"
                  : heading == HeadingKind::Left     ? "Left Heading"
                                                     : ""};
}

// Reads the whole item file in KeySortID order and keeps the rows of one format, so the result is
// in print order without sorting. Any code but 0 from tryNext ends the list.
std::vector<GLCGROUPRecord> formatItems(uint16_t format) {
    std::vector<GLCGROUPRecord> out;
    LocalRecord<GLCGROUPRecord> g;
    g.file().set("KeySortID");
    while (g.file().tryNext() == 0)
        if (g.rec.StatementID == format) out.push_back(g.rec);
    return out;
}

// Each list on the window has a text model for its rows and a vector with the data behind them:
// row n shows element n-1. The reload methods refill both together, and changes go to the files
// first and reach the lists only through a reload. GLS.StatementID ties companies and items to the
// format being edited.
class FormatForm : public Form {
public:
    FormatForm(Window& w, std::string caption) : Form(w, access(GLS)), caption_(std::move(caption)) {}

    int Init() override {
        ProcedureName = "UpdateMCGLStmt";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), std::string(kFormatFormHelpTopic));
        w.alert(Key::Insert);
        // Must stand before the two reloads, which look up companies and items by GLS.StatementID.
        // Any answer but GoOn ends Init before the lists are filled or the window opens.
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->useEditMenu();
            frame->rememberEntries(w.id("?GLS:Description"), "GLS:Description");
            frame->useLetterCase(w.id("?GLS:Description"), "GLS:Description");
        }
        // A caption handed in by the caller wins over the titles chosen from the request.
        w.setTitle(!caption_.empty()         ? caption_
                   : Request == InsertRecord ? "Adding a Statement"
                   : Request == ChangeRecord ? "Changing a Statement"
                                             : "View Record");
        // The controls get the addresses of the models, which are members of the form, so clearing
        // and refilling a model is enough to change what its list shows.
        w["?AvailableList"].rows(&available_);
        w["?IncludedList"].rows(&included_);
        w["?Browse:1"].rows(&itemRows_);
        for (int key : kItemMoveKeys) w["?Browse:1"].alert(key);
        // Disabling covers the buttons only. Double-clicks, drops, the move keys and the insert
        // key do not pass through them, so each of those handlers tests for ViewRecord itself.
        const bool viewing = Request == ViewRecord;
        for (const char* equate : {"?Insert", "?Change", "?Delete", "?MoveTop", "?MoveUp", "?MoveDown", "?MoveBottom",
                                   "?AddCompany", "?RemoveCompany"})
            w[equate].disable(viewing);
        reloadCompanies();
        reloadItems();
        // Starting on the companies tab leaves the gathering of charts until the user turns to the
        // design tab.
        w["?Sheet"].showTab(w.id("?Tab:Companies"));
        FirstField = w.id("?GLS:Description");
        Open();
        return Level::GoOn;
    }

    void PrimeFields() override { GLS.MultiCompany = 1; }

    int TakeWindowEvent() override {
        if (Request != ViewRecord && insertKeyPressed(window())) return Level::DealtWith;
        // While the run is still going nothing happens and the timer simply fires again. Once it
        // has ended, the timer is stopped and charts_ emptied, so the result is told once per run;
        // a timer event that comes with no run held is passed over.
        if (window().eventCode() == Ev::Timer && charts_ && !charts_->running()) {
            // The charts' gathering has ended: a company whose files could not be opened is told.
            window().setTimer(0);
            if (const std::shared_ptr<const Gathering> g = charts_->gathered()) tellCompaniesNotOpened(*g);
            charts_.reset();
        }
        return Form::TakeWindowEvent();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        const int field = w.field();
        const int code = w.eventCode();
        // The sheet reports any change of tab with the same event, so the current tab is checked
        // to act on the design tab alone.
        if (code == Ev::NewSelection && field == w.id("?Sheet") && w["?Sheet"].currentTab() == w.id("?Tab:Design")) {
            designTabChosen();
        } else if (code == Ev::AlertKey && field == w.id("?Browse:1") && Request != ViewRecord) {
            const int key = w.keyCode();
            if (key == Key::Ctrl + Key::Up) move(ItemMove::Up);
            else if (key == Key::Ctrl + Key::Down) move(ItemMove::Down);
            else if (key == Key::Ctrl + Key::PgUp) move(ItemMove::Top);
            else if (key == Key::Ctrl + Key::PgDn) move(ItemMove::Bottom);
            // The moves are finished here, so the alerted key does not go on to the base form.
            return Level::DealtWith;
        } else if (code == Ev::Drag && (field == w.id("?AvailableList") || field == w.id("?IncludedList"))) {
            // The row is kept because the later drop event names the list dropped on, not the one
            // the row came from.
            draggedRow_ = w.event().row;
        } else if (code == Ev::Drop && Request != ViewRecord) {
            // The target decides the direction, and the row number belongs to the other list: row
            // 3 dragged from the available list and dropped on the included one adds
            // availableCompanies_[2].
            if (field == w.id("?IncludedList")) addCompany(draggedRow_);
            else if (field == w.id("?AvailableList")) removeCompany(draggedRow_);
            // Back to 0, which addCompany and removeCompany ignore, so a drop without a fresh drag
            // changes nothing.
            draggedRow_ = 0;
        }
        return Form::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // A double-click reaches this method as an accepted list and is told apart by the key
        // code. The buttons need no test for viewing, as Init has disabled them.
        const bool doubleClick = w.keyCode() == Key::MouseLeft2 && Request != ViewRecord;
        if (field == w.id("?AddCompany") || (doubleClick && field == w.id("?AvailableList")))
            addCompany(highlightedRow("?AvailableList"));
        else if (field == w.id("?RemoveCompany") || (doubleClick && field == w.id("?IncludedList")))
            removeCompany(highlightedRow("?IncludedList"));
        else if (field == w.id("?Insert")) insertItem();
        else if (field == w.id("?Change") || (doubleClick && field == w.id("?Browse:1"))) changeItem(ChangeRecord);
        else if (field == w.id("?Delete")) deleteItem();
        else if (field == w.id("?MoveUp")) move(ItemMove::Up);
        else if (field == w.id("?MoveDown")) move(ItemMove::Down);
        else if (field == w.id("?MoveTop")) move(ItemMove::Top);
        else if (field == w.id("?MoveBottom")) move(ItemMove::Bottom);
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        // The base gets the event whichever branch ran, so that OK and Cancel, which have no
        // branch here, are handled.
        return Form::TakeAccepted();
    }

    // A new format not stored leaves nothing behind: the companies and items written for it go with it.
    int TakeCloseEvent() override {
        // The base closes alone when the request is not an insert, when the format was stored, or
        // when no record is reserved; in these cases there is nothing to drop.
        if (Request != InsertRecord || Response == RequestCompleted || !updateFile().reserved())
            return Form::TakeCloseEvent();
        const uint16_t format = GLS.StatementID;
        int level = Level::DealtWith;
        // The contents go first and the base's own closing runs inside the same unit of work, so
        // both succeed or fail together. If dropping the contents fails, the base is not called
        // and level keeps its starting value, DealtWith.
        const Result dropped = UnitOfWork(modelFiles(), "Delete").run([&] {
            if (Result contents = dropMultiCompanyFormatContents(format); contents.failed()) return contents;
            level = Form::TakeCloseEvent();
            return level == Level::GoOn ? Result{} : Result::told();
        });
        if (dropped.ok()) return level;
        // The unit of work can fail although the base answered GoOn; GoOn must not be passed on
        // then, so it becomes DealtWith.
        return level == Level::GoOn ? Level::DealtWith : level;
    }

protected:
    // A format deleted takes its companies, line items and members with it, as one unit of work.
    int RemoveRecord() override {
        // Starts as Benign so that a failure in the contents can be told from a refusal by the
        // base: only the base call changes it.
        int level = Level::Benign;
        const Result removed = UnitOfWork(modelFiles(), "Delete").run([&] {
            if (Result contents = dropMultiCompanyFormatContents(GLS.StatementID); contents.failed()) return contents;
            if ((level = Form::RemoveRecord()) != Level::Benign) return Result::told();
            return Result{};
        });
        // A refusal by the base is answered with its own level. A failure elsewhere in the unit of
        // work leaves level at Benign and is answered as Notify below.
        if (level != Level::Benign) return level;
        return removed.ok() ? Level::Benign : Level::Notify;
    }

private:
    // The files both units of work are opened on: the format, its companies, its line items and
    // their members. A further file written inside either of them belongs in this list.
    static std::vector<const RecordDesc*> modelFiles() {
        return {&GLSTMTRecord::descriptor(), &GLCCOMPRecord::descriptor(), &GLCGROUPRecord::descriptor(),
                &GLCGMEMRecord::descriptor()};
    }

    // Answers a row counted from 1, or 0 when the selection lies outside the list. An empty list
    // with row 1 selected gives 0, which the callers take as nothing highlighted.
    int highlightedRow(const char* list) const {
        const Control& c = window()[list];
        return c.selectedRow() >= 1 && c.selectedRow() <= c.rowCount() ? c.selectedRow() : 0;
    }

    // ---- Select Companies ----
    void reloadCompanies() {
        // Vector and model are filled in the same order, which addCompany and removeCompany need
        // to turn a row number into a company ID.
        availableCompanies_ = companiesAvailableTo(GLS.StatementID);
        available_.clear();
        for (const ListedCompany& c : availableCompanies_) available_.add({c.id, c.name, c.revision});
        includedCompanies_ = companiesIncludedIn(GLS.StatementID);
        included_.clear();
        for (const ListedCompany& c : includedCompanies_) included_.add({c.id, c.name, c.revision});
        stripe(available_);
        stripe(included_);
        Window& w = window();
        if (!availableCompanies_.empty()) w["?AvailableList"].selectRow(1);
        // The included list keeps its selection as long as it is in range, while the available
        // list goes back to its first row. If row 3 is still selected when two rows are left,
        // highlightedRow gives 0 and row 1 is chosen.
        if (!includedCompanies_.empty() && highlightedRow("?IncludedList") == 0) w["?IncludedList"].selectRow(1);
        w.refresh();
    }

    void addCompany(int row) {
        // Row 0, from an empty list or a drop without a drag, ends here.
        if (row < 1 || row > static_cast<int>(availableCompanies_.size())) return;
        addCompanyToFormat(GLS.StatementID, availableCompanies_[row - 1].id).report({}, Icon::None);
        // Both lists and the items are read again whether or not the write succeeded, so the
        // window shows what the files hold.
        reloadCompanies();
        reloadItems();
    }

    void removeCompany(int row) {
        if (row < 1 || row > static_cast<int>(includedCompanies_.size())) return;
        const std::string company = includedCompanies_[row - 1].id;
        // The question appears only when the design uses the company. No is the default button,
        // and any answer but Yes leaves everything as it was.
        if (formatUsesCompany(GLS.StatementID, company) &&
            message("The current financial statement design includes accounts |from this company you are attempting "
                    "to remove.  Removing |this company will also remove all associated line items |from the financial "
                    "statement.  Are you sure you want to |remove this company?",
                    "Confirm Company Removal", Icon::Question, {Button::No, Button::Yes}, Button::No) != Button::Yes)
            return;
        window().setBusy(true);
        removeCompanyFromFormat(GLS.StatementID, company).report({}, Icon::None);
        window().setBusy(false);
        reloadCompanies();
        // Needed because removing the company can take line items out of the design as well.
        reloadItems();
    }

    // ---- Design Financial Statement ----
    void designTabChosen() {
        // Choosing the tab again puts a new run in place of the one held, so only the end of the
        // latest run is looked for.
        charts_ = startChartGathering(GLS.StatementID);  // BUILDGLMASTERQ, its run kept to look for its end
        window().setTimer(kChartsLook);
        reloadItems();
    }

    void reloadItems(std::optional<uint16_t> highlight = std::nullopt) {
        // Must be read before items_ is replaced, because the selected row has a meaning only
        // against the old items.
        const std::optional<GLCGROUPRecord> before = highlightedItem();
        items_ = formatItems(GLS.StatementID);
        itemRows_.clear();
        for (const GLCGROUPRecord& item : items_) itemRows_.add(itemCells(item));
        stripe(itemRows_);
        Control& list = window()["?Browse:1"];
        // An ID given by the caller comes first, then the item highlighted before the reload; with
        // neither, the first row is taken.
        const std::optional<uint16_t> wanted = highlight ? highlight
                                               : before  ? std::optional(before->GROUPID)
                                                         : std::nullopt;
        // The highlight follows the item's ID, not its row. With IDs 7, 9 and 12 and 9 wanted, i
        // is 1 and row 2 is selected; if 9 is gone, row stays at 1.
        int row = 1;
        for (size_t i = 0; wanted && i < items_.size(); ++i)
            if (items_[i].GROUPID == *wanted) row = static_cast<int>(i) + 1;
        list.selectRow(row);
        window().refresh();
    }

    std::optional<GLCGROUPRecord> highlightedItem() const {
        const int row = highlightedRow("?Browse:1");
        // The row is checked against items_ too, as the count in highlightedRow comes from the
        // list control and not from this vector.
        if (row == 0 || row > static_cast<int>(items_.size())) return std::nullopt;
        return items_[row - 1];
    }

    // The new item lands right after the highlighted one (last when none is).
    void insertItem() {
        window().updateAll();
        // A copy, taken before the item form runs and GLCG changes; its SortID is needed
        // afterwards to place the new item.
        const std::optional<GLCGROUPRecord> after = highlightedItem();
        // The new item is offered the credit or debit setting of the highlighted one, or an empty
        // one when nothing is highlighted.
        MCDefaultCreditDebit.set(after ? after->CREDITDEBIT : Str<1>());
        globalRequest() = InsertRecord;
        UpdateMCGLGroup();
        // The item form was left without storing, so the reload keeps the earlier highlight.
        if (globalResponse() != RequestCompleted) return reloadItems();
        // After a completed insert GLCG still holds the new item; its ID is saved before the
        // placing and the reload.
        const uint16_t added = GLCG.GROUPID;
        if (after) {
            ItemMoveFailure failure;
            const Result placed = placeMultiCompanyItemAfter(added, after->SortID, &failure);
            reportSwapError(placed, failure.position, swapSection(failure.write), "GLCGroup", "GLCG");
        }
        // Runs even if the placing failed: the item is stored by then, and the list shows it where
        // the file has it.
        reloadItems(added);
        window().select("?Browse:1");
    }

    // Serves both change and delete, depending on the request. After a delete the ID passed to
    // reloadItems is no longer found, so the highlight goes to the first row.
    void changeItem(int request) {
        const std::optional<GLCGROUPRecord> item = highlightedItem();
        if (!item) return;
        // The item form works on the shared GLCG record, so the highlighted item is copied there
        // before the call.
        GLCG = *item;
        globalRequest() = request;
        UpdateMCGLGroup();
        reloadItems(item->GROUPID);
    }

    void deleteItem() {
        // Checked first so that an empty list does not lead to a question about nothing.
        if (!highlightedItem()) return;
        if (message("Are you sure you want to delete the highlighted item?", "Confirm Delete", Icon::Question,
                    Button::Yes | Button::No, Button::Yes) != Button::Yes)
            return;
        changeItem(DeleteRecord);
    }

    void move(ItemMove direction) {
        const std::optional<GLCGROUPRecord> item = highlightedItem();
        if (!item) return;
        // Starts with the item's own position, so the error report has one even if the move fails
        // before setting another.
        ItemMoveFailure failure{item->SortID};
        const Result moved = moveMultiCompanyItem(item->GROUPID, direction, &failure);
        reportSwapError(moved, failure.position, swapSection(failure.write), "GLCGroup", "GLCG");
        // By ID, so the highlight travels with the item to its new row and repeated moves act on
        // the same item.
        reloadItems(item->GROUPID);
        window().select("?Browse:1");
    }

    std::string caption_;
    TextListModel available_, included_, itemRows_;
    std::vector<ListedCompany> availableCompanies_, includedCompanies_;
    std::vector<GLCGROUPRecord> items_;
    // Row of the last drag, counted from 1; 0 when no drag is waiting for its drop.
    int draggedRow_ = 0;
    std::shared_ptr<GatheringRun> charts_;  // the design tab's gathering: its end is looked for on the timer
};

}  // namespace

void UpdateMCGLStmt(std::string_view caption) {
    // Declared before the form, so the window outlives the form that refers to it. Init replaces
    // the title given here.
    Window w("Changing a Statement", {0, 0, 400, 262});
    buildFormatWindow(w);
    FormatForm form(w, std::string(caption));
    globalResponse() = form.Run();
}

// The empty caption makes Init choose the title from the request.
void UpdateMCGLStmt() { UpdateMCGLStmt({}); }

}  // namespace qrv
