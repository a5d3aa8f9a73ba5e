#include "runtime/windows/browse.h"

#include <algorithm>

#include "runtime/windows/display.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/form.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/output_file.h"
#include "runtime/windows/send_to.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {
// The value a locator positions at: the first row at or after it in the order's direction. A text
// typed into a descending order's locator stands above every text that starts with it; a number
// is taken at the field's scale, rounded toward the rows it stands before.
Value locatorValue(const FieldDesc& f, std::string_view typed, bool descending) {
    if (f.type == FieldType::String) {
        std::string text = clip(typed);
        return descending ? text + '\xFF' : text;  // no stored UTF-8 text holds the byte 0xFF
    }
    Decimal value = Decimal::fromString(typed);
    if (f.type == FieldType::Real) return value;
    int scale = f.type == FieldType::Decimal ? f.scale : 0;
    Decimal at = value.rounded(scale);
    Decimal step = Decimal::fromParts(1, scale);
    if (!descending && at < value) at += step;
    if (descending && at > value) at -= step;
    return at;
}

bool sameValues(const std::vector<Value>& a, const std::vector<Value>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (clipView(valueToString(a[i])) != clipView(valueToString(b[i]))) return false;
    return true;
}

// Every second row takes the button-face colour where the row leaves the background to the list.
void stripe(TextListModel::Row& row) {
    row.styles.resize(std::max(row.styles.size(), row.cells.size()));
    for (CellStyle& style : row.styles)
        if (style.background == kOwnColour) style.background = kButtonFaceColour;
}
}  // namespace

Browse::Browse(WindowManager& manager, int listControl, View& view, const RecordDesc& primary, void* buffer)
    : manager_(manager), listControl_(listControl), view_(view) {
    records_.emplace_back(&primary, buffer);
}

void Browse::addRecord(const RecordDesc& joined, void* buffer) { records_.emplace_back(&joined, buffer); }

void Browse::addField(Binding source, std::string picture) { columns_.push_back({source, std::move(picture)}); }

int Browse::addSortOrder(std::string key) {
    SortOrder order;
    order.key = std::move(key);
    orders_.push_back(std::move(order));
    return static_cast<int>(orders_.size());
}

void Browse::appendOrder(std::string fields) {
    if (!orders_.empty()) orders_.back().appended = std::move(fields);
}

void Browse::addRange(Binding value) {
    if (!orders_.empty()) orders_.back().range.push_back(value);
}

void Browse::addLocator(std::string field, int entryControl) {
    if (orders_.empty()) return;
    orders_.back().locatorField = records_[0].first->fieldIndex(field);
    orders_.back().locatorEntry = entryControl;
}

void Browse::setFilter(std::string text) { view_.setFilter(text); }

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
    if (Control* select = w.control(buttons_.select)) select->hide(manager_.Request != SelectRecord);
    for (int button : {buttons_.select, buttons_.insert, buttons_.change, buttons_.remove})
        if (Control* c = w.control(button)) addPopupItem(c->text(), button);
    if (w.control(buttons_.sendTo)) {
        if (!popup_.empty()) addPopupSeparator();
        addPopupItem("SendTo", buttons_.sendTo);
    }
    manager_.AddItem(*this);
    setSort(1);
}

// ---- orders and loading ----------------------------------------------------------------------------

const Browse::SortOrder* Browse::order() const {
    return sort_ >= 1 && sort_ <= static_cast<int>(orders_.size()) ? &orders_[sort_ - 1] : nullptr;
}

std::vector<Value> Browse::rangeValues() const {
    std::vector<Value> equal;
    if (const SortOrder* o = order())
        for (const Binding& b : o->range) equal.push_back(b.value());
    return equal;
}

// A column header's order keeps the list's range: the range's components lead it.
void Browse::applyOrder() {
    const SortOrder* o = order();
    if (!o && replaced_.empty()) return;
    if (o) {
        view_.setOrder(o->key);
        if (!o->appended.empty()) view_.appendOrder(o->appended);
    }
    std::vector<Value> equal = rangeValues();
    if (!replaced_.empty()) {
        std::string fields;
        std::vector<View::OrderPart> own = view_.orderParts();
        const RecordDesc& desc = *records_[0].first;
        for (size_t i = 0; i < equal.size() && i < own.size(); ++i)
            fields += std::string(own[i].descending ? "-" : "") + desc.prefix() + ":" +
                      desc.fields()[own[i].field].name + ", ";
        view_.setOrderFields(fields + replaced_);
    }
    if (equal.empty()) view_.clearRange();
    else view_.setRange(equal);
}

void Browse::setSort(int order) {
    sort_ = order;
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

void Browse::restoreBuffers(const Snapshot& saved) {
    for (size_t r = 0; r < records_.size(); ++r)
        for (size_t f = 0; f < saved[r].size(); ++f)
            records_[r].first->fields()[f].set(records_[r].second, saved[r][f]);
}

int Browse::pageRows() const { return std::max(PageRows, 1); }

// A reading that failed for another reason than the end of the rows leaves the list with what was
// read before it; a failure of the database itself (a damaged or unreadable file) is told where it
// is met, through the error manager, which shows it and logs it.
int Browse::readOn(int rc) {
    if (rc == 0 || rc == FileErrorCode::RecordNotAvailable) return rc;
    readFailed_ = true;
    if (view_.error().databaseFailed()) errorManagerInForce().throwFile(Msg::RetrieveFailed, view_.error());
    return rc;
}

void Browse::clearRows() {
    readFailed_ = false;
    queue_.clear();
    rowRecords_.clear();
    places_.clear();
    more_ = moreBefore_ = false;
    firstNumber_ = 1;
}

// The row the buffers hold, as SetQueueRecord formats it.
TextListModel::Row Browse::formatRow() {
    TextListModel::Row row;
    filling_ = &row;
    SetQueueRecord();
    filling_ = nullptr;
    return row;
}

// Reading moves the buffers; they are put back afterwards.
int Browse::appendRows(int rows) {
    Snapshot buffers = snapshot();
    int read = 0;
    while (read < rows && readOn(view_.next()) == 0) {
        TextListModel::Row row = formatRow();
        if (Stripes && (firstNumber_ + queue_.rowCount()) % 2 == 0) stripe(row);
        queue_.insert(queue_.rowCount() + 1, std::move(row));
        rowRecords_.push_back(snapshot());
        places_.push_back(view_.place());
        ++read;
    }
    more_ = read == rows;
    restoreBuffers(buffers);
    return read;
}

// The highlight stays on its record.
int Browse::prependRows(int rows) {
    Snapshot buffers = snapshot();
    int selected = highlighted();
    int read = 0;
    while (read < rows && readOn(view_.previous()) == 0) {
        --firstNumber_;
        TextListModel::Row row = formatRow();
        if (Stripes && firstNumber_ % 2 == 0) stripe(row);
        queue_.insert(1, std::move(row));
        rowRecords_.insert(rowRecords_.begin(), snapshot());
        places_.insert(places_.begin(), view_.place());
        ++read;
    }
    moreBefore_ = read == rows;
    restoreBuffers(buffers);
    if (selected && read) list().selectRow(selected + read);
    return read;
}

void Browse::afterLoad() {
    Fetch();
    enableSendTo();
}

// The rows beyond HeldPages pages go at the end away from where the list read.
void Browse::dropFarRows(bool atTop) {
    int excess = queue_.rowCount() - std::max(HeldPages, 2) * pageRows();
    if (excess <= 0) return;
    if (atTop) {
        int selected = highlighted();
        queue_.remove(1, excess);
        rowRecords_.erase(rowRecords_.begin(), rowRecords_.begin() + excess);
        places_.erase(places_.begin(), places_.begin() + excess);
        firstNumber_ += excess;
        moreBefore_ = true;
        list().selectRow(selected - excess);
    } else {
        queue_.remove(queue_.rowCount() - excess + 1, excess);
        rowRecords_.resize(rowRecords_.size() - size_t(excess));
        places_.resize(places_.size() - size_t(excess));
        more_ = true;
    }
}

void Browse::loadPage() {
    if (!more_) return;
    readFailed_ = false;
    if (readOn(places_.empty() ? view_.reset() : view_.resetTo(places_.back())) != 0) {
        more_ = false;
        return;
    }
    appendRows(pageRows());
    dropFarRows(true);
    afterLoad();
}

void Browse::loadPageBefore() {
    if (!moreBefore_ || places_.empty()) return;
    readFailed_ = false;
    if (readOn(view_.resetTo(places_.front())) != 0) {
        moreBefore_ = false;
        return;
    }
    prependRows(pageRows());
    dropFarRows(false);
    afterLoad();
}

void Browse::showStart() {
    clearRows();
    if (readOn(view_.reset()) == 0) appendRows(pageRows());
    afterLoad();
}

void Browse::showEnd() {
    clearRows();
    if (readOn(view_.reset()) == 0) prependRows(pageRows());
    afterLoad();
}

// Reads the rows from the first at or after the leading order values on, and `rowsAbove` rows
// before them (more where the list would be short of a page). Returns the row of the first (one
// past the last row when no row is at or after the values).
int Browse::showAt(const std::vector<Value>& leading, int rowsAbove) {
    clearRows();
    int above = 0;
    if (readOn(view_.resetAt(leading)) == 0) {
        appendRows(pageRows());
        // A reading that failed is told once: the rows before are not read after it.
        if (!readFailed_ && readOn(places_.empty() ? view_.resetAt(leading) : view_.resetTo(places_.front())) == 0)
            above = prependRows(std::max(rowsAbove, pageRows() - queue_.rowCount()));
    }
    afterLoad();
    return above + 1;
}

// The highlight never rests on the first or last row held while the view has rows beyond it.
void Browse::keepEdgesLoaded() {
    if (highlighted() == 0) return;
    if (highlighted() == rowCount() && more_) loadPage();
    if (highlighted() == 1 && moreBefore_) loadPageBefore();
}

void Browse::select(int row) {
    list().selectRow(row);
    keepEdgesLoaded();
}

void Browse::enableSendTo() {
    if (Control* c = manager_.window().control(buttons_.sendTo)) c->disable(queue_.rowCount() == 0);
}

// Whether the primary buffer holds a record at all (its values are not all blank or zero).
bool Browse::holdsRecord(const Snapshot& s) const {
    for (const Value& v : s[0]) {
        bool held = std::holds_alternative<std::string>(v) ? !clipView(std::get<std::string>(v)).empty()
                                                           : !valueToDecimal(v).isZero();
        if (held) return true;
    }
    return false;
}

// Whether the record has the list's range values (text compared as the order compares it).
bool Browse::inRange(const Snapshot& s) const {
    std::vector<Value> equal = rangeValues();
    std::vector<View::OrderPart> parts = view_.orderParts();
    for (size_t i = 0; i < equal.size() && i < parts.size(); ++i) {
        std::string held = clip(valueToString(s[0][parts[i].field])), wanted = clip(valueToString(equal[i]));
        if (parts[i].noCase ? upper(held) != upper(wanted) : held != wanted) return false;
    }
    return true;
}

// The record's values of every component of the order, then its row number where known (0 when
// not): the row held for it, or the one given.
std::vector<Value> Browse::placeInOrder(const Snapshot& s, int64_t rowid) const {
    std::vector<Value> leading;
    for (const View::OrderPart& p : view_.orderParts()) leading.push_back(s[0][p.field]);
    if (int held = rowOf(s)) rowid = places_[held - 1].rowids[0];
    if (rowid) leading.emplace_back(static_cast<long long>(rowid));
    return leading;
}

// The row of the record whose unique key the wanted records share; 0 when none.
int Browse::rowOf(const Snapshot& wanted) const {
    const RecordDesc& desc = *records_[0].first;
    for (const KeyDesc& key : desc.keys()) {
        if (!key.unique()) continue;
        std::vector<int> fields;
        for (const KeyPart& p : key.parts) fields.push_back(desc.fieldIndex(p.field));
        auto keyOf = [&](const Snapshot& s) {
            std::vector<Value> v;
            for (int f : fields) v.push_back(s[0][f]);
            return v;
        };
        for (size_t r = 0; r < rowRecords_.size(); ++r)
            if (sameValues(keyOf(rowRecords_[r]), keyOf(wanted))) return static_cast<int>(r) + 1;
        return 0;
    }
    return 0;
}

// The row held at a place in the view; 0 when none.
int Browse::rowOf(const View::Row& place) const {
    for (size_t r = 0; r < places_.size(); ++r)
        if (places_[r].rowids == place.rowids) return static_cast<int>(r) + 1;
    return 0;
}

void Browse::resetFromFile() { reread(0); }

void Browse::reread(int64_t rowid) {
    int before = highlighted();
    Snapshot wanted = snapshot();
    if (!holdsRecord(wanted) || !inRange(wanted)) {
        showStart();
        return select(before);
    }
    int at = showAt(placeInOrder(wanted, rowid), std::clamp(before - 1, 0, pageRows()));
    int row = rowOf(wanted);
    select(row ? row : at);
}

int Browse::highlighted() const { return manager_.window().control(listControl_)->selectedRow(); }

void Browse::updateBuffer() {
    int row = highlighted();
    if (row >= 1 && row <= static_cast<int>(rowRecords_.size())) restoreBuffers(rowRecords_[row - 1]);
}

// Whether the locator's field is the order's first component after the range (its number then).
bool Browse::locatorLeads(size_t& component) const {
    const SortOrder* o = order();
    if (!o || o->locatorField < 0) return false;
    std::vector<View::OrderPart> parts = view_.orderParts();
    component = o->range.size();
    return component < parts.size() && parts[component].field == static_cast<size_t>(o->locatorField);
}

void Browse::locate(std::string_view text) {
    size_t component = 0;
    if (!locatorLeads(component)) return;
    View::OrderPart part = view_.orderParts()[component];
    std::vector<Value> leading = rangeValues();
    leading.push_back(locatorValue(records_[0].first->fields()[part.field], text, part.descending));
    Snapshot buffers = snapshot();
    int pageSize = view_.pageSize();
    view_.setPageSize(1);  // the one row the locator names, to see whether the list holds it
    readFailed_ = false;
    bool found = readOn(view_.resetAt(leading)) == 0 && readOn(view_.next()) == 0;
    view_.setPageSize(pageSize);
    View::Row place = view_.place();
    restoreBuffers(buffers);
    if (!found) {  // past the last row: the last row
        if (more_) showEnd();
        return select(rowCount());
    }
    if (int row = rowOf(place)) return select(row);
    select(showAt(leading, 0));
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
    for (size_t i = 0; key && i < o.range.size() && i < key->parts.size(); ++i) {
        int field = desc.fieldIndex(key->parts[i].field);
        if (field < 0) continue;
        values.emplace_back(field, o.range[i].value());
        desc.fields()[field].set(records_[0].second, o.range[i].value());
    }
    primeNextInsert(desc, std::move(values));
}

int Browse::ask(int request) {
    if (manager_.Request == ViewRecord) return RequestCancelled;
    if (request == InsertRecord) primeForInsert();
    else if (highlighted() == 0) return RequestCancelled;
    else updateBuffer();
    int response = manager_.Run(ProcedureNumber, request);
    if (response == RequestCompleted)  // the form's file manager holds the record it saved
        reread(request == DeleteRecord ? 0 : access(*records_[0].first, records_[0].second).position());
    return response;
}

// ---- events ------------------------------------------------------------------------------------

void Browse::showPopup() {
    Window& w = manager_.window();
    std::vector<std::string> items;
    std::vector<int> controls;  // per numbered item
    for (const PopupEntry& entry : popup_) {
        if (entry.text == "-") {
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
    if (chosen >= 1 && chosen <= static_cast<int>(controls.size())) w.post(Ev::Accepted, controls[chosen - 1]);
}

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
    const void* target = columns_[column - 1].source.target();
    for (const auto& [desc, buffer] : records_)
        for (const FieldDesc& f : desc->fields())
            if (f.address && f.address(buffer) == target) return desc->prefix() + ":" + f.name;
    return {};
}

void Browse::sortByHeader(int column) {
    std::string field = columnField(column);
    if (field.empty() || !AllowHeaderSort(column, field)) return;
    if (column == headerColumn_ && headerDescending_) {  // the third click: the list's own order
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
    std::string text;
    const auto& headings = list().listColumns();
    for (size_t c = 0; c < headings.size(); ++c) text += (c ? "\t" : "") + headings[c].header;
    if (!headings.empty()) text += "\n";
    Snapshot buffers = snapshot();
    readFailed_ = false;
    if (readOn(view_.reset()) == 0) {
        while (readOn(view_.next()) == 0) {
            TextListModel::Row row = formatRow();
            for (size_t c = 0; c < row.cells.size(); ++c) text += (c ? "\t" : "") + clip(row.cells[c]);
            text += "\n";
        }
    }
    restoreBuffers(buffers);
    return text;
}

void Browse::sendTo() {
    Window& w = manager_.window();
    if (queue_.rowCount() == 0) return;
    qrv::sendTo(
        w, [this] { return rowsAsText(); }, sendToHeader_.empty() ? w.title() : sendToHeader_);
}

int Browse::TakeEvent() {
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
        bool home = e.key == Key::Home || e.key == Key::Ctrl + Key::Home;
        bool end = e.key == Key::End || e.key == Key::Ctrl + Key::End;
        if (end && more_) {
            showEnd();
            list().selectRow(rowCount());
        } else if (home && moreBefore_) {
            showStart();
            list().selectRow(1);
        }
        keepEdgesLoaded();
        updateBuffer();  // the procedure's own handling sees the highlighted record
    }
    if (e.code == Ev::AlertKey && e.control == listControl_ && e.key == Key::MouseRight && !popup_.empty()) {
        showPopup();
        return Level::DealtWith;
    }
    if (e.code != Ev::Accepted || !e.control) return Level::GoOn;
    if (e.control == listControl_ && e.input) {  // text typed on the list itself goes to its locator
        locate(*e.input);
        return Level::GoOn;
    }
    bool selecting = manager_.Request == SelectRecord;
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
        sendTo();
    } else if (sort_ >= 1 && sort_ <= static_cast<int>(orders_.size()) &&
               e.control == orders_[sort_ - 1].locatorEntry && e.input) {
        locate(*e.input);
    }
    return Level::GoOn;
}

void Browse::Reset(bool force) {
    if (force) {
        applyOrder();
        resetFromFile();
    }
}

}  // namespace qrv
