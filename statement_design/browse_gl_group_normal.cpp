// The line-item designer of a company without departments: the items of the current format in
// print order, added, changed and deleted through the line-item form, moved within the format, found
// by an account they hold, copied from another format, and test-printed. With several formats the
// format is named here.
#include <memory>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/framing_error.h"
#include "frame/procedure_frame.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/send_to.h"
#include "runtime/text.h"
#include "runtime/transaction.h"
#include "runtime/window_manager.h"
#include "statement_design/design_state.h"
#include "statement_design/designer_actions.h"
#include "statement_design/insert_key.h"
#include "statement_design/line_item_list.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/sort_positions.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/statement_formats.h"
#include "statement_design/test_print.h"
#include "suite/globals.h"
#include "suite/play_training.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kHelpTopic = "html/GL_Design_Financial_Statements.htm";
constexpr std::string_view kTrainingVideo = "GLFinDes";
constexpr const char* kList = "?Browse:1";

void buildWindow(Window& w) {
    w.prompt("?GLS:Description:Prompt", "Financial Statement Format", {});
    w.entry("?GLS:Description", {}, GLS.Description, "@s50");
    const Control& items = w.panel("?LineItems", {});
    w.list(kList, {}).columns({{"Line Item Description", 200}, {"Type", 80}}).in(items);
    w.button("?MoveUp", "", {}).icon("vsmoveup.ico").tip("Move record up one").in(items);
    w.button("?MoveDown", "", {}).icon("vsmovedn.ico").tip("Move record down one").in(items);
    w.button("?MoveTop", "Top", {}).tip("Move record to the top").in(items);
    w.button("?MoveBottom", "Bottom", {}).tip("Move record to the bottom").in(items);
    w.button("?SendTo", "", {}).icon("sendto.ico").tip("Send List Contents To...").in(items);
    w.button("?Insert", "&Insert", {}).in(items);
    w.button("?Change", "&Change", {}).in(items);
    w.button("?Delete", "&Delete", {}).in(items);
    w.button("?Find", "&Find", {}).in(items);
    w.button("?Training", "", {}).icon("training.ico").tip("Play training video");
    w.button("?Duplicate", "Duplicate Existing Format", {});
    w.button("?TestPrint", "Test Print", {});
    w.button("?Close", "Close", {});
    w.button("?Help", "Help", {});
}

// The list's texts: single and master accounts indented under the headings and totals.
LineItemList::Row rowOf(const GLGROUPRecord& g) {
    std::string description = clip(g.Description.str()), type;
    switch (lineItemKind(g).value_or(LineItemKind::Consolidation)) {
    case LineItemKind::Heading:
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

class PlainDesigner : public WindowManager {
public:
    using WindowManager::WindowManager;

    int Init() override {
        ProcedureName = "BrowseGLGroupNormal";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w.setHelp(HELPNAME.get().str(), std::string(kHelpTopic));
        w.alert(Key::Insert);
        for (int key : {Key::Ctrl + Key::Up, Key::Ctrl + Key::Down, Key::Ctrl + Key::PgUp, Key::Ctrl + Key::PgDn})
            w[kList].alert(key);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) frame->rememberEntries(w.id("?GLS:Description"), "GLS:Description");
        const bool several = MULTIPLESTATEMENTS.load() == 1;
        for (const char* equate : {"?GLS:Description", "?GLS:Description:Prompt", "?Duplicate"}) w[equate].hide(!several);
        if (Request == ChangeRecord && !formatHasItems(CurrentFormat.load())) {
            if (const std::vector<GLGROUPRecord> all = lineItemsInSortOrder(); !all.empty())
                CurrentFormat = firstInFileOrder();
        }
        adoptItemsForFirstFormat();
        w[kList].rows(&list_.model());
        reload();
        Open();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        if (insertKeyPressed(window())) return Level::DealtWith;
        return WindowManager::TakeWindowEvent();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.field() == w.id(kList)) {
            const int key = w.keyCode();
            if (key == Key::Ctrl + Key::Up) moveOne(-1);
            else if (key == Key::Ctrl + Key::Down) moveOne(+1);
            else if (key == Key::Ctrl + Key::PgUp) moveToEnd(false);
            else if (key == Key::Ctrl + Key::PgDn) moveToEnd(true);
            return Level::DealtWith;
        }
        return WindowManager::TakeFieldEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Insert")) insert();
        else if (field == w.id("?Change") || (field == w.id(kList) && isOpeningKey(w.keyCode()))) change();
        else if (field == w.id("?Delete")) remove();
        else if (field == w.id("?MoveUp")) moveOne(-1);
        else if (field == w.id("?MoveDown")) moveOne(+1);
        else if (field == w.id("?MoveTop")) moveToEnd(false);
        else if (field == w.id("?MoveBottom")) moveToEnd(true);
        else if (field == w.id("?Find")) find();
        else if (field == w.id("?Duplicate")) duplicate();
        else if (field == w.id("?TestPrint")) {
            testPrint(w);
            reload();
        } else if (field == w.id("?SendTo")) sendTo(w, [&] { return listText(w[kList]); }, "Financial Statement Line Items");
        else if (field == w.id("?Training")) playTrainingVideo(w, kTrainingVideo);
        else if (field == w.id("?Help")) w.pressKey(Key::F1);
        else if (field == w.id("?Close")) return close();
        return WindowManager::TakeAccepted();
    }

    int TakeCloseEvent() override {
        if (window().eventCode() != Ev::CloseDown && refusedNameless(window(), !list_.rows().empty())) return Level::DealtWith;
        return WindowManager::TakeCloseEvent();
    }

private:
    static bool isOpeningKey(int key) { return key == Key::MouseLeft2 || key == Key::Enter; }
    static uint16_t firstInFileOrder() {
        LocalRecord<GLGROUPRecord> g;
        g.file().setRecordOrder();
        return g.file().tryNext() == 0 ? g.rec.StatementID : CurrentFormat.load();
    }

    void reload(std::optional<uint16_t> highlight = std::nullopt) {
        std::vector<LineItemList::Row> rows;
        for (const GLGROUPRecord& g : lineItemsOfFormat(CurrentFormat.load())) rows.push_back(rowOf(g));
        Control& list = window()[kList];
        list_.fill(list, std::move(rows));
        if (highlight) list_.highlight(list, *highlight);
        window()["?SendTo"].disable(list_.rows().empty());
        window().refresh();
    }

    std::optional<GLGROUPRecord> highlighted() const { return list_.highlighted(window()[kList]); }

    // The line-item form on this thread, with the request; its response.
    int runForm(int request) {
        globalRequest() = request;
        UpdateGLGroupNormal();
        return globalResponse();
    }

    // A new item lands right after the highlighted one.
    void insert() {
        const std::optional<GLGROUPRecord> after = highlighted();
        NewItemCreditDebit.set(after ? after->CREDITDEBIT : Str<1>());
        DesignerHeight = static_cast<uint16_t>(window().at().h);
        if (runForm(InsertRecord) != RequestCompleted) return reload();
        const uint16_t added = GLG.GROUPID;
        placeAfter(added, after);
        reload(added);
    }

    void change() {
        const std::optional<GLGROUPRecord> item = highlighted();
        if (!item) return;
        DesignerHeight = static_cast<uint16_t>(window().at().h);
        GLG = *item;
        runForm(ChangeRecord);
        reload(item->GROUPID);
    }

    // The item goes with its members, and the items after it close the gap, as one unit of work.
    void remove() {
        const std::optional<GLGROUPRecord> item = highlighted();
        if (!item) return;
        if (message("Are you sure you want to delete the highlighted item?", "Confirm Delete", Icon::Question,
                    "&Yes|&No") != 1)
            return;
        if (!deleteClosingGap(*item, [this](int request) { return runForm(request); })) return reload(item->GROUPID);
        reload(neighbourOf(*item));
    }
    std::optional<uint16_t> neighbourOf(const GLGROUPRecord& gone) const {
        std::optional<uint16_t> before;
        for (const LineItemList::Row& r : list_.rows()) {
            if (r.item.GROUPID == gone.GROUPID) return before;
            before = r.item.GROUPID;
        }
        return before;
    }

    // Moves work within the format: up and down exchange places with the format's neighbouring item;
    // top and bottom take the place of its first or last item, the items in between moving one on.
    void moveOne(int direction) {
        const std::optional<GLGROUPRecord> item = highlighted();
        if (!item) return;
        const std::vector<LineItemList::Row>& rows = list_.rows();
        const int row = window()[kList].selectedRow() + direction;
        if (row < 1 || row > static_cast<int>(rows.size())) return;
        writeMove(exchanged(itemPositions(), item->GROUPID, rows[row - 1].item.GROUPID), item->GROUPID);
    }
    void moveToEnd(bool bottom) {
        const std::optional<GLGROUPRecord> item = highlighted();
        if (!item || list_.rows().empty()) return;
        const GLGROUPRecord& end = bottom ? list_.rows().back().item : list_.rows().front().item;
        writeMove(movedTo(itemPositions(), item->GROUPID, end.SortID), item->GROUPID);
    }
    void writeMove(const PositionPlan& plan, uint16_t moved) {
        if (auto failure = writePositions(plan)) reportSwapError(*failure, "Shift Stage");
        reload(moved);
    }

    // The item of the format that holds the account opens for change.
    void find() {
        globalRequest() = SelectRecord;
        if (!ProcedureRegistry::instance().contains("BROWSEGLMASTER")) return;
        ProcedureRegistry::instance().call("BROWSEGLMASTER");
        if (globalResponse() != RequestCompleted) return;
        const std::string account = clip(GLM.AccountNumber.str());
        for (const GLGRPMEMRecord& m : membersHoldingAccount(account)) {
            const std::optional<GLGROUPRecord> owner = readLineItem(m.GROUPID);
            if (!owner || owner->StatementID != CurrentFormat.load()) continue;
            list_.highlight(window()[kList], owner->GROUPID);
            return change();
        }
        message("Account " + account + " has not been assigned to any line|item in this financial statement.",
                "Account Not Assigned", Icon::Information);
    }

    void duplicate() {
        DuplicateFormat();
        reload();
    }

    int close() {
        window().updateAll();
        if (refusedNameless(window(), !list_.rows().empty())) return Level::DealtWith;
        SetResponse(RequestCompleted);
        return Level::DealtWith;
    }

    LineItemList list_;
};

}  // namespace

void BrowseGLGroupNormal() {
    Window w("Financial Statement Line Items", {0, 0, 360, 240});
    buildWindow(w);
    PlainDesigner manager(w);
    globalResponse() = manager.Run();
}

static const ProcedureRegistrar reg("BROWSEGLGROUPNORMAL", &BrowseGLGroupNormal);

}  // namespace qrv
