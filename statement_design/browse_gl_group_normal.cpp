// The line-item designer of a company without departments: the items of the current format in
// print order, added, changed and deleted through the line-item form, moved in the order of the whole
// file (past the items of other formats too, so that a move may leave the list as it was), found
// by an account they hold, copied from another format, and test-printed. With several formats the
// format is named here.
#include <memory>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/framing_error.h"
#include "frame/procedure_frame.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/send_to.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/windows/window_manager.h"
#include "statement_design/design_state.h"
#include "statement_design/designer_actions.h"
#include "statement_design/insert_key.h"
#include "statement_design/line_item_designer.h"
#include "statement_design/line_item_list.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/sort_positions.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/statement_formats.h"
#include "statement_design/test_print.h"
#include "suite/services/play_training.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kGroupListHelpTopic = "html/GL_Design_Financial_Statements.htm";
constexpr std::string_view kGroupListTrainingVideo = "GLFinDes";
constexpr const char* kList = "?Browse:1";

constexpr int kGroupListDesignedHeight = kPlainDesignerHeight;
// Under the list, each keeping its distance from the window's bottom edge.
constexpr const char* kUnderTheList[] = {"?Insert",   "?Change",    "?Delete", "?Find", "?Duplicate",
                                         "?Training", "?TestPrint", "?Help",   "?Close"};

// The list is drawn here at its place for several formats; Init sets its top and height again.
void buildGroupListWindow(Window& w) {
    w.prompt("?GLS:Description:Prompt", "Financial Statement Format", {6, 9, 92, 10});
    w.entry("?GLS:Description", {100, 8, 206, 12}, GLS.Description, "@s50");
    w.button("?SendTo", "", {312, 82, 20, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.list(kList, {6, 28, 300, 138}).columns({{"Line Item Description", 200}, {"Type", 80}});
    addUpdateButtons(w, {6, 169, 45, 14}, {.step = {48, 0}});
    w.button("?Help", "Help", {261, 186, 45, 14});
    w.button("?Duplicate", "Duplicate Existing Format", {206, 169, 100, 14});
    w.button("?Find", "&Find", {150, 169, 45, 14});
    w.button("?Close", "Close", {309, 186, 45, 14});
    w.button("?MoveUp", "", {312, 46, 20, 14}).icon("vsmoveup.ico").tip("Move record up one");
    w.button("?MoveTop", "", {312, 28, 20, 14}).icon("vsmovetop.ico").tip("Move record to the top");
    w.button("?MoveDown", "", {334, 46, 20, 14}).icon("vsmovedn.ico").tip("Move record down one");
    w.button("?MoveBottom", "", {312, 64, 20, 14}).icon("vsmovebottom.ico").tip("Move record to the bottom");
    w.button("?Training", "", {6, 186, 16, 14}).icon("training.ico").tip("Play training video");
    w.button("?TestPrint", "Test Print", {150, 186, 56, 14});
}

// The list's texts: single and master accounts indented under the headings and totals.
LineItemList::Row rowOf(const GLGROUPRecord& g) {
    std::string description = clip(g.Description.str()), type;
    // An unreadable type is taken as a consolidation item, which has no text of its own here, so
    // the item still appears, with its description and an empty type.
    switch (lineItemKind(g).value_or(LineItemKind::Consolidation)) {
        case LineItemKind::Heading:
            // A heading type that cannot be read counts as centered, while a blank one leaves the
            // type column empty.
            switch (kindOf<HeadingKind>(g.HEADINGTYPE.str()).value_or(HeadingKind::Centered)) {
                case HeadingKind::Page: type = "Page Heading"; break;
                case HeadingKind::Left: type = "Left Heading"; break;
                case HeadingKind::Centered: type = g.HEADINGTYPE.empty() ? "" : "Centered Heading"; break;
            }
            break;
        case LineItemKind::SingleAccount: description = "    " + description, type = "Single Account"; break;
        case LineItemKind::Master: description = "    " + description, type = "Master Account"; break;
        case LineItemKind::Total: type = "Total"; break;
        case LineItemKind::Consolidation: break;
    }
    return {g, {description, type}, {}};
}

// Adds to the shared designer the choice of a format that has items, rows without department or
// colour, and the search by account. Every item of the current format gets a row, so nothing is
// filtered out between the file and the list.
class PlainDesigner : public LineItemDesigner {
public:
    explicit PlainDesigner(Window& w)
        : LineItemDesigner(w, {.family = {.procedureName = "BrowseGLGroupNormal",
                                          .helpTopic = kGroupListHelpTopic,
                                          .trainingVideo = kGroupListTrainingVideo,
                                          .form = &UpdateGLGroupNormal},
                               .list = kList,
                               .designedHeight = kGroupListDesignedHeight,
                               .itemButtons = "",
                               .printButton = "?TestPrint",
                               .wholeFileOrder = true,
                               .listTakesFocus = true}) {}

    int Init() override {
        if (int level = openDesigner()) return level;
        Window& w = window();
        // Opened for change on a format without items while other items exist, the designer turns
        // to the format of the first record in the file, so that there is something to show. With
        // no items at all the format stays as it was, and for any other request an empty format is
        // left empty.
        if (Request == ChangeRecord && !formatHasItems(CurrentFormat.load())) {
            if (const std::vector<GLGROUPRecord> all = lineItemsInSortOrder(); !all.empty())
                CurrentFormat = firstInFileOrder();
        }
        // Runs once the format is settled and before the list is loaded, so that the rows already
        // include whatever it adopts.
        adoptItemsForFirstFormat();
        // The list follows the window's height, below the format's name when there are several.
        const bool several = severalFormats();
        // The first figure is the top, the second what the height falls short of the window's.
        // With one format the list starts at 4 and uses the place the format's name would take.
        resizer().stretch(w[kList], several ? 28 : 4, several ? 67 : 44);
        for (const char* equate : kUnderTheList) resizer().keepToBottom(w[equate]);
        resizeDownwards();
        setUpList();
        reload();
        if (!several) FirstField = w.id(kList);  // not the send-to button before it
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        // Find is carried out first; the event then goes on to the base class like any other.
        if (window().field() == window().id("?Find")) find();
        return LineItemDesigner::TakeAccepted();
    }

protected:
    std::vector<LineItemList::Row> rowsShown() const override {
        std::vector<LineItemList::Row> out;
        for (const GLGROUPRecord& g : lineItemsOfFormat(CurrentFormat.load())) out.push_back(rowOf(g));
        return out;
    }
    std::string sendToHeader() const override { return "Financial Statement Line Items"; }
    void reportMoveFailure(const Result& failure, uint16_t position, PositionWrite write, bool) override {
        reportSwapError(failure, position, swapSection(write));
    }
    const char* deleteQuestion() const override { return "Are you sure you want to delete the highlighted item?"; }

private:
    static uint16_t firstInFileOrder() {
        LocalRecord<GLGROUPRecord> g;
        // Record order follows the file, not a key, so this can be a different format from the one
        // whose item has the lowest position. If no record can be read the current format is kept.
        g.file().setRecordOrder();
        return g.file().tryNext() == 0 ? g.rec.StatementID : CurrentFormat.load();
    }

    // The item of the format that holds the account opens for change.
    void find() {
        globalRequest() = SelectRecord;
        // The account list is called through its registered name, and where none is registered the
        // search ends here. It answers in globalResponse and the chosen account is read from GLM;
        // anything but RequestCompleted means nothing was chosen.
        if (!ProcedureRegistry::instance().contains("BROWSEGLMASTER")) return;
        ProcedureRegistry::instance().call("BROWSEGLMASTER");
        if (globalResponse() != RequestCompleted) return;
        const std::string account = clip(GLM.AccountNumber.str());
        // An account may be held by items of several formats. If items of formats 1 and 2 hold it
        // and 2 is current, the first is passed over and the second opened. Members whose item
        // cannot be read are passed over too, and the first match ends the search.
        for (const GLGRPMEMRecord& m : membersHoldingAccount(account)) {
            const std::optional<GLGROUPRecord> owner = readLineItem(m.GROUPID);
            if (!owner || owner->StatementID != CurrentFormat.load()) continue;
            // Reloading with the owner's number puts the highlight on it, which makes it the item
            // change() opens.
            reload(owner->GROUPID);
            return change();
        }
        // Reached also when the account is held, but only by items of other formats.
        message("Account " + account + " has not been assigned to any line|item in this financial statement.",
                "Account Not Assigned", Icon::Information);
    }
};

}  // namespace

void BrowseGLGroupNormal() {
    Window w("Financial Statement Line Items", {0, 0, 360, kGroupListDesignedHeight});
    buildGroupListWindow(w);
    // The window is complete before the designer takes it, since Init looks up the controls by
    // name.
    PlainDesigner manager(w);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLGROUPNORMAL", &BrowseGLGroupNormal);

}  // namespace qrv
