// The line-item designer of a company whose account numbers carry a department: its departments
// beside the items of the current format, coloured by the part of the statement they belong to
// (balance sheet navy; income statement green for the chosen department or all departments, gray
// for the others). Items are added, changed and deleted through the departmental line-item form,
// departments through the department form; items move among the ones the list shows, by the move
// buttons, their keys or a drag, each move one unit of work.
#include <algorithm>
#include <memory>

#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/send_to.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/windows/window_manager.h"
#include "statement_design/department_duplication.h"
#include "statement_design/design_state.h"
#include "statement_design/designer_actions.h"
#include "statement_design/insert_key.h"
#include "statement_design/line_item_designer.h"
#include "statement_design/line_item_list.h"
#include "statement_design/line_items.h"
#include "statement_design/sort_positions.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/test_print.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr std::string_view kGroupDepListHelpTopic = "html/GL_Design_Financial_Statements.htm";
constexpr std::string_view kTrainingVideo = "GLFinDes";
constexpr const char* kItems = "?Browse:1";
constexpr const char* kDepartments = "?DepartmentList";
constexpr const char* kDragId = "LineItems";
// Init alerts this key and TakeWindowEvent answers it with repairConsolidationItems; no control in
// the window offers it.
constexpr int kRepairKey = Key::Ctrl + Key::Shift + 'C';

// Colours as red + green×256 + blue×65536.
constexpr int kNavy = 128 * 65536, kCyan = 255 * 256 + 255 * 65536;
constexpr int kGreen = 128 * 256, kBrightGreen = 255 * 256;
constexpr int kGray = 128 + 128 * 256 + 128 * 65536;

// BrowseGLGroupDep owns the one instance: the two check boxes are bound to it and the designer
// reads it through s_. At these starting values the list shows the balance sheet items and the
// income items of the highlighted department.
struct Switches {
    uint8_t showBalanceSheet = 1;
    uint8_t showAll = 0;
};

constexpr int kDesignedHeight = 250;
// Under the lists, each keeping its distance from the window's bottom edge.
constexpr const char* kUnderTheLists[] = {
    "?Insert",           "?Change",   "?Delete",     "?ShowBalanceSheet", "?ShowAllAccounts",
    "?RegardlessPrompt", "?Legend",   "?LegendBlue", "?LegendGreen",      "?LegendGray",
    "?Insert:2",         "?Change:2", "?Delete:2",   "?SendTo",           "?MoveTop",
    "?MoveUp",           "?MoveDown", "?MoveBottom", "?Duplicate",        "?Print",
    "?Training",         "?Close",    "?Help"};

// The departments and their controls at the left, the line items at the right.
void buildWindow(Window& w, Switches& s) {
    // These lie where the tops of the lists are drawn; with several formats Init moves both lists
    // down from 5 to 19 to clear them.
    w.prompt("?GLS:Description:Prompt", "Financial Statement Format", {6, 5, 92, 10});
    w.entry("?GLS:Description", {100, 4, 206, 12}, GLS.Description, "@s50");
    ListColumn id("", 30, "@s5"), name("", 120, "@s40");  // under their group's heading alone
    id.right = true;
    id.group = name.group = "Department";
    w.list(kDepartments, {6, 5, 236, 123}).columns({id, name});
    // Two sets of Insert, Change and Delete share the window. The departments' set has the plain
    // names and no hot keys; the items' set is told apart by the suffix ":2".
    addUpdateButtons(w, {6, 131, 45, 14}, {.step = {48, 0}, .hotKeys = false});
    w.check("?ShowBalanceSheet", "Show Balance Sheet Line Items", {6, 149, 200, 10}, s.showBalanceSheet);
    w.check("?ShowAllAccounts", "Show All Income StatementLine Items", {6, 160, 200, 10}, s.showAll);
    w.prompt("?RegardlessPrompt", "(Regardless of Department)", {18, 170, 150, 10});
    const Control& legend = w.panel("?Legend", {6, 182, 236, 38});
    w.prompt("?LegendBlue", "Balance Sheet Items are BLUE", {9, 184, 230, 10}).colours({kNavy}).in(legend);
    w.prompt("?LegendGreen", "Income Statement Items in the Selected Department are GREEN", {9, 196, 230, 10})
        .colours({kGreen})
        .in(legend);
    // Hidden at first because gray items appear only while showAll is on; TakeAccepted shows and
    // hides it with the switch.
    w.prompt("?LegendGray", "Income Statement Items in Other Departments are GRAY", {9, 208, 230, 10})
        .colours({kGray})
        .in(legend)
        .hide();
    w.list(kItems, {246, 5, 198, 206})
        .columns({{"Line Item Description", 200, "@s50"}, {"Type", 80, "@s21"}, {"Department", 100, "@s30"}})
        .dragId(kDragId)
        .dropId(kDragId);
    addUpdateButtons(w, {246, 214, 45, 14}, {.step = {48, 0}, .suffix = ":2"});
    w.button("?SendTo", "", {390, 214, 16, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?MoveTop", "", {246, 231, 16, 14}).icon("vsmovetop.ico").tip("Move record to the top");
    w.button("?MoveUp", "", {264, 231, 16, 14}).icon("vsmoveup.ico").tip("Move record up one");
    w.button("?MoveDown", "", {282, 231, 16, 14}).icon("vsmovedn.ico").tip("Move record down one");
    w.button("?MoveBottom", "", {300, 231, 16, 14}).icon("vsmovebottom.ico").tip("Move record to the bottom");
    w.button("?Duplicate", "Duplicate Existing Format", {6, 231, 100, 14});
    w.button("?Print", "Test Print", {109, 231, 56, 14});
    w.button("?Training", "", {168, 231, 16, 14}).icon("training.ico").tip("Play training video");
    w.button("?Close", "Close", {351, 231, 45, 14});
    w.button("?Help", "Help", {399, 231, 45, 14});
}

std::vector<GLDEPRecord> departments() {
    std::vector<GLDEPRecord> out;
    LocalRecord<GLDEPRecord> d;
    d.file().set("KEYDEPARTMENTID");
    while (d.file().tryNext() == 0) out.push_back(d.rec);
    return out;
}

std::string typeText(const GLGROUPRecord& g) {
    // A type that cannot be read counts as a heading, and a heading type that cannot be read as
    // centered, but one left blank gives no text. A heading of "CON" is named for its department
    // before its heading type is looked at.
    switch (lineItemKind(g).value_or(LineItemKind::Heading)) {
        case LineItemKind::Heading:
            if (clip(g.DepartmentID.str()) == kConsolidatedDepartment) return "Consolidation Heading";
            switch (kindOf<HeadingKind>(g.HEADINGTYPE.str()).value_or(HeadingKind::Centered)) {
                case HeadingKind::Page: return "Page Heading";
                case HeadingKind::Left: return "Left Heading";
                case HeadingKind::Centered: return g.HEADINGTYPE.empty() ? "" : "Centered Heading";
            }
            return {};
        case LineItemKind::SingleAccount: return "Single Account";
        case LineItemKind::Master: return "Master Account";
        case LineItemKind::Total: return "Total";
        case LineItemKind::Consolidation: return "Consolidation Item";
    }
    return {};
}

// The first rule that fits decides: printing in all departments outweighs the item's own
// department. Department "20" described as "Sales" gives "20 Sales"; if no known department has
// that number, the text is "20 Undefined", so the item still shows what it refers to.
std::string departmentText(const GLGROUPRecord& g, const std::vector<GLDEPRecord>& known) {
    if (g.PrintAllDepartments == 1) return "All";
    const std::string id = clip(g.DepartmentID.str());
    if (sameTextNoCase(id, kConsolidatedDepartment)) return "Consolidated";
    if (id.empty()) return {};
    for (const GLDEPRecord& d : known)
        if (sameText(d.DepartmentID.str(), id)) return id + " " + clip(d.Description.str());
    return id + " Undefined";
}

// Filters and colours the items by two things: the department highlighted at the left and
// FirstIncomeGroup, the position where the income statement begins. A new highlight, an edited
// department or a changed switch therefore ends in reload(). Events not settled here go on to the
// base class.
class DepartmentalDesigner : public LineItemDesigner {
public:
    DepartmentalDesigner(Window& w, Switches& s)
        : LineItemDesigner(w, {.family = {.procedureName = "BrowseGLGroupDep",
                                          .helpTopic = kGroupDepListHelpTopic,
                                          .trainingVideo = kTrainingVideo,
                                          .form = &UpdateGLGroupDep},
                               .list = kItems,
                               .designedHeight = kDesignedHeight,
                               .itemButtons = ":2",
                               .printButton = "?Print"}),
          s_(s) {}

    int Init() override {
        if (int level = openDesigner()) return level;
        Window& w = window();
        w.alert(kRepairKey);
        const bool several = severalFormats();
        // Positions are put in order before anything reads them: the start of the income statement
        // found below is itself a position, and would be out of step if the items were renumbered
        // after it was taken.
        renumber();
        CurrentFormat = several ? GLS.StatementID : kSingleFormatId;
        adoptItemsForFirstFormat();
        // The part an item belongs to stays as it was at opening while items move; the form updates it.
        if (const std::optional<uint16_t> start = firstIncomePosition(CurrentFormat.load())) FirstIncomeGroup = *start;
        // Both lists follow the window's height, 14 units lower when the format is named above them.
        const int top = several ? 19 : 5;
        // The last figure is what the list's height falls short of the window's. At the designed
        // 250, 250 - 127 gives the 123 the departments are built with; with several formats 250 -
        // 141 = 109, which from 19 still ends at 128. The items work the same way: 250 - 44 = 206
        // and 250 - 58 = 192, both ending at 211.
        resizer().stretch(w[kDepartments], top, several ? 141 : 127);
        resizer().stretch(w[kItems], top, several ? 58 : 44);
        for (const char* equate : kUnderTheLists) resizer().keepToBottom(w[equate]);
        resizeDownwards();
        w[kDepartments].rows(&departmentRows_);
        setUpList();
        // The departments come before the items, whose rows need known_ for the department names
        // and the highlighted department for the filter and colours.
        reloadDepartments();
        reload();
        Open();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == kRepairKey) {
            repairConsolidationItems();
            return Level::DealtWith;
        }
        return LineItemDesigner::TakeWindowEvent();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        const int field = w.field();
        // A drag and its drop arrive as two events, so the row picked up is kept between them. It
        // goes back to 0, which is no row, once the drop is handled.
        if (field == w.id(kItems) && w.eventCode() == Ev::Drag) dragged_ = w.event().row;
        if (field == w.id(kItems) && w.eventCode() == Ev::Drop) {
            moveRowOnto(dragged_, w.event().row);
            dragged_ = 0;
        }
        if (field == w.id(kDepartments) && w.eventCode() == Ev::NewSelection) reload();
        if (w.eventCode() == Ev::HeaderPressed) {  // both lists sort by a column heading clicked
            if (field == w.id(kItems)) sortByHeading(w.event().column);
            if (field == w.id(kDepartments)) {
                departmentSort_.clicked(w.event().column);
                reloadDepartments();
            }
            return Level::DealtWith;
        }
        return LineItemDesigner::TakeFieldEvent();
    }

    // Answers the departments' buttons and the two switches, then hands the event on to the base
    // class even when it was answered here. An opening key on the department list counts as
    // Change.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Insert")) editDepartment(InsertRecord);
        else if (field == w.id("?Change") || (field == w.id(kDepartments) && isOpeningKey(w.keyCode())))
            editDepartment(ChangeRecord);
        else if (field == w.id("?Delete")) editDepartment(DeleteRecord);
        else if (field == w.id("?ShowBalanceSheet")) reload();
        else if (field == w.id("?ShowAllAccounts")) {
            w["?LegendGray"].hide(s_.showAll == 0);
            reload();
        }
        return LineItemDesigner::TakeAccepted();
    }

protected:
    std::vector<LineItemList::Row> rowsShown() const override {
        std::vector<LineItemList::Row> out;
        for (const GLGROUPRecord& g : lineItemsOfFormat(CurrentFormat.load()))
            if (shown(g)) out.push_back(rowOf(g));
        return out;
    }
    // Move Up names its three writes: the item parked, the neighbour moved, the parked item placed.
    void reportMoveFailure(const Result& failure, uint16_t, PositionWrite write, bool upOne) override {
        // Only a move up by one gets these names; any other move reports the step the failure
        // itself carries.
        std::string step = failure.step();
        if (upOne)
            step = write == PositionWrite::Park    ? "Saving GLGroup 1"
                   : write == PositionWrite::Shift ? "Saving GLGroup 2"
                                                   : "Saving GLGroup 3";
        Result::failed(failure.message(), step).report();
    }
    const char* deleteQuestion() const override { return "Are you sure you want to delete the highlighted record?"; }
    // The place right after the highlighted item is made free (the items from there on, of every
    // format, move one place on) before the form opens, which stores the new item there.
    void beforeInsert(const std::optional<GLGROUPRecord>& after) override {
        NewItemSortID = 0;
        if (!after) return;
        // A highlighted item at 4 makes the place 5. If an item of any format stands at 5, room is
        // made there first; if none does, nothing is written. With nothing highlighted this is not
        // reached and NewItemSortID stays 0.
        const uint16_t place = static_cast<uint16_t>(after->SortID + 1);
        const std::vector<ItemPosition> items = itemPositions();
        if (std::any_of(items.begin(), items.end(), [&](const ItemPosition& i) { return i.position == place; }))
            writePositions(roomMadeAt(items, place)).report();
        NewItemSortID = place;
    }

private:
    static constexpr uint16_t kSingleFormatId = 1;

    // Each format holds one block of positions 1, 2, 3 ... in format order.
    void renumber() {
        // A failure the user has already been told of is not reported a second time.
        if (Result written = writePositions(renumberedByFormat(itemPositions()));
            written.failed() && !written.wasTold())
            Result::failed(written.message(), "saving GLGroup").report();
    }

    // ---- the department list ----
    void reloadDepartments(std::string_view keep = {}) {
        // Taken before known_ is replaced, since the highlighted row number only means something
        // against the old order. A department that is no longer there leaves the highlight on the
        // first row.
        const std::string before = keep.empty() ? selectedDepartment() : std::string(keep);
        known_ = departments();
        // Sorting comes before the rows are made, so that row n of the list and known_[n - 1] stay
        // the same department; highlightedDepartment relies on it.
        departmentSort_.sort<GLDEPRecord>(known_, [](const GLDEPRecord& d, int column) {
            return column == 1 ? clip(d.DepartmentID.str()) : clip(d.Description.str());
        });
        departmentRows_.clear();
        int row = 1;
        for (size_t i = 0; i < known_.size(); ++i) {
            departmentRows_.add({clip(known_[i].DepartmentID.str()), clip(known_[i].Description.str())});
            if (sameText(known_[i].DepartmentID.str(), before)) row = static_cast<int>(i) + 1;
        }
        stripe(departmentRows_);
        window()[kDepartments].rows(&departmentRows_);
        window()[kDepartments].selectRow(row);
    }
    std::optional<GLDEPRecord> highlightedDepartment() const {
        const int row = window()[kDepartments].selectedRow();
        // Row numbers start at 1, the vector at 0: row 3 is known_[2]. An empty list or no
        // highlight gives no department, which callers must allow for.
        if (row < 1 || row > static_cast<int>(known_.size())) return std::nullopt;
        return known_[row - 1];
    }
    std::string selectedDepartment() const {
        const std::optional<GLDEPRecord> d = highlightedDepartment();
        return d ? clip(d->DepartmentID.str()) : std::string();
    }

    void editDepartment(int request) {
        const std::optional<GLDEPRecord> d = highlightedDepartment();
        if ((request != InsertRecord && !d) || Request == ViewRecord) return;  // viewed: tied to no list
        offerDuplicationSources(request == ChangeRecord ? selectedDepartment() : std::string());
        // GLD carries the department to the form and back: the highlighted record goes in here,
        // and after a completed form the number is read from it below.
        if (d) GLD = *d;
        globalRequest() = request;
        UpdateGLDep();
        const bool done = globalResponse() == RequestCompleted;
        // After a completed insert or change the highlight goes to the department in GLD, even if
        // its number was changed. After a delete or a cancelled form the empty text makes
        // reloadDepartments look for the one highlighted before.
        reloadDepartments(done && request != DeleteRecord ? clip(GLD.DepartmentID.str()) : std::string());
        reload();
    }

    // ---- the line-item list ----
    uint16_t incomeStart() const { return FirstIncomeGroup.load(); }
    // An item that prints in all departments belongs to whichever one is highlighted, so the
    // filter never drops it for its department.
    bool ofSelectedDepartment(const GLGROUPRecord& g) const {
        return g.PrintAllDepartments == 1 || sameText(g.DepartmentID.str(), selectedDepartment());
    }
    // With the income statement starting at 10, an item at 7 is a balance sheet item and one at 12
    // an income item. The item at 7 shows whenever showBalanceSheet is on, whatever its
    // department. The one at 12 shows when showAll is on or it belongs to the highlighted
    // department; with both switches off only such income items remain.
    bool shown(const GLGROUPRecord& g) const {
        const bool income = g.SortID >= incomeStart();
        if (s_.showBalanceSheet && s_.showAll) return true;
        if (s_.showAll) return income;
        if (s_.showBalanceSheet) return !income || ofSelectedDepartment(g);
        return income && ofSelectedDepartment(g);
    }
    LineItemList::Row rowOf(const GLGROUPRecord& g) const {
        const std::optional<LineItemKind> kind = lineItemKind(g);
        const bool indented =
            kind == LineItemKind::SingleAccount || kind == LineItemKind::Master || kind == LineItemKind::Consolidation;
        CellStyle style;
        // Position is tested before department, so a balance sheet item stays navy even when it
        // belongs to the highlighted department. Gray sets no selected colour of its own.
        if (g.SortID < incomeStart()) style.foreground = kNavy, style.selectedForeground = kCyan;
        else if (ofSelectedDepartment(g)) style.foreground = kGreen, style.selectedForeground = kBrightGreen;
        else style.foreground = kGray;
        return {
            g, {(indented ? "    " : "") + clip(g.Description.str()), typeText(g), departmentText(g, known_)}, style};
    }

    std::string sendToHeader() const override {
        const std::optional<GLDEPRecord> d = highlightedDepartment();
        return "Financial Statement Line Items in Department (" + (d ? clip(d->DepartmentID.str()) : std::string()) +
               ") " + (d ? clip(d->Description.str()) : std::string());
    }

    // Ctrl+Shift+C: every item of "CON" but a heading is a consolidation item, as one unit of work.
    void repairConsolidationItems() {
        (void)UnitOfWork({&GLGROUPRecord::descriptor()}, "Save").run([] {
            // Goes through the items of the whole file, not just the current format. Each one is
            // read again by its key, so that the update starts from the stored record and alters
            // only TYPE; one that cannot be read is skipped, and the first failed update ends the
            // run with its error.
            for (const GLGROUPRecord& item : lineItemsInSortOrder()) {
                if (clip(item.DepartmentID.str()) != kConsolidatedDepartment ||
                    lineItemKind(item) == LineItemKind::Heading || lineItemKind(item) == LineItemKind::Consolidation)
                    continue;
                LocalRecord<GLGROUPRecord> g;
                g.rec.GROUPID = item.GROUPID;
                if (g.file().tryFetch("KEYGROUPID") != 0) continue;
                g.rec.TYPE = std::string(letterOf(LineItemKind::Consolidation));
                if (Result saved = g.file().updated("Saving GLGroup"); saved.failed()) return saved;
            }
            return Result{};
        });
        window().beep();
    }

    Switches& s_;
    // The list control is given a pointer to these rows, so they are refilled in place and must
    // live as long as the list uses them.
    TextListModel departmentRows_;
    HeadingSort departmentSort_;
    std::vector<GLDEPRecord> known_;
    int dragged_ = 0;
};

}  // namespace

void BrowseGLGroupDep() {
    // Declared first so that it outlives the window and the designer, which both refer to it.
    Switches switches;
    Window w("Design Departmentalized Financial Statement", {0, 0, 450, kDesignedHeight});
    buildWindow(w, switches);
    DepartmentalDesigner manager(w, switches);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLGROUPDEP", &BrowseGLGroupDep);

}  // namespace qrv
