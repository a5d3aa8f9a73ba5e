// BrowseMCGLStmt: the list of multi-company formats, each added, changed or deleted through the format
// form. A company whose line items have no format yet keeps them under "Standard Financial Statement",
// made the first time the list opens, as the single-company format list does.
#include <memory>

#include "data/glstmt.h"
#include "multicompany/mc_designer_procedures.h"
#include "runtime/browse.h"
#include "runtime/window_manager.h"
#include "statement_design/insert_key.h"
#include "statement_design/statement_formats.h"
#include "suite/globals.h"
#include "suite/play_training.h"

namespace qrv {

namespace {

constexpr std::string_view kMcFormatListHelpTopic = "html/GL_Multi_Financial.htm";

void buildMcFormatListWindow(Window& w) {
    w.list("?Browse:1", {4, 4, 232, 150}).columns({{"Financial Statement Description", 200, "@s50"}});
    w.button("?SendTo", "", {4, 160, 20, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?Training", "", {26, 160, 20, 14}).icon("training.ico").tip("Play training video");
    w.button("?Insert", "&Insert", {48, 160, 40, 14});
    w.button("?Change", "&Change", {90, 160, 40, 14});
    w.button("?Delete", "&Delete", {132, 160, 40, 14});
    w.button("?Close", "Close", {174, 160, 30, 14});
    w.button("?Help", "Help", {206, 160, 30, 14});
}

class McFormatListWindow : public WindowManager {
public:
    McFormatListWindow(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseMCGLStmt";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w.setHelp(HELPNAME.get().str(), std::string(kMcFormatListHelpTopic));
        w.alert(Key::Insert);
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        makeStandardFormatWhenMissing().report();
        list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, GLS);
        list_->addField(GLS.Description);
        list_->addSortOrder("KEYSTATEMENTID");
        list_->setFilter("(GLS:MultiCompany=1)");
        list_->setButtons({.insert = w.id("?Insert"),
                           .change = w.id("?Change"),
                           .remove = w.id("?Delete"),
                           .sendTo = w.id("?SendTo")});
        list_->Init();
        Open();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        if (insertKeyPressed(window())) return Level::DealtWith;
        return WindowManager::TakeWindowEvent();
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?Training")) playTrainingVideo(w, "glmcfinancials");
        if (w.field() == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    int Run(int, int request) override {
        if (Request == ViewRecord) return RequestCancelled;
        globalRequest() = request;
        UpdateMCGLStmt();
        return globalResponse();
    }

private:
    View& view_;
    std::unique_ptr<Browse> list_;
};

}  // namespace

void BrowseMCGLStmt() {
    View view(GLS);
    Window w("Multi-Company Statement Formats", {0, 0, 240, 180});
    buildMcFormatListWindow(w);
    McFormatListWindow manager(w, view);
    globalResponse() = manager.Run();
}

}  // namespace qrv
