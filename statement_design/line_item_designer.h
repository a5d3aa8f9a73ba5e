#pragma once
// What the two line-item designers share: the list of the current format's items, the move keys, and
// the actions on the highlighted item — insert right after it, change, delete closing the gap, and
// the four moves among the items the list shows — each change of positions one unit of work.

#include <optional>
#include <vector>

#include "data/glstmt.h"
#include "runtime/window_manager.h"
#include "runtime/window_resizer.h"
#include "statement_design/line_item_list.h"
#include "statement_design/sort_positions.h"
#include "runtime/result.h"

namespace qrv {

class LineItemDesigner : public WindowManager {
public:
    LineItemDesigner(Window& window, const char* list, int designedHeight)
        : WindowManager(window), listEquate_(list), resizer_(window, designedHeight) {}

    int TakeFieldEvent() override;  // the move keys of the list
    int TakeCloseEvent() override;  // a nameless format with items stays open

protected:
    // The rows the list shows, in sort order.
    virtual std::vector<LineItemList::Row> rowsShown() const = 0;
    // The designer's line-item form on this thread with the request; its response.
    virtual int runForm(int request) = 0;
    virtual void reportMoveFailure(const Result& failure, uint16_t position) = 0;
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
    void moveOne(int direction);  // -1 up, +1 down: exchanges places with the neighbouring row
    void moveToEnd(bool bottom);  // to the place of the first or last row
    void moveRowOnto(int from, int to);  // a row dropped on another
    int close();

private:
    void writeMove(const PositionPlan& plan, uint16_t moved);
    std::optional<uint16_t> neighbourOf(uint16_t gone) const;

    const char* listEquate_;
    LineItemList list_;
    WindowResizer resizer_;
};

}  // namespace qrv
