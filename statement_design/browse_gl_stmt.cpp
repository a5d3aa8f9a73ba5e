// The list of statement formats, when a company keeps several: formats are added, named and
// designed through the format form, which opens the line-item designer. Multi-company formats are
// not listed. A company switched to several formats keeps its line items under "Standard Financial
// Statement", made the first time the list opens.
#include "data/glstmt.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "statement_design/design_state.h"
#include "statement_design/format_list.h"
#include "statement_design/statement_design_procedures.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr std::string_view kStatementListHelpTopic = "html/GL_Design_Financial_Statements.htm";

void buildStatementListWindow(Window& w) {
    w.list("?Browse:1", {}).columns({{"Financial Statement Description", 200, "@s50"}});
    w.button("?SendTo", "", {}).icon("sendto.ico").tip("Send List Contents To...");
    addUpdateButtons(w, {});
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

// Before the form adds a format or renames one, it is offered the other formats to copy from.
class StatementFormatList : public FormatListWindow {
public:
    StatementFormatList(Window& w, View& view)
        : FormatListWindow(
              w, view, {.procedureName = "BrowseGLStmt", .helpTopic = kStatementListHelpTopic, .form = &UpdateGLStmt},
              false) {}

private:
    void beforeForm(int request) override {
        if (request == InsertRecord) {
            FirstFormatAdded = formats().rowCount() == 0 ? 1 : 0;
            offerFormatsForDuplication(0);
        } else if (request == ChangeRecord) {
            offerFormatsForDuplication(GLS.StatementID);
        }
    }
};

}  // namespace

void BrowseGLStmt() {
    View view(GLS);
    Window w("Financial Statement Formats", {0, 0, 240, 180});
    buildStatementListWindow(w);
    StatementFormatList manager(w, view);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSEGLSTMT", &BrowseGLStmt);

}  // namespace qrv
