/*
 * Shows the records of a view as rows of a list control and handles the sorting, searching,
 * editing and exporting done from that list. Each row has a matching snapshot of its records'
 * field values: list row n belongs to rowRecords_[n - 1], so the two must grow and be cleared
 * together. Orders, columns and reset fields are set up first. Init then attaches the rows and
 * loads the first order, and TakeEvent drives the rest. A change of order goes through applyOrder
 * to resetFromFile, which reloads page by page and finds the former record again.
 */
#include "runtime/browse.h"

#include <algorithm>
#include <fstream>

#include "runtime/display.h"
#include "runtime/file_manager.h"
#include "runtime/form.h"
#include "runtime/message_box.h"
#include "runtime/output_file.h"
#include "runtime/text.h"

namespace qrv {
namespace {
// Where a row's value stands against what was typed into a locator: <0 before, 0 at, >0 after.
int compareForLocator(const Value& row, std::string_view typed, bool isText) {
    // Text matches on its beginning, ignoring case: "smi" is at "Smith" and before "Taylor". Empty
    // typed text matches the first row it is compared with.
    if (isText) {
        std::string r = upper(clip(valueToString(row))), t = upper(clip(typed));
        if (r.compare(0, t.size(), t) == 0) return 0;
        return r < t ? -1 : 1;
    }
    Decimal r = valueToDecimal(row), t = Decimal::fromString(typed);
    return r < t ? -1 : (r == t ? 0 : 1);
}

// Values are compared as clipped text, so padding in a string field does not make two keys differ.
bool sameValues(const std::vector<Value>& a, const std::vector<Value>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (clipView(valueToString(a[i])) != clipView(valueToString(b[i]))) return false;
    return true;
}
}  // namespace

// The primary record takes index 0 of records_, which keys, locators and rowOf rely on. The view,
// descriptions and buffers are kept by reference or pointer and must outlive the browse.
Browse::Browse(WindowManager& manager, int listControl, View& view, const RecordDesc& primary, void* buffer)
    : manager_(manager), listControl_(listControl), view_(view) {
    records_.emplace_back(&primary, buffer);
}

void Browse::addRecord(const RecordDesc& joined, void* buffer) { records_.emplace_back(&joined, buffer); }

void Browse::addField(Binding source, std::string picture) { columns_.push_back({source, std::move(picture)}); }

// Returns the 1-based number that setSort expects. The direction comes from the first part of the
// key alone, and locate uses it to know which way the rows run. An empty or unknown key keeps the
// default direction.
int Browse::addSortOrder(std::string key) {
    SortOrder order;
    if (const KeyDesc* k = key.empty() ? nullptr : records_[0].first->key(key))
        order.descending = !k->parts.empty() && k->parts[0].descending;
    order.key = std::move(key);
    orders_.push_back(std::move(order));
    return static_cast<int>(orders_.size());
}

// Like addRange and addLocator, this acts on the order added last and does nothing before the
// first addSortOrder.
void Browse::appendOrder(std::string fields) {
    if (!orders_.empty()) orders_.back().appended = std::move(fields);
}

// The binding is stored rather than its value. applyOrder reads it each time, so the range follows
// the variable.
void Browse::addRange(Binding value) {
    if (!orders_.empty()) orders_.back().range.push_back(value);
}

void Browse::addLocator(std::string field, int entryControl) {
    if (orders_.empty()) return;
    orders_.back().locatorField = records_[0].first->fieldIndex(field);
    orders_.back().locatorEntry = entryControl;
}

void Browse::setFilter(std::string text) { view_.setFilter(text); }

// The present value is remembered at once, so the first event causes a reload only if the variable
// has changed since this call.
void Browse::addResetField(Binding variable) {
    resetFields_.push_back(variable);
    resetValues_.push_back(variable.value());
}

Control& Browse::list() const { return *manager_.window().control(listControl_); }

void Browse::addPopupItem(std::string text, int control) { popup_.push_back({std::move(text), control}); }

void Browse::Init() {
    Window& w = manager_.window();
    w.control(listControl_)->rows(&queue_);
    w.control(listControl_)->alert(Key::MouseRight);
    // Select makes sense only when the procedure was called to pick a record. A hidden button also
    // drops out of the popup, because showPopup skips invisible controls.
    if (Control* select = w.control(buttons_.select)) select->hide(manager_.Request != SelectRecord);
    for (int button : {buttons_.select, buttons_.insert, buttons_.change, buttons_.remove})
        if (Control* c = w.control(button)) addPopupItem(c->text(), button);
    if (w.control(buttons_.sendTo)) {
        if (!popup_.empty()) addPopupSeparator();
        addPopupItem("SendTo", buttons_.sendTo);
    }
    manager_.AddItem(*this);
    // This comes last because it loads the list, which needs the rows attached. With no orders
    // defined, applyOrder changes nothing and the view is read as it stands.
    setSort(1);
}

// ---- orders and loading ----------------------------------------------------------------------------

void Browse::applyOrder() {
    // A header sort takes precedence over the numbered order. sort_ keeps its number meanwhile, so
    // that restoreSort can return to it.
    if (!replaced_.empty()) {
        view_.setOrderFields(replaced_);
    } else if (sort_ >= 1 && sort_ <= static_cast<int>(orders_.size())) {
        const SortOrder& o = orders_[sort_ - 1];
        view_.setOrder(o.key);
        if (!o.appended.empty()) view_.appendOrder(o.appended);
        std::vector<Value> equal;
        for (const Binding& b : o.range) equal.push_back(b.value());
        // An order without range values must drop the range that an earlier order left on the
        // view.
        if (equal.empty()) view_.clearRange();
        else view_.setRange(equal);
    }
}

void Browse::setSort(int order) {
    sort_ = order;
    // replaced_ has to be emptied before applyOrder, which would otherwise apply the header sort
    // again.
    replaced_.clear();
    headerColumn_ = 0;
    headerDescending_ = false;
    applyOrder();
    resetFromFile();
}

void Browse::replaceSort(std::string orderFields) {
    if (orderFields.empty()) return restoreSort();
    replaced_ = std::move(orderFields);
    applyOrder();
    resetFromFile();
}

void Browse::restoreSort() { setSort(sort_); }

// The result is indexed by record, then by field, in the order of records_. Entry 0 is the primary
// record.
Browse::Snapshot Browse::snapshot() const {
    Snapshot s;
    for (const auto& [desc, buffer] : records_) {
        std::vector<Value> values;
        for (const FieldDesc& f : desc->fields()) values.push_back(f.get(buffer));
        s.push_back(std::move(values));
    }
    return s;
}

void Browse::SetQueueRecord() {
    TextListModel::Row& row = queueRow();
    row.cells.clear();
    for (const Column& c : columns_) row.cells.push_back(c.source.text(c.picture));
    row.styles.assign(columns_.size(), CellStyle{});
}

// The snapshot must come from this browse with the same records_, since its sizes are not checked
// against them.
void Browse::restoreBuffers(const Snapshot& saved) {
    for (size_t r = 0; r < records_.size(); ++r)
        for (size_t f = 0; f < saved[r].size(); ++f) records_[r].first->fields()[f].set(records_[r].second, saved[r][f]);
}

void Browse::load() {
    queue_.clear();
    rowRecords_.clear();
    view_.close();
    // Only a successful reset leaves pages to read. After a failed one the list stays empty.
    more_ = view_.reset() == 0;
    loadPage();
    // loadPage returns early when the reset failed, so the button is also updated here.
    enableSendTo();
}

// Reading moves the buffers; they are put back afterwards.
void Browse::loadPage() {
    if (!more_) return;
    Snapshot buffers = snapshot();
    int read = 0;
    // The count is tested before next(), so a full page does not consume a record that would then
    // be missing from the list.
    while (read < PageRows && view_.next() == 0) {
        queue_.add({});
        // Rows are numbered from 1, so rowCount() is the row just added. The pointer is set anew
        // for each row and cleared after the loop.
        filling_ = &queue_.row(queue_.rowCount());
        SetQueueRecord();
        // The snapshot must be taken before the next read overwrites the buffers.
        rowRecords_.push_back(snapshot());
        ++read;
    }
    filling_ = nullptr;
    // A short page means the end. When the records fill the last page exactly, more_ stays true
    // and the next call reads nothing, then closes the view.
    if (read < PageRows) {
        more_ = false;
        view_.close();
    }
    restoreBuffers(buffers);
    if (Stripes) applyStripes();
    Fetch();
    enableSendTo();
}

// Shades rows 2, 4, 6 and so on. Cells that were given a colour of their own keep it, and going
// over earlier rows again after each page changes nothing.
void Browse::applyStripes() {
    for (int r = 2; r <= queue_.rowCount(); r += 2) {
        TextListModel::Row& row = queue_.row(r);
        row.styles.resize(std::max(row.styles.size(), row.cells.size()));
        for (CellStyle& style : row.styles)
            if (style.background == kOwnColour) style.background = kButtonFaceColour;
    }
}

void Browse::enableSendTo() {
    if (Control* c = manager_.window().control(buttons_.sendTo)) c->disable(queue_.rowCount() == 0);
}

// Ends because loadPage clears more_ as soon as a page comes up short.
void Browse::loadWhole() {
    while (more_) loadPage();
}

// Whether the primary buffer holds a record at all (its values are not all blank or zero).
bool Browse::holdsRecord(const Snapshot& s) const {
    for (const Value& v : s[0]) {
        // Strings count when something is left after clipping, other types when they are not zero.
        // One such field is enough.
        bool held = std::holds_alternative<std::string>(v) ? !clipView(std::get<std::string>(v)).empty()
                                                            : !valueToDecimal(v).isZero();
        if (held) return true;
    }
    return false;
}

// The row of the record whose unique key the wanted records share; 0 when none.
int Browse::rowOf(const Snapshot& wanted) const {
    const RecordDesc& desc = *records_[0].first;
    // Only the first unique key is used. If no loaded row matches it, the answer is 0 without
    // trying another key.
    for (const KeyDesc& key : desc.keys()) {
        if (!key.unique()) continue;
        std::vector<int> fields;
        for (const KeyPart& p : key.parts) fields.push_back(desc.fieldIndex(p.field));
        auto keyOf = [&](const Snapshot& s) {
            std::vector<Value> v;
            for (int f : fields) v.push_back(s[0][f]);
            return v;
        };
        // Only rows loaded so far are searched, so a 0 may just mean that the record is on a later
        // page.
        for (size_t r = 0; r < rowRecords_.size(); ++r)
            if (sameValues(keyOf(rowRecords_[r]), keyOf(wanted))) return static_cast<int>(r) + 1;
        return 0;
    }
    return 0;
}

void Browse::resetFromFile() {
    // The row number and the buffers are noted before load() empties the list.
    int before = highlighted();
    Snapshot wanted = snapshot();
    load();
    Control& l = list();
    int row = rowOf(wanted);
    // Reads on until the record turns up or the view ends. With blank buffers there is nothing to
    // look for, and the first page is enough.
    while (row == 0 && more_ && holdsRecord(wanted)) {
        loadPage();
        row = rowOf(wanted);
    }
    // When the record is not found, for example after a delete, the highlight goes back to the
    // same row number.
    l.selectRow(row ? row : before);
}

int Browse::highlighted() const { return manager_.window().control(listControl_)->selectedRow(); }

// Puts the highlighted row's saved values back into the record buffers. With no valid row the
// buffers stay as they are.
void Browse::updateBuffer() {
    int row = highlighted();
    if (row >= 1 && row <= static_cast<int>(rowRecords_.size())) restoreBuffers(rowRecords_[row - 1]);
}

void Browse::locate(std::string_view text) {
    if (sort_ < 1 || sort_ > static_cast<int>(orders_.size())) return;
    const SortOrder& o = orders_[sort_ - 1];
    if (o.locatorField < 0) return;
    bool isText = records_[0].first->fields()[o.locatorField].type == FieldType::String;
    // The loop has no condition of its own: it ends on a match or when no more rows can be loaded.
    for (size_t r = 0;; ++r) {
        if (r == rowRecords_.size()) {
            if (!more_) break;
            loadPage();
            // The new page may have added no rows, so the index is checked again before use.
            if (r == rowRecords_.size()) break;
        }
        int c = compareForLocator(rowRecords_[r][0][o.locatorField], text, isText);
        // Stops at the first row at or past the typed value, which relies on the rows being sorted
        // by the locator field. With 10, 20, 30 and 15 typed, row 2 is chosen; with 30, 20, 10
        // descending, row 3.
        if (o.descending ? c <= 0 : c >= 0) return list().selectRow(static_cast<int>(r) + 1);
    }
    // Every row lies before the typed value, so the last one is highlighted.
    list().selectRow(rowCount());
}

// ---- the form of the list ----------------------------------------------------------------------

// A record added through the list starts with the list's range values.
void Browse::primeForInsert() {
    const RecordDesc& desc = *records_[0].first;
    access(desc, records_[0].second).clearBuffer();
    if (sort_ < 1 || sort_ > static_cast<int>(orders_.size())) return;
    const SortOrder& o = orders_[sort_ - 1];
    const KeyDesc* key = o.key.empty() ? nullptr : desc.key(o.key);
    std::vector<std::pair<int, Value>> values;
    // Range value i belongs to key part i. With a two-part key and one range value, only the first
    // part's field is filled. Without a key the loop does not run.
    for (size_t i = 0; key && i < o.range.size() && i < key->parts.size(); ++i) {
        int field = desc.fieldIndex(key->parts[i].field);
        if (field < 0) continue;
        values.emplace_back(field, o.range[i].value());
        desc.fields()[field].set(records_[0].second, o.range[i].value());
    }
    primeNextInsert(desc, std::move(values));
}

// Runs the form for a request. Insert works on an empty list, while the other requests need a
// highlighted row, whose record is first copied to the buffers. Nothing is run when the procedure
// itself was called only to view.
int Browse::ask(int request) {
    if (manager_.Request == ViewRecord) return RequestCancelled;
    if (request == InsertRecord) primeForInsert();
    else if (highlighted() == 0) return RequestCancelled;
    else updateBuffer();
    int response = manager_.Run(ProcedureNumber, request);
    // resetFromFile searches for the record that the buffers hold after the form, so that record
    // is highlighted if it is in the list.
    if (response == RequestCompleted) resetFromFile();
    return response;
}

// ---- events ------------------------------------------------------------------------------------

void Browse::showPopup() {
    Window& w = manager_.window();
    std::vector<std::string> items;
    // Separators get no entry here, so the popup's answer maps straight to a control: in
    // "Insert|-|Delete", choice 2 is controls[1].
    std::vector<int> controls;   // per numbered item
    for (const PopupEntry& entry : popup_) {
        if (entry.text == "-") {
            // Hidden items could leave separators at the start or side by side. A separator is
            // added only after a real item, and one left at the end is removed below.
            if (!items.empty() && items.back() != "-") items.push_back("-");
            continue;
        }
        const Control* c = w.control(entry.control);
        if (!c || !c->visible()) continue;
        items.push_back((c->enabled() ? "" : "~") + entry.text);
        controls.push_back(entry.control);
    }
    if (!items.empty() && items.back() == "-") items.pop_back();
    if (controls.empty()) return;
    std::string menu;
    for (const std::string& item : items) menu += (menu.empty() ? "" : "|") + item;
    int chosen = popup(menu);
    // Posting the button's own event makes a menu choice take the same path through TakeEvent as a
    // press.
    if (chosen >= 1 && chosen <= static_cast<int>(controls.size())) w.post(Ev::Accepted, controls[chosen - 1]);
}

// There is no early exit: each remembered value is refreshed, so several changes together cause
// one reload.
bool Browse::resetFieldsChanged() {
    bool changed = false;
    for (size_t i = 0; i < resetFields_.size(); ++i) {
        Value now = resetFields_[i].value();
        if (valueToString(now) != valueToString(resetValues_[i])) changed = true;
        resetValues_[i] = now;
    }
    return changed;
}

// ---- sorting by a column header ------------------------------------------------------------------

std::string Browse::columnField(int column) const {
    if (column < 1 || column > static_cast<int>(columns_.size())) return {};
    // A column is matched to a field by address, not by name. A column bound to some other
    // variable gives an empty name, and sortByHeader then ignores the click.
    const void* target = columns_[column - 1].source.target();
    for (const auto& [desc, buffer] : records_)
        for (const FieldDesc& f : desc->fields())
            if (f.address && f.address(buffer) == target) return desc->prefix() + ":" + f.name;
    return {};
}

void Browse::sortByHeader(int column) {
    std::string field = columnField(column);
    if (field.empty() || !AllowHeaderSort(column, field)) return;
    // Clicks on one header go ascending, descending, then back to the numbered order. A click on
    // another header starts again with ascending.
    if (column == headerColumn_ && headerDescending_) {   // the third click: the list's own order
        setSort(sort_);
        return;
    }
    bool descending = column == headerColumn_;
    replaceSort((descending ? "-" : "") + field);
    headerColumn_ = column;
    headerDescending_ = descending;
}

// ---- Send To ------------------------------------------------------------------------------------

std::string Browse::rowsAsText() {
    // The text must cover the whole view, not just the pages scrolled to so far.
    loadWhole();
    std::string text;
    const auto& headings = list().listColumns();
    for (size_t c = 0; c < headings.size(); ++c) text += (c ? "\t" : "") + headings[c].header;
    if (!headings.empty()) text += "\n";
    for (int r = 1; r <= queue_.rowCount(); ++r) {
        const auto& cells = queue_.row(r).cells;
        for (size_t c = 0; c < cells.size(); ++c) text += (c ? "\t" : "") + clip(cells[c]);
        text += "\n";
    }
    return text;
}

void Browse::sendTo() {
    Window& w = manager_.window();
    if (queue_.rowCount() == 0) return;
    int where = popup("&Clipboard|&Text File...");
    if (where == 0) return;
    w.setBusy(true);
    std::string text = rowsAsText();
    w.setBusy(false);
    if (where == 1) return setClipboardText(std::move(text));
    FileDialog d;
    d.title = "Send To";
    d.filter = "Text Files|*.txt|All Files|*.*";
    d.value = clip(w.title()) + ".txt";
    d.keepFolder = true;
    std::optional<std::string> file = askOutputFile(d);
    if (!file) return;
    // Binary mode writes the line ends as they are in the text, without translation on Windows.
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffered text, so a late write error shows up in the test that follows.
    out.close();
    if (!out) message("The list could not be written to " + *file + ".", "Send To", Icon::Exclamation);
}

int Browse::TakeEvent() {
    // Checked on every event before it is handled, so the handling below works on rows that fit
    // the current values.
    if (resetFieldsChanged()) {
        applyOrder();
        resetFromFile();
    }
    Window& w = manager_.window();
    const Event& e = w.event();
    enableSendTo();
    if (e.code == Ev::HeaderPressed && e.control == listControl_) {
        sortByHeader(e.column);
        return Level::DealtWith;
    }
    if (e.code == Ev::NewSelection && e.control == listControl_) {
        // Reaching the last loaded row brings in the next page. loadPage restores the buffers, so
        // the highlighted record is copied in afterwards.
        if (more_ && highlighted() == rowCount()) loadPage();
        updateBuffer();   // the procedure's own handling sees the highlighted record
    }
    if (e.code == Ev::AlertKey && e.control == listControl_ && e.key == Key::MouseRight && !popup_.empty()) {
        showPopup();
        return Level::DealtWith;
    }
    // Events without a control stop here, so control number 0 cannot match a button below.
    if (e.code != Ev::Accepted || !e.control) return Level::GoOn;
    bool selecting = manager_.Request == SelectRecord;
    // Double click or Enter picks the record when selecting. Otherwise it acts as the Change
    // button, provided that button could be pressed.
    if (e.control == listControl_ && (e.key == Key::MouseLeft2 || e.key == Key::Enter)) {
        if (selecting && highlighted()) {
            updateBuffer();
            manager_.SetResponse(RequestCompleted);
        } else if (Control* change = w.control(buttons_.change); change && change->visible() && change->enabled()) {
            ask(ChangeRecord);
        }
        return Level::GoOn;
    }
    if (e.control == buttons_.select && selecting && highlighted()) {
        updateBuffer();
        manager_.SetResponse(RequestCompleted);
    } else if (e.control == buttons_.insert) {
        ask(InsertRecord);
    } else if (e.control == buttons_.change) {
        ask(ChangeRecord);
    } else if (e.control == buttons_.remove) {
        ask(DeleteRecord);
    } else if (e.control == buttons_.sendTo) {
        // Only the entry control of the current order's locator is heeded.
        sendTo();
    } else if (sort_ >= 1 && sort_ <= static_cast<int>(orders_.size()) && e.control == orders_[sort_ - 1].locatorEntry &&
               e.input) {
        locate(*e.input);
    }
    return Level::GoOn;
}

// Applying the order again re-reads the range values. Without force nothing happens.
void Browse::Reset(bool force) {
    if (force) {
        applyOrder();
        resetFromFile();
    }
}

}  // namespace qrv
