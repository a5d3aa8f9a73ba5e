#pragma once
// A browse: the list of a window over a view. It loads the view's rows into the list (one column
// per field added), keeps each row's records so the highlighted row can be put back into the
// record buffers (whenever the highlight moves, and before each button's action), sorts by one of
// its orders (a key, appended fields, a range, a locator), re-reads when a reset field changes, and
// runs the form of the list for the Insert, Change and Delete buttons (through the window
// manager's Run(number, request)) or ends the window with the highlighted row in select mode.
//
// The list holds a stretch of the view's rows, read a page at a time: it reads on when the
// highlight reaches its last row and back when it reaches its first, Home and End read the first
// or last page, and the locator and a re-read go straight to their record by its place in the
// order. So a list of any length reads only the pages a user looks at.
//
//     qrv::Browse list(manager, w.id("?Browse:1"), view, GLF);
//     list.addField(GLF.FiscalPeriod, "@n04");
//     list.addField(GLF.Description);
//     list.addSortOrder("KEYFISCALPERIODDOWN");
//     list.addLocator("GLF:FiscalPeriod");
//     list.setButtons({.insert = w.id("?Insert"), .change = w.id("?Change"), .remove = w.id("?Delete"),
//                      .select = w.id("?Select")});
//     list.Init();   // in the manager's Init, after WindowManager::Init

#include <string>
#include <vector>

#include "runtime/windows/control_binding.h"
#include "runtime/windows/control_list.h"
#include "runtime/records/view.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

class Browse : public WindowComponent {
public:
    struct Buttons {
        int insert = 0, change = 0, remove = 0, select = 0;
        int sendTo = 0;  // Send To: the list's rows to the clipboard or a text file
    };

    Browse(WindowManager& manager, int listControl, View& view, const RecordDesc& primary, void* buffer);
    template <class R>
    Browse(WindowManager& manager, int listControl, View& view, R& buffer)
        : Browse(manager, listControl, view, R::descriptor(), &buffer) {}

    // ---- set-up ----
    void addRecord(const RecordDesc& joined, void* buffer);  // a joined file's buffer, kept per row too
    template <class R>
    void addRecord(R& buffer) {
        addRecord(R::descriptor(), &buffer);
    }
    void addField(Binding source, std::string picture = {});  // the next column shows the source
    int addSortOrder(std::string key);  // its number (1-based); "" orders by record number
    void appendOrder(std::string fields);  // to the order added last ("GLF:Description, -GLF:Status")
    void addRange(Binding value);  // the order's next leading component equals the value at reset
    void addLocator(std::string field, int entryControl = 0);  // the order's locator
    void setFilter(std::string text);  // names bound on the view's names()
    void addResetField(Binding variable);  // a change of the variable re-reads the list
    void setButtons(Buttons b) { buttons_ = b; }
    int ProcedureNumber = 1;  // what the buttons hand to Run(number, request)
    // Rows read at a time: the list reads the next page when the highlight reaches its last row,
    // the page before when it reaches its first. It holds at most HeldPages pages, dropping rows
    // at the far end.
    int PageRows = 100;
    int HeldPages = 5;
    // Every second row takes the button-face colour as the background of its cells (where the
    // row's own colours leave the background to the list).
    bool Stripes = true;

    // The list's popup menu (right mouse button on the list). Init puts in an item for each button
    // the list was given; an item stands for a control and does what pressing it does (shown
    // disabled while the control is disabled, left out while it is hidden).
    void addPopupItem(std::string text, int control);
    void addPopupSeparator() { popup_.push_back({"-", 0}); }
    bool hasPopupItems() const { return !popup_.empty(); }

    // Takes its place in the window: rows of the list control, the buttons by request, the first order.
    void Init();

    // ---- running ----
    void setSort(int order);
    int currentSort() const { return sort_; }
    void replaceSort(std::string orderFields);  // a column header's order in place of the list's own
    void restoreSort();
    // Re-reads the rows around the buffer's record and highlights it on the row it had (its
    // successor in the order when it has gone).
    void resetFromFile();
    void updateBuffer();  // the highlighted row's records into their buffers
    // Highlights the first row at (or after) the text in the order's locator field, read by its
    // place in the order. Under a column header's order it works when that column is the locator's.
    void locate(std::string_view text);
    int ask(int request);  // the form for the highlighted row; its response

    // The row being filled (for SetQueueRecord overrides) and the rows loaded.
    TextListModel::Row& queueRow() { return *filling_; }
    TextListModel& queue() { return queue_; }
    int rowCount() const { return queue_.rowCount(); }
    int highlighted() const;
    // Whether the list's last reading failed (the database could not be read, say): the rows it
    // holds are not all there are, and an empty list is not known to be empty.
    bool readFailed() const { return readFailed_; }

    // ---- sorting by a column header ----
    // A click on a column header sorts the list by that column's field: a first click ascending,
    // a second descending, a third gives the list its own order back. Columns that show no field
    // of the list's records, or that the procedure refuses, do not sort.
    int headerSortColumn() const { return headerColumn_; }  // 0 when the list has its own order
    bool headerSortDescending() const { return headerDescending_; }
    std::string columnField(int column) const;  // "FIS:Description"; "" when the column shows no record field

    // ---- Send To ----
    // The list's rows as text: the column headings, then one line per row of the whole view, cells
    // separated by tabs. The rows the list holds stay as they are.
    std::string rowsAsText();
    // The header Send To sends the list under (none: the window's title).
    void setSendToHeader(std::string header) { sendToHeader_ = std::move(header); }
    // The Send To button: the user chooses the clipboard or a text file; the whole list goes there.
    void sendTo();

    // ---- hooks ----
    virtual void SetQueueRecord();  // fills queueRow() from the buffers: one text per field added
    virtual void Fetch() {}  // after the rows were loaded
    // Whether a click on the column's header may sort the list by the field.
    virtual bool AllowHeaderSort(int /*column*/, std::string_view /*field*/) { return true; }

    // ---- WindowComponent ----
    int TakeEvent() override;
    void Reset(bool force) override;

private:
    struct SortOrder {
        std::string key, appended;
        std::vector<Binding> range;
        int locatorField = -1;
        int locatorEntry = 0;
    };
    struct Column {
        Binding source;
        std::string picture;
    };
    using Snapshot = std::vector<std::vector<Value>>;  // per record, per field

    void applyOrder();
    const SortOrder* order() const;  // the list's own order in force; nullptr for none
    std::vector<Value> rangeValues() const;
    // Reading rows into the list. The view is positioned first; each reads up to `rows` rows.
    int pageRows() const;
    int readOn(int rc);
    void clearRows();
    int appendRows(int rows);
    int prependRows(int rows);
    TextListModel::Row formatRow();
    void afterLoad();
    void loadPage();  // the page after the last row held
    void loadPageBefore();  // the page before the first row held
    void dropFarRows(bool atTop);
    void showStart();
    void showEnd();
    int showAt(const std::vector<Value>& leading, int rowsAbove);
    void keepEdgesLoaded();
    void select(int row);
    void restoreBuffers(const std::vector<std::vector<Value>>& saved);
    Snapshot snapshot() const;
    bool resetFieldsChanged();
    void primeForInsert();
    int rowOf(const Snapshot& wanted) const;
    int rowOf(const View::Row& place) const;
    bool holdsRecord(const Snapshot& s) const;
    bool inRange(const Snapshot& s) const;
    std::vector<Value> placeInOrder(const Snapshot& s, int64_t rowid) const;
    void reread(int64_t rowid);  // resetFromFile, the record's row number known (0 when not)
    bool locatorLeads(size_t& component) const;
    Control& list() const;

    WindowManager& manager_;
    int listControl_;
    View& view_;
    std::vector<std::pair<const RecordDesc*, void*>> records_;  // the primary first
    std::vector<Column> columns_;
    std::vector<SortOrder> orders_;
    int sort_ = 0;
    std::string replaced_;
    std::vector<Binding> resetFields_;
    std::vector<Value> resetValues_;
    Buttons buttons_;
    TextListModel queue_;
    std::vector<Snapshot> rowRecords_;  // per row held: its records
    std::vector<View::Row> places_;  // per row held: its place in the view
    TextListModel::Row* filling_ = nullptr;
    bool more_ = false;  // the view has rows after the last held
    bool readFailed_ = false;  // the last reading failed (readFailed)
    bool moreBefore_ = false;  // ... before the first held
    long long firstNumber_ = 1;  // row 1's number in the reading, which keeps the stripes in step
    struct PopupEntry {
        std::string text;
        int control;
    };
    std::vector<PopupEntry> popup_;
    void showPopup();
    void enableSendTo();
    void sortByHeader(int column);
    int headerColumn_ = 0;
    bool headerDescending_ = false;
    std::string sendToHeader_;
};

}  // namespace qrv
