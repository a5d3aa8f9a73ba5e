#include "statement_design/line_item_form.h"

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/framing_error.h"
#include "runtime/message_box.h"
#include "runtime/transaction.h"
#include "statement_design/line_item_editing.h"
#include "statement_design/line_item_members.h"
#include "statement_design/statement_design_procedures.h"

namespace qrv {

namespace {
std::vector<const RecordDesc*> itemFiles() {
    return {&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor(),
            &GLMASTERRecord::descriptor()};
}
}  // namespace

LineItemForm::LineItemForm(Window& window) : Form(window, access(GLG)) {}

void LineItemForm::clearMembersAtOpen() {
    const std::string failure =
        Request == InsertRecord ? dropWhatANewItemGathered(GLG.GROUPID) : dropDanglingMembers(GLG.GROUPID);
    if (!failure.empty()) message(failure, {}, Icon::Exclamation);
}

int LineItemForm::TakeCloseEvent() {
    if (Request != InsertRecord || Response == RequestCompleted || !updateFile().reserved())
        return Form::TakeCloseEvent();
    const uint16_t item = GLG.GROUPID;
    Transaction unit(itemFiles());
    if (refusedUnframed(unit, "Delete")) return Level::DealtWith;
    std::string failure = dropWhatANewItemGathered(item);
    const int level = failure.empty() ? Form::TakeCloseEvent() : Level::DealtWith;
    if (failure.empty() && level == Level::GoOn && unit.commit() != 0) failure = unit.error().text;
    if (failure.empty()) return level;
    unit.rollback();
    message(failure, {}, Icon::Exclamation);
    return Level::DealtWith;
}

int LineItemForm::RemoveRecord() {
    Transaction unit(itemFiles());
    if (refusedUnframed(unit, "Delete")) return Level::Notify;
    std::string failure = deleteMembersOf(GLG.GROUPID);
    if (failure.empty()) {
        if (const int level = Form::RemoveRecord(); level != Level::Benign) return level;
        if (unit.commit() != 0) failure = unit.error().text;
    }
    if (failure.empty()) return Level::Benign;
    message(failure, {}, Icon::Exclamation);
    return Level::Notify;
}

void LineItemForm::showCashFlowCategory() {
    FileManager& f = access(GLCF);
    f.clearBuffer();
    GLCF.RECORDID = GLG.CashFlowID;
    if (GLG.CashFlowID == 0 || f.tryFetch("KEYRECORDID") != 0) f.clearBuffer();
}

void LineItemForm::chooseCashFlowCategory() {
    window().updateAll();
    globalRequest() = SelectRecord;
    BrowseGLCFlow();
    if (globalResponse() == RequestCompleted) GLG.CashFlowID = GLCF.RECORDID;
    showCashFlowCategory();
    Reset();
}

void LineItemForm::clearCashFlowCategory() {
    GLG.CashFlowID = 0;
    access(GLCF).clearBuffer();
    Reset();
}

}  // namespace qrv
