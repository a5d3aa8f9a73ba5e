/*
 * Carries the line item in GLG through the opening, the OK and the deletion of a form, and leaves
 * the lists, the layout and the kind's rules to the derived class. openItem sets up the frame,
 * primeItem readies the record and then its members, and showItem fills the lists before the
 * window opens. On OK the members are read from file again and tested before the base class
 * completes the record. The cash-flow category sits in a second buffer, GLCF, which is fetched
 * again to follow GLG.CashFlowID.
 */
#include "statement_design/line_item_form.h"

#include <algorithm>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "frame/procedure_frame.h"
#include "runtime/windows/control.h"
#include "runtime/values/text.h"
#include "runtime/windows/message_box.h"
#include "statement_design/design_state.h"
#include "statement_design/line_item_editing.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/statement_design_procedures.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {
std::vector<const RecordDesc*> itemFiles() {
    return {&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor(),
            &GLMASTERRecord::descriptor()};
}
}  // namespace

void addLineItemFormButtons(Window& w) { addOkCancelHelp(w, {}, 0, false); }

LineItemForm::LineItemForm(Window& window, FormMember member)
    : RecordForm(window, access(GLG), member), designedHeight_(window.at().h) {}

int LineItemForm::openItem(std::vector<std::pair<const char*, int>> extraHistory) {
    ConfirmDelete = false;  // the designer has asked
    if (int level = openForm()) return level;
    setUpHistoryAndFrame(std::move(extraHistory));
    return Level::GoOn;
}

bool LineItemForm::primeItem() {
    SetAlerts();
    if (PrimeUpdate() != Level::GoOn) return false;
    // Has to come after PrimeUpdate, because it deletes by GLG.GROUPID and that must already be
    // this item's number.
    clearMembersAtOpen();
    showCashFlowCategory();
    return true;
}

int LineItemForm::showItem() {
    refreshLists();
    layOut();
    setCaption();
    // An item whose type gives no kind leaves FirstField as it was.
    if (const std::optional<LineItemKind> kind = lineItemKind(GLG)) FirstField = window().id(radioOf(*kind));
    Open();
    return Level::GoOn;
}

int LineItemForm::TakeCompleted() {
    if (Request == ViewRecord) return RecordForm::TakeCompleted();
    // Brings what is on the screen into GLG first, since the tests below read the record and not
    // the controls.
    window().updateAll();
    const std::vector<GLGRPMEMRecord> members = membersOf(GLG.GROUPID);
    // The member's own takesItem is asked only when the rules have passed, and by then a single
    // account's number and description are already in GLG. Either refusal returns before the base
    // class completes the record.
    if (refusedOnOk(refusalOf(members), members) || !takesItem()) return Level::DealtWith;
    return RecordForm::TakeCompleted();
}

// The lists change by the height difference from their present height, so a second call on the
// same window would apply the difference twice. With a form designed 300 high and a designer of
// 220, a list of 110 would come to 30 and is held at 40.
void LineItemForm::takeDesignerHeight(std::initializer_list<const char*> memberLists) {
    const int height = DesignerHeight.load();
    if (height == 0 || height == kPlainDesignerHeight) return;
    Window& w = window();
    Rect at = w.at();
    at.h = height;
    w.moveTo(at);
    for (const char* equate : memberLists) {
        Rect list = w[equate].at();
        list.h = std::max(list.h + height - designedHeight_, kLeastListHeight);
        w[equate].moveTo(list);
    }
}

// Any request other than an insert takes the second path. A failure is reported, but the form
// still goes on to open.
void LineItemForm::clearMembersAtOpen() {
    Result cleared = Request == InsertRecord ? dropWhatANewItemGathered(GLG.GROUPID) : dropDanglingMembers(GLG.GROUPID);
    cleared.report();
}

int LineItemForm::RemoveRecord() {
    // Kept outside the lambda because the unit hands back only a Result, while the caller needs
    // the exact level of the base class's delete.
    int level = Level::Benign;
    const Result removed = UnitOfWork(itemFiles(), "Delete").run([&] {
        if (Result members = deleteMembersOf(GLG.GROUPID); members.failed()) return members;
        // The members go first, inside the same unit. When the record's own delete is refused, a
        // result other than success is returned so that the unit does not count as done.
        if ((level = Form::RemoveRecord()) != Level::Benign) return Result::told();
        return Result{};
    });
    if (level != Level::Benign) return level;
    // Reached with a benign level, so a failure here comes from the members' delete or from the
    // unit itself.
    return removed.ok() ? Level::Benign : Level::Notify;
}

void LineItemForm::setUpHistoryAndFrame(std::vector<std::pair<const char*, int>> extra) {
    // One copy per thread, shared by both forms because this method belongs to their base. It
    // outlives the single form, so a later form on the thread works with the same copy.
    thread_local GLGROUPRecord saved;
    Window& w = window();
    HistoryKey = Key::CtrlQuote;
    AddHistoryFile(GLG, saved);
    std::vector<std::pair<const char*, int>> fields = {
        {"?GLG:TYPE", 8},           {"?GLG:Description", 2},    {"?GLG:Description:2", 2}, {"?GLG:Description:3", 2},
        {"?GLG:HEADINGTYPE", 9},    {"?GLG:AccountNumber", 10}, {"?GLG:CREDITDEBIT", 4},   {"?GLG:INDENT", 6},
        {"?GLG:STATEMENTSTART", 7}, {"?GLG:FONT", 11}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    for (const auto& [equate, number] : fields) AddHistoryField(w.id(equate), number);
    ProcedureFrame* frame = ProcedureFrame::of(*this);
    if (!frame) return;
    frame->useEditMenu();
    frame->rememberEntries(w.id("?GLG:AccountNumber"), "GLG:AccountNumber");
    // The three description controls use one name here and one history number above, so they share
    // their remembered entries and letter case.
    for (const char* equate : {"?GLG:Description", "?GLG:Description:2", "?GLG:Description:3"}) {
        frame->rememberEntries(w.id(equate), "GLG:Description");
        frame->useLetterCase(w.id(equate), "GLG:Description");
    }
}

void LineItemForm::setCaption() {
    switch (Request) {
        case InsertRecord: window().setTitle("Adding a Financial Statement Item  (New)"); break;
        case ChangeRecord:
        case DeleteRecord:
            window().setTitle("Changing a Financial Statement Item  (" + clip(GLG.Description.str()) + ")");
            break;
        default: window().setTitle("View Record"); break;
    }
}

const char* LineItemForm::radioOf(LineItemKind kind) {
    switch (kind) {
        case LineItemKind::SingleAccount: return "?Type:Single";
        case LineItemKind::Master: return "?Type:Master";
        case LineItemKind::Total: return "?Type:Total";
        case LineItemKind::Consolidation: return "?Type:Consolidation";
        default: return "?Type:Heading";
    }
}

bool LineItemForm::isDoubleClick(int field, const char* list) const {
    return field == window().id(list) && window().keyCode() == Key::MouseLeft2;
}

// A selection can point past the end of a list that has become shorter: row 3 of a list with two
// rows gives 0. Callers can use any other result as a 1-based row.
int LineItemForm::highlightedRow(const char* list) const {
    const Control& c = window()[list];
    return c.selectedRow() >= 1 && c.selectedRow() <= c.rowCount() ? c.selectedRow() : 0;
}

// The lists are filled again after a success too, since members are written at once and the lists
// would otherwise show the old ones.
void LineItemForm::reportIfFailed(Result failure) {
    failure.report();
    refreshLists();
}

bool LineItemForm::refusedSecondAccount(size_t members) {
    if (lineItemKind(GLG) != LineItemKind::SingleAccount || members == 0) return false;
    message("You can add only one account number to a 'Single Account' line item.", "Adding Account Not Allowed",
            Icon::Exclamation, Button::Ok, 0, true);
    return true;
}

bool LineItemForm::refusedOnOk(const std::optional<LineItemRefusal>& refusal,
                               const std::vector<GLGRPMEMRecord>& members) {
    if (refusal) {
        message(refusal->text, refusal->title, refusal->icon, Button::Ok, 0, refusal->beep);
        if (refusal->toDescription) window().select("?GLG:Description:2");
        return true;
    }
    // members.front() needs at least one member. The rules in line_item_rules.cpp refuse a single
    // account without one, so a refusalOf that let an empty list through would break this step. A
    // description typed by the user is replaced by the account's.
    if (lineItemKind(GLG) == LineItemKind::SingleAccount) {
        GLG.AccountNumber = members.front().MemberAccount;
        GLG.Description = accountDescription(clip(members.front().MemberAccount.str()));
    }
    return false;
}

void LineItemForm::showCashFlowCategory() {
    FileManager& f = access(GLCF);
    f.clearBuffer();
    GLCF.RECORDID = GLG.CashFlowID;
    // A category of 0 is not looked up. When the lookup fails the buffer is cleared again, so the
    // form shows a blank category, while GLG.CashFlowID keeps its value.
    if (GLG.CashFlowID == 0 || f.tryFetch("KEYRECORDID") != 0) f.clearBuffer();
}

void LineItemForm::chooseCashFlowCategory() {
    window().updateAll();
    globalRequest() = SelectRecord;
    BrowseGLCFlow();
    if (globalResponse() == RequestCompleted) GLG.CashFlowID = GLCF.RECORDID;
    // Fetched again even when nothing was chosen, because the category list may have left GLCF on
    // another row than the item's own.
    showCashFlowCategory();
    Reset();
}

void LineItemForm::clearCashFlowCategory() {
    GLG.CashFlowID = 0;
    access(GLCF).clearBuffer();
    Reset();
}

}  // namespace qrv
