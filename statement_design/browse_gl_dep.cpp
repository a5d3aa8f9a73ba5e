// The department picker: every department, "CON" among them, from which a caller takes one.
#include <memory>

#include "data/glstmt.h"
#include "runtime/windows/browse.h"
#include "runtime/values/text.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

class DepartmentPicker : public WindowManager {
public:
    DepartmentPicker(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseGLDep";
        // GLD is also the record the list below is built on, so the department it holds on entry
        // is copied before anything else runs. Once the list is set up it is located at this
        // value; a blank one skips that step.
        const std::string typed = clip(GLD.DepartmentID.str());
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w.setHelp(HELPNAME.get().str(), "BrowseGLDep");
        // Opened to select, Close answers RequestCancelled, so a caller can tell leaving from
        // choosing; opened for any other request, it answers RequestCompleted.
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, GLD);
        list_->addField(GLD.DepartmentID);
        list_->addField(GLD.Description);
        list_->addSortOrder("KEYDEPARTMENTID");
        list_->addLocator("GLD:DepartmentID");
        list_->setButtons({.select = w.id("?Select")});
        // Choosing only has a meaning for a caller that asked with SelectRecord, so the button
        // stays hidden otherwise.
        w["?Select"].hide(Request != SelectRecord);
        list_->Init();
        if (!typed.empty()) list_->locate(typed);
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?Help")) {
            w.updateAll();
            // The button answers by pressing F1, so that it and the key lead to the same help, the
            // one Init set.
            w.pressKey(Key::F1);
        }
        return WindowManager::TakeAccepted();
    }

private:
    View& view_;
    std::unique_ptr<Browse> list_;
};

}  // namespace

void BrowseGLDep() {
    View view(GLD);
    Window w("Select a Department", {0, 0, 220, 160});
    ListColumn id("Department ID", 50, "@s5");
    id.right = true;
    w.list("?Browse:1", {}).columns({id, {"Description", 160, "@s40"}});
    w.button("?Select", "&Select", {});
    w.button("?Close", "Close", {});
    w.button("?Help", "Help", {});
    DepartmentPicker manager(w, view);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLDEP", &BrowseGLDep);

}  // namespace qrv
