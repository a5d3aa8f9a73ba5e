// The cash-flow categories: kept from the host's menu, and picked by the line-item forms. The first
// opening on a company without categories makes the default ones and gives every line item its
// default category.
#include <memory>

#include "data/glstmt.h"
#include "runtime/windows/browse.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/update_buttons.h"
#include "statement_design/cash_flow_categories.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kHelpTopic = "html/GL_Design_Financial_Statements.htm#CashFlow";

void buildWindow(Window& w) {
    w.list("?Browse:1", {}).columns({{"Category", 240, "@s60"}});
    // The suffix is part of the button names, and Init looks them up as ?INSERT:3, ?CHANGE:3 and
    // ?DELETE:3.
    addUpdateButtons(w, {}, {.upperCase = true, .suffix = ":3"});
    w.button("?CLOSE", "&Close", {});
    w.button("?HELP", "&Help", {});
    w.button("?SELECT", "&Select", {});
    w.button("?MOVEUP", "", {}).icon("vsmoveup.ico").tip("Move Up");
    w.button("?MOVEDOWN", "", {}).icon("vsmovedn.ico").tip("Move Down");
}

class CategoryList : public Browse {
public:
    CategoryList(WindowManager& m, int control, View& view) : Browse(m, control, view, GLCF), window_(m.window()) {}
    Str<60> text;
    void SetQueueRecord() override {
        // The shown text is worked out from the record now in GLCF, so it must be set before the
        // base operation handles the row.
        text = cashFlowListText(GLCF);
        Browse::SetQueueRecord();
    }
    // A heading cannot be picked: the line items take sub-categories only.
    int TakeEvent() override {
        const Event& e = window_.event();
        // Picking means the Select button, or a double click or Enter on the list, and only when
        // the window was opened to select; otherwise the event goes on to Browse untouched.
        const bool picking = e.code == Ev::Accepted && selectRequested_ &&
                             (e.control == selectButton_ ||
                              (e.control == listControl_ && (e.key == Key::MouseLeft2 || e.key == Key::Enter)));
        if (picking && highlighted()) {
            // Brings the highlighted row into GLCF, since the heading test reads the record and
            // not the list.
            updateBuffer();
            if (isCategoryHeading(sortHundredths(GLCF))) {
                message("Please select a sub-category", "Cannot Select Heading", Icon::Asterisk);
                // Returning here keeps the event from Browse::TakeEvent, so the heading is not
                // taken as the choice and the user can pick another row.
                return Level::DealtWith;
            }
        }
        return Browse::TakeEvent();
    }
    // Until this is called the request flag is false and headings are not checked.
    void selectWith(int listControl, int selectButton, bool selectRequested) {
        listControl_ = listControl;
        selectButton_ = selectButton;
        selectRequested_ = selectRequested;
    }

private:
    Window& window_;
    int listControl_ = 0, selectButton_ = 0;
    bool selectRequested_ = false;
};

class CategoriesWindow : public WindowManager {
public:
    CategoriesWindow(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseGLCFlow";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w.setHelp(HELPNAME.get().str(), std::string(kHelpTopic));
        // Closing without a pick must tell a selecting caller that nothing was chosen; in other
        // uses, closing is the normal end.
        AddItem(w.id("?CLOSE"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        // Seeding comes before the list is made, so that the list finds the default rows; if it
        // fails, the window opens all the same.
        if (rowsOfCategories() == 0) (void)seedCashFlowCategories();  // a failure is not reported
        list_ = std::make_unique<CategoryList>(*this, w.id("?Browse:1"), view_);
        list_->addField(list_->text);
        list_->addSortOrder("KEYSORTID");
        list_->addLocator("GLCF:SORTID");
        list_->ProcedureNumber = 1;
        const bool maintaining = Request != ViewRecord;  // viewed, Insert, Change and Delete are tied to no list
        list_->setButtons({.insert = maintaining ? w.id("?INSERT:3") : 0,
                           .change = maintaining ? w.id("?CHANGE:3") : 0,
                           .remove = maintaining ? w.id("?DELETE:3") : 0,
                           .select = w.id("?SELECT")});
        // The list gets the control numbers a second time because its own heading check runs
        // before Browse sees the event.
        list_->selectWith(w.id("?Browse:1"), w.id("?SELECT"), Request == SelectRecord);
        w["?SELECT"].hide(Request != SelectRecord);
        list_->Init();
        // With the window opened here, Ask does not open it again.
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        // The move and help buttons have no registered response, so the base call below leaves the
        // window open after them; that call is still needed for ?CLOSE.
        if (field == w.id("?MOVEUP")) move(-1);
        else if (field == w.id("?MOVEDOWN")) move(+1);
        else if (field == w.id("?HELP")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    // The number is ignored because there is one form to run. The request is set on the thread
    // just before the call, as Init cleared it when this window started, and the form's response
    // is read back from the same place.
    int Run(int, int request) override {
        globalRequest() = request;
        UpdateGLCFlow();
        return globalResponse();
    }

private:
    static int rowsOfCategories() { return static_cast<int>(cashFlowRows().size()); }

    void move(int direction) {
        if (!list_->highlighted()) return;
        list_->updateBuffer();
        const uint32_t id = GLCF.RECORDID;
        const std::vector<CashFlowRow> rows = cashFlowRows();
        // Positions count from 1, so the row at index 2 becomes position 3, and 0 means the
        // highlighted record is not among the rows.
        int position = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id) position = static_cast<int>(i) + 1;
        const std::vector<CashFlowRow> moved = cashFlowRowsAfterMove(rows, position, direction);
        // An empty result means there is no new order to write, so the list is left as it stands.
        if (moved.empty()) return;
        if (writeCashFlowOrder(moved).failed()) return;  // shown
        (void)access(GLCF).tryFetch("KEYRECORDID");  // GLCF.RECORDID still names the moved row
        // The list is read again only once the new order is written and the moved record fetched,
        // so GLCF no longer holds its old place.
        list_->resetFromFile();
    }

    View& view_;
    // Made in Init; move uses it unchecked, which holds because Run does not enter the event loop
    // when Init stops early.
    std::unique_ptr<CategoryList> list_;
};

}  // namespace

void BrowseGLCFlow() {
    // The manager keeps references to the view and the window, so both are declared before it and
    // destroyed after it.
    View view(GLCF);
    Window w("Cash Flow Statement Categories", {0, 0, 260, 200});
    buildWindow(w);
    CategoriesWindow manager(w, view);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLCFLOW", &BrowseGLCFlow);

}  // namespace qrv
