/*
 * Shows the statement formats of one kind, single-company or multi-company as chosen at
 * construction, in a browse tied to the window's buttons, and turns the Insert key into a press of
 * the Insert button.
 */
#include "statement_design/format_list.h"

#include "data/glstmt.h"
#include "statement_design/insert_key.h"
#include "statement_design/statement_formats.h"

namespace qrv {

int FormatListWindow::Init() {
    if (int level = openList()) return level;
    Window& w = window();
    w.alert(Key::Insert);
    // This runs before the browse is set up, so a format made here can be among its rows; a
    // failure is reported and the list still opens.
    makeStandardFormatWhenMissing().report();
    list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, GLS);
    list_->addField(GLS.Description);
    list_->addSortOrder("KEYSTATEMENTID");
    list_->setFilter(multiCompany_ ? "(GLS:MultiCompany=1)" : "(GLS:MultiCompany=0)");
    list_->setButtons(
        {.insert = w.id("?Insert"), .change = w.id("?Change"), .remove = w.id("?Delete"), .sendTo = w.id("?SendTo")});
    list_->Init();
    Open();
    return Level::GoOn;
}

int FormatListWindow::TakeWindowEvent() {
    if (insertKeyPressed(window())) return Level::DealtWith;
    return RecordList::TakeWindowEvent();
}

}  // namespace qrv
