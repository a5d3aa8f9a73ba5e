#pragma once
// What the two line-item designers share: how they open (name, help, the Insert key, the format's
// name shown when a company keeps several formats), the list of the current format's items, the move
// keys, the buttons of the item list, and the actions on the highlighted item — insert right after
// it, change, delete, and the four moves — each change of positions one unit of work. A designer
// differs from the other by a table of differences: the plain designer moves items, places a new one
// and closes a deleted one's gap in the order of the whole file; the departmental one moves items
// among the ones its list shows and makes room for a new item before its form opens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/glstmt.h"
#include "frame/record_list.h"
#include "runtime/windows/window_manager.h"
#include "runtime/windows/window_resizer.h"
#include "statement_design/line_item_list.h"
#include "statement_design/sort_positions.h"
#include "runtime/values/result.h"

namespace qrv {

struct DesignerMember {
    ListMember family{};  // as a list of the family; its form is the line-item form
    const char* list{};  // the item list
    int designedHeight{};
    std::string_view itemButtons{};  // the item list's buttons' suffix: "" (?Insert) or ":2" (?Insert:2)
    const char* printButton{};  // the test print's button
    bool wholeFileOrder{};  // the moves, a new item's place and a deleted item's gap are the whole file's
    bool listTakesFocus{};  // after an insert, a delete or a move the list has the focus
};

class LineItemDesigner : public WindowManager {
public:
    explicit LineItemDesigner(Window& window, DesignerMember member)
        : WindowManager(window), member_(member), resizer_(window, member.designedHeight) {}

    int TakeWindowEvent() override;  // the Insert key presses the item list's Insert
    int TakeFieldEvent() override;  // the move keys of the list
    int TakeCloseEvent() override;  // a nameless format with items stays open
    // The item list's buttons, the moves, Duplicate, the test print, Send To, Training, Help and Close.
    int TakeAccepted() override;

protected:
    // The procedure's name and the window manager's Init, the help page, the Insert key, the format's
    // name remembered and shown (with Duplicate) only when the company keeps several formats: GoOn,
    // or the level that ends the member's Init.
    int openDesigner();
    static bool severalFormats();
    static bool isOpeningKey(int key) { return key == Key::MouseLeft2 || key == Key::Enter; }
    // The rows the list shows, in sort order.
    virtual std::vector<LineItemList::Row> rowsShown() const = 0;
    // The name of the list's contents that Send To gives.
    virtual std::string sendToHeader() const = 0;
    // A move (`upOne`: Move Up) whose write of the kind failed at the position.
    virtual void reportMoveFailure(const Result& failure, uint16_t position, PositionWrite write, bool upOne) = 0;
    virtual const char* deleteQuestion() const = 0;
    // A new item is about to be made after `after` (none: the list is empty).
    virtual void beforeInsert(const std::optional<GLGROUPRecord>& after) { (void)after; }

    void setUpList();  // the list's move keys and rows
    // The controls that follow the window's height are given to the resizer first.
    WindowResizer& resizer() { return resizer_; }
    // The designer may be made taller downwards (its width as designed, up to 1000 high, never shorter
    // than designed); its controls are laid out for the height it opens with and on every resize.
    void resizeDownwards();
    void reload(std::optional<uint16_t> highlight = std::nullopt);
    std::optional<GLGROUPRecord> highlighted() const;
    const std::vector<LineItemList::Row>& rows() const { return list_.rows(); }
    Control& list() const;

    void insert();
    void change();
    void remove();
    // The list's rows in the order of the column heading clicked (a third click: sort order again).
    void sortByHeading(int column);
    void moveOne(int direction);  // -1 up, +1 down: exchanges places with the neighbouring row
    void moveToEnd(bool bottom);  // to the place of the first or last row
    void moveRowOnto(int from, int to);  // a row dropped on another
    int close();

private:
    void writeMove(const PositionPlan& plan, uint16_t moved, bool upOne = false);
    // The list shown again after an insert, a delete or a move, highlighting the item.
    void showChange(std::optional<uint16_t> highlight);
    std::optional<uint16_t> neighbourOf(uint16_t gone) const;

    // The designer's line-item form on this thread with the request; its response.
    int runForm(int request);

    DesignerMember member_;
    LineItemList list_;
    WindowResizer resizer_;
};

}  // namespace qrv
