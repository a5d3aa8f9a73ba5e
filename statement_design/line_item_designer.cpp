/*
 * Routes the buttons and keys of a line-item designer to actions on the highlighted item, and
 * fills the list again after each change. A move is first worked out as a PositionPlan from the
 * current positions, then written and shown by writeMove. The form and the designer exchange data
 * through globals: GLG, NewItemCreditDebit and DesignerHeight are set before the form runs, and
 * GLG is read after an insert. The flag wholeFileOrder decides whether single steps, moves to an
 * end, new items and deletions work on the whole file or on the rows shown.
 */
#include "statement_design/line_item_designer.h"

#include <algorithm>

#include "frame/procedure_frame.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/send_to.h"
#include "runtime/windows/window_request.h"
#include "statement_design/design_state.h"
#include "statement_design/designer_actions.h"
#include "statement_design/insert_key.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/test_print.h"
#include "suite/services/session_globals.h"
#include "suite/services/play_training.h"

namespace qrv {

namespace {
// setUpList alerts these keys on the list, and TakeFieldEvent gives each its move. A new key has
// to be added in both places.
constexpr int kMoveKeys[] = {Key::Ctrl + Key::Up, Key::Ctrl + Key::Down, Key::Ctrl + Key::PgUp, Key::Ctrl + Key::PgDn};
constexpr int kMostHeight = 1000;
}  // namespace

Control& LineItemDesigner::list() const { return window()[member_.list]; }

int LineItemDesigner::openDesigner() {
    ProcedureName = std::string(member_.family.procedureName);
    if (int level = WindowManager::Init()) return level;
    Window& w = window();
    // Without a procedure frame the help page and the remembered entries are skipped, and the
    // designer opens all the same.
    if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
        frame->setHelpTopic(member_.family.helpTopic);
        frame->rememberEntries(w.id("?GLS:Description"), "GLS:Description");
    }
    w.alert(Key::Insert);
    for (const char* equate : {"?GLS:Description", "?GLS:Description:Prompt", "?Duplicate"})
        w[equate].hide(!severalFormats());
    return Level::GoOn;
}

bool LineItemDesigner::severalFormats() { return MULTIPLESTATEMENTS.load() == 1; }

int LineItemDesigner::runForm(int request) { return callForm(member_.family.form, request); }

int LineItemDesigner::TakeWindowEvent() {
    // The suffix picks the right button: "" gives "?Insert" and ":2" gives "?Insert:2".
    const std::string insert = "?Insert" + std::string(member_.itemButtons);
    if (insertKeyPressed(window(), insert.c_str())) return Level::DealtWith;
    return WindowManager::TakeWindowEvent();
}

int LineItemDesigner::TakeAccepted() {
    Window& w = window();
    const int field = w.field();
    auto is = [&](std::string_view equate) { return field == w.id(equate); };
    auto itemButton = [&](const char* name) { return is(std::string(name) + std::string(member_.itemButtons)); };
    // The list itself also leads to change(), when it is accepted with a double click or Enter;
    // with another key its acceptance falls through to the base class.
    if (itemButton("?Insert")) insert();
    else if (itemButton("?Change") || (field == list().id() && isOpeningKey(w.keyCode()))) change();
    else if (itemButton("?Delete")) remove();
    else if (is("?MoveUp")) moveOne(-1);
    else if (is("?MoveDown")) moveOne(+1);
    else if (is("?MoveTop")) moveToEnd(false);
    else if (is("?MoveBottom")) moveToEnd(true);
    else if (is("?Duplicate")) {
        // The copy may have replaced the items shown, so the list is filled again whatever the
        // response was.
        DuplicateFormat();
        reload();
    } else if (is(member_.printButton)) {
        testPrint(w);
        reload();
    } else if (is("?SendTo"))
        sendTo(
            w, [&] { return listText(list()); }, sendToHeader());
    else if (is("?Training")) playTrainingVideo(w, member_.family.trainingVideo);
    else if (is("?Help")) w.pressKey(Key::F1);
    else if (is("?Close")) return close();
    // Apart from Close, which returns its own level, each button handled above still goes on to
    // the window manager's own handling.
    return WindowManager::TakeAccepted();
}

void LineItemDesigner::setUpList() {
    for (int key : kMoveKeys) list().alert(key);
    list().rows(&list_.model());
}

void LineItemDesigner::resizeDownwards() {
    const int width = window().at().w;
    window().setResizable({width, resizer_.designedHeight(), width, kMostHeight});
    resizer_.layOut();
    AddItem(resizer_);
}

int LineItemDesigner::TakeFieldEvent() {
    Window& w = window();
    if (w.eventCode() == Ev::AlertKey && w.field() == w.id(member_.list)) {
        const int key = w.keyCode();
        if (key == Key::Ctrl + Key::Up) moveOne(-1);
        else if (key == Key::Ctrl + Key::Down) moveOne(+1);
        else if (key == Key::Ctrl + Key::PgUp) moveToEnd(false);
        else if (key == Key::Ctrl + Key::PgDn) moveToEnd(true);
        return Level::DealtWith;
    }
    return WindowManager::TakeFieldEvent();
}

int LineItemDesigner::TakeCloseEvent() {
    // A CloseDown event passes without the check, while other closing events are held back for a
    // nameless format with items.
    if (window().eventCode() != Ev::CloseDown && refusedNameless(window(), !rows().empty())) return Level::DealtWith;
    return WindowManager::TakeCloseEvent();
}

void LineItemDesigner::reload(std::optional<uint16_t> highlight) {
    // The list must be filled before the highlight is set, because the item is looked up among the
    // new rows and may have changed its place.
    list_.fill(list(), rowsShown());
    if (highlight) list_.highlight(list(), *highlight);
    window()["?SendTo"].disable(rows().empty());
    window().refresh();
}

std::optional<GLGROUPRecord> LineItemDesigner::highlighted() const { return list_.highlighted(list()); }

// The new item lands right after the highlighted one: in the plain designer it is moved there once
// the form has stored it; the departmental designer makes its place before the form opens.
void LineItemDesigner::insert() {
    if (Request == ViewRecord) return;  // viewed, the item list's buttons are tied to no list
    // The item is kept by value before the form runs, because placeAfter still needs it as it was
    // when the insert began.
    const std::optional<GLGROUPRecord> after = highlighted();
    // A new item starts with the credit or debit setting of the item it follows, or with a blank
    // one when nothing is highlighted.
    NewItemCreditDebit.set(after ? after->CREDITDEBIT : Str<1>());
    DesignerHeight = static_cast<uint16_t>(window().at().h);
    beforeInsert(after);
    // The list is filled again even when the form was given up, since beforeInsert may already
    // have moved items to make room.
    if (runForm(InsertRecord) != RequestCompleted) return showChange(std::nullopt);
    // GLG holds the item the form has just stored. Its number is taken at once, before placing the
    // item and refilling the list.
    const uint16_t added = GLG.GROUPID;
    if (member_.wholeFileOrder) placeAfter(added, after);
    showChange(added);
}

void LineItemDesigner::change() {
    const std::optional<GLGROUPRecord> item = highlighted();
    if (!item || Request == ViewRecord) return;
    DesignerHeight = static_cast<uint16_t>(window().at().h);
    // The form works on GLG, so the highlighted item is loaded there first. The item's number
    // comes from the local copy afterwards, whatever the form leaves in GLG.
    GLG = *item;
    runForm(ChangeRecord);
    reload(item->GROUPID);
}

// The item goes with its members (and in the plain designer the items after it close the gap), as one
// unit of work. Viewed, nothing goes: not even the members, which would go before the item's delete.
void LineItemDesigner::remove() {
    const std::optional<GLGROUPRecord> item = highlighted();
    if (!item || Request == ViewRecord) return;
    if (message(deleteQuestion(), "Confirm Delete", Icon::Question, "&Yes|&No") != 1) return;
    if (!deleteItem(
            *item, [this](int request) { return runForm(request); }, member_.wholeFileOrder))
        return showChange(item->GROUPID);
    // The neighbour is worked out before showChange refills the list, while rows() still contains
    // the deleted item.
    showChange(neighbourOf(item->GROUPID));
}

void LineItemDesigner::showChange(std::optional<uint16_t> highlight) {
    reload(highlight);
    if (member_.listTakesFocus) window().select(member_.list);
}

// Gives the row shown before the deleted one. With rows 3, 7 and 9, deleting 7 highlights 3, and
// deleting 3 gives nothing to highlight. An item not found among the rows gives the last row.
std::optional<uint16_t> LineItemDesigner::neighbourOf(uint16_t gone) const {
    std::optional<uint16_t> before;
    for (const LineItemList::Row& r : rows()) {
        if (r.item.GROUPID == gone) return before;
        before = r.item.GROUPID;
    }
    return before;
}

// The plain designer exchanges the item with its neighbour in the whole file, of whatever format; the
// departmental one with the neighbouring row its list shows.
void LineItemDesigner::moveOne(int direction) {
    const std::optional<GLGROUPRecord> item = highlighted();
    if (!item) return;
    if (member_.wholeFileOrder) {
        const std::vector<ItemPosition> items = itemPositions();
        // An item not found gives `at` equal to the size, which is tested below before the
        // neighbour is used. With items 4, 6 and 9, moving 6 up gives at 1 and neighbour 0; moving
        // 4 up gives neighbour -1 and nothing happens.
        const long at = std::find_if(items.begin(), items.end(),
                                     [&](const ItemPosition& i) { return i.groupId == item->GROUPID; }) -
                        items.begin();
        const long neighbour = at + direction;
        if (at == static_cast<long>(items.size()) || neighbour < 0 || neighbour >= static_cast<long>(items.size()))
            return;
        return writeMove(rotated(items, item->GROUPID, items[neighbour].groupId), item->GROUPID, direction < 0);
    }
    // The nearest row before or after the item in sort order, whatever order the list shows.
    const LineItemList::Row* neighbour = nullptr;
    // Suppose a heading shows the sort positions as 9, 2, 5. Moving 2 down first finds 9, then
    // replaces it with 5, which is nearer; moving 2 up finds no row and returns.
    for (const LineItemList::Row& r : rows()) {
        const bool onTheWay = direction < 0 ? r.item.SortID < item->SortID : r.item.SortID > item->SortID;
        if (onTheWay && (!neighbour || (direction < 0 ? r.item.SortID > neighbour->item.SortID
                                                      : r.item.SortID < neighbour->item.SortID)))
            neighbour = &r;
    }
    if (!neighbour) return;
    writeMove(exchanged(itemPositions(), item->GROUPID, neighbour->item.GROUPID), item->GROUPID, direction < 0);
}

// The plain designer moves the item to the first or last place of the whole file; the departmental one
// to the place of the first or last row its list shows.
void LineItemDesigner::moveToEnd(bool bottom) {
    const std::optional<GLGROUPRecord> item = highlighted();
    // The empty check also protects the search for the last or first row below, which needs at
    // least one row.
    if (!item || rows().empty()) return;
    if (member_.wholeFileOrder) {
        const std::vector<ItemPosition> items = itemPositions();
        if (items.empty()) return;
        return writeMove(rotated(items, item->GROUPID, bottom ? items.back().groupId : items.front().groupId),
                         item->GROUPID);
    }
    // The ends are found by sort position and not by place in the list, because a heading click
    // may have put the rows in another order.
    const auto bySort = [](const LineItemList::Row& a, const LineItemList::Row& b) {
        return a.item.SortID < b.item.SortID;
    };
    const GLGROUPRecord& end = bottom ? std::max_element(rows().begin(), rows().end(), bySort)->item
                                      : std::min_element(rows().begin(), rows().end(), bySort)->item;
    writeMove(movedTo(itemPositions(), item->GROUPID, end.SortID), item->GROUPID);
}

void LineItemDesigner::sortByHeading(int column) {
    list_.headingSort().clicked(column);
    reload();
}

// Rows count from 1, and a drop outside the list is ignored. The item goes to the sort position of
// the row it was dropped on, so dropping row 4 on a row with position 12 asks for position 12, in
// either kind of designer.
void LineItemDesigner::moveRowOnto(int from, int to) {
    const int count = static_cast<int>(rows().size());
    if (from < 1 || from > count || to < 1 || to > count) return;
    const uint16_t item = rows()[from - 1].item.GROUPID;
    writeMove(movedTo(itemPositions(), item, rows()[to - 1].item.SortID), item);
}

// `position` and `write` are filled by writePositions to say where and at which step a write
// failed. A failure the user has already been told of is not reported twice. The list is refilled
// in both cases, so it shows what the file holds.
void LineItemDesigner::writeMove(const PositionPlan& plan, uint16_t moved, bool upOne) {
    uint16_t position = 0;
    PositionWrite write = PositionWrite::Shift;
    if (Result written = writePositions(plan, &position, LineItemFile::Company, &write, moved);
        written.failed() && !written.wasTold())
        reportMoveFailure(written, position, write, upOne);
    showChange(moved);
}

int LineItemDesigner::close() {
    // Entries are brought up to date first, so the check on the name does not go by an older
    // value.
    window().updateAll();
    if (refusedNameless(window(), !rows().empty())) return Level::DealtWith;
    SetResponse(RequestCompleted);
    return Level::DealtWith;
}

}  // namespace qrv
