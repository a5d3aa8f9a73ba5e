// BrowseMCGLStmt: the list of multi-company formats, each added, changed or deleted through the format
// form. A company whose line items have no format yet keeps them under "Standard Financial Statement",
// made the first time the list opens, as the single-company format list does.
#include "data/glstmt.h"
#include "multicompany/mc_designer_procedures.h"
#include "runtime/windows/update_buttons.h"
#include "statement_design/format_list.h"

namespace qrv {

namespace {

constexpr std::string_view kMcFormatListHelpTopic = "html/GL_Multi_Financial.htm";

void buildMcFormatListWindow(Window& w) {
    w.list("?Browse:1", {4, 4, 232, 150}).columns({{"Financial Statement Description", 200, "@s50"}});
    w.button("?SendTo", "", {4, 160, 20, 14}).icon("sendto.ico").tip("Send List Contents To...");
    w.button("?Training", "", {26, 160, 20, 14}).icon("training.ico").tip("Play training video");
    addUpdateButtons(w, {48, 160, 40, 14}, {.step = {42, 0}});
    w.button("?Close", "Close", {174, 160, 30, 14});
    w.button("?Help", "Help", {206, 160, 30, 14});
}

}  // namespace

void BrowseMCGLStmt() {
    View view(GLS);
    Window w("Multi-Company Statement Formats", {0, 0, 240, 180});
    buildMcFormatListWindow(w);
    FormatListWindow manager(w, view,
                             {.procedureName = "BrowseMCGLStmt",
                              .helpTopic = kMcFormatListHelpTopic,
                              .trainingVideo = "glmcfinancials",
                              .form = &UpdateMCGLStmt},
                             true);
    globalResponse() = manager.Run();
}

}  // namespace qrv
