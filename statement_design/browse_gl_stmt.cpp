// The list of statement formats, when a company keeps several: formats are added, named and
// designed through the format form, which opens the line-item designer. Multi-company formats are
// not listed. A company switched to several formats keeps its line items under "Standard Financial
// Statement", made the first time the list opens.
#include <memory>

#include "data/glstmt.h"
#include "runtime/browse.h"
#include "runtime/local_record.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "statement_design/design_state.h"
#include "statement_design/insert_key.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/statement_formats.h"
#include "suite/globals.h"
#include "suite/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kStatementListHelpTopic = "html/GL_Design_Financial_Statements.htm";

void buildStatementListWindow(Window& w) {
    w.list("?Browse:1", {}).columns({{"Financial Statement Description", 200, "@s50"}});
    w.button("?SendTo", "", {}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?Insert", "&Insert", {});
    w.button("?Change", "&Change", {});
    w.button("?Delete", "&Delete", {});
    w.button("?Close", "Close", {});
    w.button("?Help", "Help", {});
}

// The formats duplication may copy from: every listed format but `except`.
void offerFormatsForDuplication(uint16_t except) {
    auto q = StatementQ.lock();
    q->free();
    LocalRecord<GLSTMTRecord> f;
    f.file().set("KEYSTATEMENTID");
    while (f.file().tryNext() == 0) {
        if (f.rec.MultiCompany != 0 || f.rec.StatementID == except) continue;
        q->row.QDESCRIPTION = f.rec.Description;
        q->row.QSTATEMENTID = f.rec.StatementID;
        q->add();
    }
}

class FormatListWindow : public WindowManager {
public:
    FormatListWindow(Window& w, View& view) : WindowManager(w), view_(view) {}

    int Init() override {
        ProcedureName = "BrowseGLStmt";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w.setHelp(HELPNAME.get().str(), std::string(kStatementListHelpTopic));
        w.alert(Key::Insert);
        AddItem(w.id("?Close"), Request == SelectRecord ? RequestCancelled : RequestCompleted);
        makeStandardFormatWhenMissing().report();
        list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, GLS);
        list_->addField(GLS.Description);
        list_->addSortOrder("KEYSTATEMENTID");
        list_->setFilter("(GLS:MultiCompany=0)");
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
        if (w.field() == w.id("?Help")) w.pressKey(Key::F1);
        return WindowManager::TakeAccepted();
    }

    using WindowManager::Run;
    int Run(int, int request) override {
        if (Request == ViewRecord) return RequestCancelled;
        if (request == InsertRecord) {
            FirstFormatAdded = list_->rowCount() == 0 ? 1 : 0;
            offerFormatsForDuplication(0);
        } else if (request == ChangeRecord) {
            offerFormatsForDuplication(GLS.StatementID);
        }
        globalRequest() = request;
        UpdateGLStmt();
        return globalResponse();
    }

private:
    View& view_;
    std::unique_ptr<Browse> list_;
};

}  // namespace

void BrowseGLStmt() {
    View view(GLS);
    Window w("Financial Statement Formats", {0, 0, 240, 180});
    buildStatementListWindow(w);
    FormatListWindow manager(w, view);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLSTMT", &BrowseGLStmt);

}  // namespace qrv
