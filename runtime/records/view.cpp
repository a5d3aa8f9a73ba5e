/*
 * Reads one file's records, with other files joined to them, in a chosen order, range and filter,
 * and puts each row into the files' record buffers. The setters store what is wanted and close the
 * view; reset() turns it into the common query, and next() and previous() then hand out rows from
 * a page read ahead. A page is fetched anew when it is used up, the direction turns or a table's
 * version counter has moved. It continues from the values of a row, not from an offset, so the
 * place survives changes to the tables. Whatever part of the filter SQL cannot express is checked
 * on the filled buffers.
 */
#include "runtime/records/view.h"

#include <strings.h>

#include <stdexcept>

#include "runtime/records/database.h"
#include "runtime/records/filter_eval.h"
#include "runtime/records/filter_parser.h"
#include "runtime/records/grouped_sums.h"
#include "runtime/records/sqlite_fields.h"
#include "runtime/records/sqlite_schema.h"

namespace qrv {

namespace {

// Tables are named by their position in files_, t0 being the primary file, so one table can stand
// in the query more than once.
std::string alias(size_t i) { return "t" + std::to_string(i); }

std::string column(size_t file, const FieldDesc& f) { return alias(file) + "." + quoteIdent(f.name); }

// Cuts spaces only, not tabs. The result still points into the caller's text, which must outlive
// it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Finalizes a statement when the page or count is read, whatever happens.
struct Statement {
    // Stays null when preparing fails; sqlite3_finalize accepts that and does nothing.
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

}  // namespace

// The primary file is files_[0] from here on: order, range and error texts are taken from it. The
// description and the buffer are kept by address, so both must outlive the view.
View::View(const RecordDesc& primary, void* buffer) {
    File f;
    f.desc = &primary;
    f.buffer = buffer;
    files_.push_back(std::move(f));
}

View::~View() = default;

// Finds a field by a name with a prefix among the first `files` files and answers its file and
// field index. The part before the colon picks the file, whatever its case, and the whole name is
// then looked up there. When two files share a prefix, the first one that has the field wins. A
// name without a colon matches nothing and throws.
std::pair<int, size_t> View::resolveField(std::string_view name, size_t files) const {
    name = trimmed(name);
    size_t colon = name.find(':');
    for (size_t i = 0; i < files && colon != std::string_view::npos; ++i) {
        const RecordDesc& d = *files_[i].desc;
        // Without the length test the name "GL:Id" would also pick a file whose prefix is "GLT",
        // since only the two letters before the colon are compared.
        if (d.prefix().size() != colon || strncasecmp(d.prefix().data(), name.data(), colon) != 0) continue;
        int f = d.fieldIndex(name);
        if (f >= 0) return {int(i), size_t(f)};
    }
    throw std::invalid_argument("Unknown field '" + std::string(name) + "' in view of " + files_[0].desc->fileName());
}

// Ties the leading parts of a key of the new file to fields already in the view: on[0] goes with
// the key's first part, on[1] with its second, and fewer fields than parts are allowed. The file
// is added only once its key and fields have been checked, so a refusal of those leaves the view
// as it was.
void View::join(const RecordDesc& desc, void* buffer, std::string_view keyName, const std::vector<std::string>& on,
                Join kind) {
    // The whole view is one query on one connection, so all its files must be in the same store.
    if (desc.store() != files_[0].desc->store())
        throw std::invalid_argument("File " + desc.fileName() + " is not in the database of " +
                                    files_[0].desc->fileName());
    const KeyDesc* key = desc.key(keyName);
    if (!key) throw std::invalid_argument("Unknown key '" + std::string(keyName) + "' of " + desc.fileName());
    if (on.empty() || on.size() > key->parts.size())
        throw std::invalid_argument("Join of " + desc.fileName() + " needs 1 to " + std::to_string(key->parts.size()) +
                                    " fields");
    File j;
    j.desc = &desc;
    j.buffer = buffer;
    j.kind = kind;
    for (size_t i = 0; i < on.size(); ++i) {
        int f = desc.fieldIndex(key->parts[i].field);
        if (f < 0) throw std::invalid_argument("Key " + key->name + " names an unknown field");
        j.keyFields.push_back(size_t(f));
        j.noCase.push_back(key->noCase() && desc.fields()[size_t(f)].type == FieldType::String);
        // files_ does not hold the new file yet, so a join can name only files that stand before
        // it in FROM.
        j.on.push_back(resolveField(on[i], files_.size()));
    }
    files_.push_back(std::move(j));
    invalidate();
    if (!filter_.text.empty()) setFilter(std::string(filter_.text));  // the new file's fields become columns
}

// An empty name means no key: the rows then come in the order of their row numbers. Fields
// appended earlier are dropped, so appendOrder() has to be called after this.
void View::setOrder(std::string_view keyName) {
    keyName = trimmed(keyName);
    int k = -1;
    if (!keyName.empty()) {
        const KeyDesc* key = files_[0].desc->key(keyName);
        if (!key)
            throw std::invalid_argument("Unknown key '" + std::string(keyName) + "' of " + files_[0].desc->fileName());
        k = int(key - files_[0].desc->keys().data());
    }
    key_ = k;
    appended_.clear();
    invalidate();
}

// Reads a list such as "-PRE:Date, PRE:Id" as Date descending, then Id ascending. Empty parts are
// skipped, and a field outside the primary file throws, because resolveField is given only the
// first file to search.
void View::parseOrderFields(std::string_view text, std::vector<OrderPart>& out) const {
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view part =
            trimmed(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // The loop still runs when start equals the size, so only one past it ends the loop. For
        // "A," the second pass finds an empty part at 2, and start becomes 3.
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
        if (part.empty()) continue;
        OrderPart p{};
        if (part.front() == '-' || part.front() == '+') {
            p.descending = part.front() == '-';
            part = trimmed(part.substr(1));
        }
        auto [file, field] = resolveField(part, 1);
        (void)file;
        p.field = field;
        out.push_back(p);
    }
}

void View::appendOrder(std::string_view fields) {
    // Parsed into a separate list first, so that an unknown field throws before the present order
    // is touched.
    std::vector<OrderPart> parts;
    parseOrderFields(fields, parts);
    appended_.insert(appended_.end(), parts.begin(), parts.end());
    invalidate();
}

void View::setOrderFields(std::string_view fields) {
    std::vector<OrderPart> parts;
    parseOrderFields(fields, parts);
    key_ = -1;
    appended_ = std::move(parts);
    invalidate();
}

void View::setRangeFromBuffer(size_t components) {
    clearRange();
    // Only the number of components is kept. Their values are taken from the primary file's buffer
    // when the query is built, so the buffer has to hold them by then.
    rangeFromBuffer_ = components;
}

// The values are matched in turn with the leading components of the order in force when the query
// is built; values beyond the last component are ignored.
void View::setRange(std::vector<Value> equal) {
    clearRange();
    rangeEqual_ = std::move(equal);
}

// Low and high bound the component right after the equal ones, both ends included. With the order
// A, B and equal {5}, low 10, high 20, the range is A = 5 and B from 10 to 20.
void View::setRange(std::vector<Value> equal, Value low, Value high) {
    setRange(std::move(equal));
    rangeBetween_ = true;
    rangeLow_ = std::move(low);
    rangeHigh_ = std::move(high);
}

void View::clearRange() {
    rangeFromBuffer_ = 0;
    rangeEqual_.clear();
    rangeBetween_ = false;
    invalidate();
}

// All names are resolved before the old list is replaced, so an unknown one changes nothing. An
// empty list means that every field is read.
void View::readOnly(const std::vector<std::string>& fields) {
    std::vector<std::pair<int, size_t>> resolved;
    for (const std::string& name : fields) resolved.push_back(resolveField(name, files_.size()));
    readOnly_ = std::move(resolved);
    invalidate();
}

bool View::reads(size_t file, size_t field) const { return reads_.empty() || reads_[file][field]; }

// Blanks the fields a reading leaves out, once: the rows never set them.
void View::clearUnreadFields() {
    for (size_t i = 0; i < reads_.size(); ++i) {
        const auto& fields = files_[i].desc->fields();
        for (size_t j = 0; j < fields.size(); ++j)
            if (!reads_[i][j]) fields[j].set(files_[i].buffer, Value{});
    }
}

// Parsing and compiling work on local values, and filter_ and sql_ are replaced together at the
// end. A text that either step rejects by throwing therefore leaves the former filter in force.
void View::setFilter(std::string_view text) {
    std::vector<FilterFile> files;
    for (const File& f : files_) files.push_back({f.desc, f.buffer});
    FilterExpr parsed = parseFilter(text, std::move(files), &names_);
    std::vector<SqlTableRef> tables;
    // These aliases must be the ones buildQuery gives the tables, since the compiled condition is
    // pasted into its WHERE.
    for (size_t i = 0; i < files_.size(); ++i) tables.push_back({alias(i), files_[i].kind == Join::Outer});
    SqlFilter sql = compileFilterSql(parsed, tables);
    filter_ = std::move(parsed);
    sql_ = std::move(sql);
    invalidate();
}

// The order in force: the key's parts, then the appended fields. The range, the continuation of a
// page and resetAt() all count components by their place in this list.
std::vector<View::OrderPart> View::orderParts() const {
    std::vector<OrderPart> parts;
    const RecordDesc& d = *files_[0].desc;
    if (key_ >= 0) {
        const KeyDesc& k = d.keys()[size_t(key_)];
        for (const KeyPart& kp : k.parts) {
            int f = d.fieldIndex(kp.field);
            if (f < 0) continue;
            parts.push_back({size_t(f), kp.descending, k.noCase() && d.fields()[size_t(f)].type == FieldType::String});
        }
    }
    parts.insert(parts.end(), appended_.begin(), appended_.end());
    return parts;
}

// Ends every change to the view's set-up. Until the next reset() a read answers
// RecordNotAvailable, so rows of the old query are never mixed with those of the new.
void View::invalidate() {
    open_ = false;
    dropPage();
}

// Forgets the rows read ahead; their storage stays for the next page's rows.
void View::dropPage() {
    pageRows_ = 0;
    pageValid_ = false;
}

// A page that could not be read is not kept half read.
int View::pageFailed(int rc) {
    dropPage();
    return rc;
}

// Records a failure in the view and as the last file error. Only a DriverError keeps the text
// passed in; the other codes get their standard text.
int View::fail(int code, const std::string& text) {
    error_ = FileError{};
    error_.code = code;
    error_.file = files_[0].desc->fileName();
    if (code == FileErrorCode::DriverError) {
        error_.text = text;
        error_.driverText = text;
    } else {
        error_.text = std::string(fileErrorText(code));
    }
    setLastFileError(error_);
    return code;
}

// Answers the code that driverFileError chose, which is the one callers see, not SQLite's own
// `rc`.
int View::failDriver(int rc, const std::string& text) {
    error_ = driverFileError(rc, text, files_[0].desc->fileName(), databasePath(files_[0].desc->store()));
    setLastFileError(error_);
    return error_.code;
}

int View::failOn(const Database& db) { return failDriver(sqlite3_extended_errcode(db.handle()), db.lastMessage()); }

// Builds what the view's queries share: select_ with the columns, from_ with tables, joins and
// fixed conditions, and the values to bind, in the order of their question marks. The range's
// between component is left out of from_, because each query writes it in its own way. Answers
// false, with the error recorded, when a filter value cannot be worked out; a DatabaseError passes
// through.
bool View::buildQuery() {
    Database& db = Database::forStore(files_[0].desc->store());
    versions_.clear();
    order_ = orderParts();
    reads_.clear();
    // Fields are left out only when the whole filter runs in SQL, since a residue is evaluated on
    // the buffers and may look at fields the caller did not list.
    if (!readOnly_.empty() && sql_.residue.empty()) {
        for (const File& f : files_) reads_.emplace_back(f.desc->fields().size(), false);
        for (const auto& [file, field] : readOnly_) reads_[size_t(file)][field] = true;
        // The order's fields are read even when not listed, because the next page continues from
        // their values in the last row.
        for (const OrderPart& p : order_) reads_[0][p.field] = true;
    }
    readFields_.assign(files_.size(), {});
    for (size_t i = 0; i < files_.size(); ++i)
        for (size_t j = 0; j < files_[i].desc->fields().size(); ++j)
            if (reads(i, j)) readFields_[i].push_back(j);
    select_ = "SELECT ";
    from_ = " FROM ";
    for (size_t i = 0; i < files_.size(); ++i) {
        const File& f = files_[i];
        TableHandle& handle = db.table(*f.desc);  // creates the table on first use
        versions_.push_back(*handle.version);
        const TableSchema& schema = handle.schema;
        select_ += std::string(i ? ", " : "") + alias(i) + ".rowid";
        const auto& fields = f.desc->fields();
        // A field that is not read still takes a column, as NULL. Each file thus has one column
        // for its row number and one per field, and readRow can find field i by adding i.
        for (size_t j = 0; j < fields.size(); ++j)
            select_ += ", " + (reads(i, j) ? column(i, fields[j]) : std::string("NULL"));
        if (i == 0) {
            from_ += schema.table + " AS " + alias(0);
            continue;
        }
        // The key comparison belongs in ON: in WHERE it would drop the primary rows for which an
        // outer join finds no match.
        from_ +=
            std::string(f.kind == Join::Outer ? " LEFT JOIN " : " JOIN ") + schema.table + " AS " + alias(i) + " ON ";
        for (size_t c = 0; c < f.keyFields.size(); ++c) {
            const auto& [onFile, onField] = f.on[c];
            from_ += std::string(c ? " AND " : "") + column(i, f.desc->fields()[f.keyFields[c]]) + " = " +
                     column(size_t(onFile), files_[size_t(onFile)].desc->fields()[onField]) +
                     (f.noCase[c] ? " COLLATE NOCASE" : "");
        }
    }

    baseParams_.clear();
    baseFields_.clear();
    betweenColumn_.clear();
    betweenField_ = nullptr;
    std::string where;
    auto addCondition = [&](const std::string& c) { where += (where.empty() ? " WHERE " : " AND ") + c; };
    const RecordDesc& pd = *files_[0].desc;
    std::vector<Value> equal = rangeEqual_;
    for (size_t i = 0; i < rangeFromBuffer_ && i < order_.size(); ++i)
        equal.push_back(pd.fields()[order_[i].field].get(files_[0].buffer));
    // With the order A, B, C and equal {5, 7}, ranged is 2: A and B become equalities, and the
    // extra pass at i = 2 gives C to the between bounds. When the equal values cover the whole
    // order, no component is left for the bounds and none are written.
    size_t ranged = std::min(equal.size(), order_.size());
    for (size_t i = 0; i <= ranged && i < order_.size(); ++i) {
        const FieldDesc& fd = pd.fields()[order_[i].field];
        std::string col = column(0, fd) + (order_[i].noCase ? " COLLATE NOCASE" : "");
        if (i < ranged) {
            addCondition(col + " = ?");
            baseParams_.push_back(equal[i]);
            baseFields_.push_back(&fd);
        } else if (rangeBetween_) {
            betweenColumn_ = col;  // written by each query, which may keep SQLite from starting there
            betweenField_ = &fd;
            betweenComponent_ = i;
        }
    }
    // The parentheses keep an OR inside the filter from reaching past the range's AND conditions.
    if (!sql_.where.empty()) addCondition("(" + sql_.where + ")");
    try {
        // The filter's values are worked out once, here, and serve every page until the query is
        // built again. They follow the range's values because the filter follows the range in
        // WHERE.
        for (Value& v : sql_.paramValues(filter_.files)) {
            baseParams_.push_back(std::move(v));
            // No field marks a filter value, which bindBase binds with bindSqlParam instead of in
            // a field's stored form.
            baseFields_.push_back(nullptr);
        }
    } catch (const std::exception& e) {
        fail(FileErrorCode::DriverError, std::string("Filter: ") + e.what());
        return false;
    }
    from_ += where;
    hasWhere_ = !where.empty();
    return true;
}

// Opens the view without reading a row. From here next() gives the first row of the order and
// previous() the last.
int View::reset() {
    invalidate();
    error_ = FileError{};
    try {
        if (!buildQuery()) return error_.code;
    } catch (const DatabaseError& e) { return failDriver(e.code, e.what()); }
    // Has to follow buildQuery, which decides the fields that are read.
    clearUnreadFields();
    open_ = true;
    pos_ = Pos::Reset;
    current_ = Row{};
    clearLastFileError();
    return 0;
}

// Opens the view at a place given by the order's leading values: next() starts with the first row
// at or after it, previous() with the first one before it. One value more than the order has is
// taken as a row number of the primary file. With an order of one field, {100, 7} means field 100,
// row 7.
int View::resetAt(const std::vector<Value>& leading) {
    if (leading.size() > orderParts().size() + 1)
        throw std::invalid_argument("More leading values than the order of " + files_[0].desc->fileName() + " has");
    if (int rc = reset()) return rc;
    if (leading.empty()) return 0;
    seek_ = Row{};
    // Only the primary file's part is filled in. seekComponents_ ends at its row number at the
    // latest, so the zeros for the joined files are never compared.
    seek_.values.resize(files_.size());
    seek_.values[0].resize(files_[0].desc->fields().size());
    seek_.rowids.assign(files_.size(), 0);
    for (size_t i = 0; i < leading.size(); ++i) {
        if (i < order_.size()) seek_.values[0][order_[i].field] = leading[i];
        else seek_.rowids[0] = valueToLong(leading[i]);
    }
    seekComponents_ = leading.size();
    pos_ = Pos::AtSeek;
    return 0;
}

// Opens the view on a row kept from earlier: next() gives the row after it and previous() the one
// before. The row is used only for its values, so it may have been deleted meanwhile, and the
// buffers are not filled from it.
int View::resetTo(const Row& place) {
    bool fits = place.values.size() == files_.size() && place.rowids.size() == files_.size() &&
                place.values[0].size() == files_[0].desc->fields().size();
    if (!fits)
        throw std::invalid_argument("A row of other files than the view of " + files_[0].desc->fileName() + " has");
    if (int rc = reset()) return rc;
    current_ = place;
    pos_ = Pos::AtRow;
    return 0;
}

void View::close() { invalidate(); }

// Asked before every row read ahead is handed out: compares with the counters of the connection
// the page was read on, without looking the connection and tables up again.
bool View::tablesChanged() const {
    for (size_t i = 0; i < versionCounters_.size(); ++i)
        if (*versionCounters_[i] != versions_[i]) return true;
    return false;
}

// Reads up to pageSize_ rows in the given direction, beginning after `from`, or at the end the
// direction starts from when there is no such row.
int View::fetchPage(bool backward, Continuation from) {
    Database& db = Database::forStore(files_[0].desc->store());
    versionCounters_.clear();
    for (size_t i = 0; i < files_.size(); ++i) {
        versionCounters_.push_back(db.table(*files_[i].desc).version);
        // The counters are noted before the rows are read, so a change that comes later makes the
        // page count as stale.
        versions_[i] = *versionCounters_.back();
    }

    std::vector<ReadingComponent> comps;
    const RecordDesc& pd = *files_[0].desc;
    for (const OrderPart& p : order_) {
        const FieldDesc& fd = pd.fields()[p.field];
        // Reading backward turns every component round: an ascending one is read descending and a
        // descending one ascending.
        comps.push_back({column(0, fd) + (p.noCase ? " COLLATE NOCASE" : ""), p.descending != backward, &fd, 0});
    }
    // The row numbers of all files make the order total, so that a page can continue after exactly
    // one row even where the order's fields are equal. A missing outer row counts as 0, as readRow
    // stores it, because NULL would equal nothing.
    for (size_t i = 0; i < files_.size(); ++i)
        comps.push_back({i == 0 ? alias(0) + ".rowid" : "IFNULL(" + alias(i) + ".rowid,0)", backward, nullptr, i});

    // After a row, the rows that share the most leading components with it come first: one query
    // per component, from the last to the first, each a seek in the index, until the page is full.
    // (One query of "c1 after v1 OR (c1 = v1 AND c2 after v2) OR ..." lets SQLite walk the index
    // from the range's start on every page.)
    dropPage();
    // Callers pass SIZE_MAX for all components, which is cut to their number here.
    const size_t used = from.row ? std::min(from.components, comps.size()) : 0;
    if (used == 0) {
        if (int rc = fetchPart(comps, Continuation{}, 0, size_t(pageSize_))) return pageFailed(rc);
    }
    // With components A and row number and a last row (5, 9), the first query asks for A = 5 and
    // row number after 9, the second for A after 5. Run in this order, their rows join up in the
    // view's order.
    for (size_t bound = used; bound-- > 0 && pageRows_ < size_t(pageSize_);) {
        // Only the query on the last component given may include the place itself. In the shorter
        // ones "or equal" would bring rows again that were already read.
        const bool inclusive = from.inclusive && bound + 1 == used;
        if (int rc = fetchPart(comps, {from.row, from.components, inclusive}, bound, size_t(pageSize_) - pageRows_))
            return pageFailed(rc);
    }
    // A page that did not fill shows that nothing follows, which spares read() one more query. One
    // that fills exactly leaves this open, and the next fetch may then bring no row.
    pageEnd_ = pageRows_ < size_t(pageSize_);
    pageAt_ = 0;
    pageBackward_ = backward;
    pageValid_ = true;
    return 0;
}

// The rows of one query of a page, at most `limit`, added to the page's rows: without a row to follow,
// the first ones; else those equal to it in the components before `bound` and after it in that
// component (at or after it when `from` is inclusive).
int View::fetchPart(const std::vector<ReadingComponent>& comps, Continuation from, size_t bound, size_t limit) {
    Database& db = Database::forStore(files_[0].desc->store());
    std::string sql = select_ + from_;
    bool where = hasWhere_;
    auto addCondition = [&](const std::string& c) {
        sql += (where ? " AND " : " WHERE ") + c;
        where = true;
    };
    // SQLite starts its index at one bound of a column: in the range's between component that is
    // the row's, so the range's bound on the same side is written so that SQLite does not use it.
    const bool boundInBetween = from.row && bound == betweenComponent_;
    // In a range from 10 to 20, continuing upward after 14 writes "+col >= 10 AND col <= 20 AND
    // col > 14", so the index is entered at 14. Going downward the upper bound is the loose one.
    if (!betweenColumn_.empty())
        addCondition(
            betweenCondition(boundInBetween && !comps[bound].descending, boundInBetween && comps[bound].descending));
    if (from.row) {
        std::string keyset;
        // The comparisons reuse the component's text with its COLLATE NOCASE, so that they agree
        // with ORDER BY on which rows are equal and which come later.
        for (size_t j = 0; j < bound; ++j) keyset += comps[j].sql + " = ? AND ";
        keyset += comps[bound].sql + (comps[bound].descending ? " <" : " >") + (from.inclusive ? "= ?" : " ?");
        addCondition(keyset);
    }
    sql += " ORDER BY ";
    for (size_t i = 0; i < comps.size(); ++i)
        sql += (i ? ", " : "") + comps[i].sql + (comps[i].descending ? " DESC" : "");
    sql += " LIMIT ?";

    // The same query serves every page and every range of the view: kept prepared.
    TakenStatement s;
    try {
        s.st = db.recentStatement(sql);
    } catch (const DatabaseError& e) { return failDriver(e.code, e.what()); }
    // Values are bound in the order of the question marks: fixed conditions, between bounds, the
    // row's components, then the limit.
    int at = bindBetween(s.st, bindBase(s.st));
    if (from.row)
        for (size_t c = 0; c <= bound; ++c) {
            // The order's fields come first in comps, so c also indexes order_ here; the
            // components after them are row numbers.
            if (comps[c].field) bindValue(s.st, ++at, *comps[c].field, from.row->values[0][order_[c].field]);
            else sqlite3_bind_int64(s.st, ++at, from.row->rowids[comps[c].file]);
        }
    sqlite3_bind_int64(s.st, ++at, static_cast<sqlite3_int64>(limit));

    const size_t before = pageRows_;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        if (pageRows_ == page_.size()) page_.emplace_back();
        readRow(s.st, page_[pageRows_++]);
    }
    rowsRead_ += pageRows_ - before;
    if (rc != SQLITE_DONE) return failOn(db);
    return 0;
}

// The range's low and high bounds of its between component; a loose side ("+column") is one that
// SQLite does not start or stop its index at.
std::string View::betweenCondition(bool looseLow, bool looseHigh) const {
    return std::string(looseLow ? "+" : "") + betweenColumn_ + " >= ? AND " + (looseHigh ? "+" : "") + betweenColumn_ +
           " <= ?";
}

// The common part with the range's between component bounded on both sides, for a query that reads
// the whole range at once (a count, a sum); bind with bindBase, then bindBetween.
std::string View::wholeRangeFrom() const {
    if (betweenColumn_.empty()) return from_;
    return from_ + (hasWhere_ ? " AND " : " WHERE ") + betweenCondition(false, false);
}

int View::bindBetween(sqlite3_stmt* st, int at) const {
    if (betweenColumn_.empty()) return at;
    bindValue(st, ++at, *betweenField_, rangeLow_);
    bindValue(st, ++at, *betweenField_, rangeHigh_);
    return at;
}

// Binds the values of the fixed conditions and answers the last parameter number used, from which
// the caller goes on counting.
int View::bindBase(sqlite3_stmt* st) const {
    int at = 0;
    for (size_t i = 0; i < baseParams_.size(); ++i) {
        if (baseFields_[i]) bindValue(st, ++at, *baseFields_[i], baseParams_[i]);
        else bindSqlParam(st, ++at, baseParams_[i]);
    }
    return at;
}

// A result row into `r`: per file its row number (NULL for a missing outer row) and its fields.
// The row's storage is reused; fields the view does not read keep whatever they held.
void View::readRow(sqlite3_stmt* st, Row& r) const {
    int col = 0;
    r.rowids.resize(files_.size());
    r.values.resize(files_.size());
    for (size_t file = 0; file < files_.size(); ++file) {
        const auto& fields = files_[file].desc->fields();
        bool missing = sqlite3_column_type(st, col) == SQLITE_NULL;
        r.rowids[file] = missing ? 0 : sqlite3_column_int64(st, col);
        ++col;
        // A file none of whose fields is read keeps no values, as a missing outer row.
        std::vector<Value>& values = r.values[file];
        if (missing || readFields_[file].empty()) {
            values.clear();
        } else {
            values.resize(fields.size());
            for (size_t i : readFields_[file]) readColumn(st, col + int(i), fields[i], values[i]);
        }
        col += int(fields.size());
    }
}

void View::fill(const Row& row) {
    for (size_t i = 0; i < files_.size(); ++i) {
        const File& f = files_[i];
        const auto& fields = f.desc->fields();
        // No values means a missing outer row: its fields are blanked, or the buffer would still
        // show the row before.
        for (size_t j : readFields_[i]) fields[j].set(f.buffer, row.values[i].empty() ? Value{} : row.values[i][j]);
    }
}

// Copies every field of every file, because checking a filter's residue means filling the buffers
// with rows that may then be rejected. restoreBuffers expects the same files in the same order.
void View::saveBuffers(std::vector<std::vector<Value>>& out) const {
    out.clear();
    for (const File& f : files_) {
        std::vector<Value> values;
        for (const FieldDesc& fd : f.desc->fields()) values.push_back(fd.get(f.buffer));
        out.push_back(std::move(values));
    }
}

void View::restoreBuffers(const std::vector<std::vector<Value>>& saved) {
    for (size_t i = 0; i < files_.size(); ++i)
        for (size_t j = 0; j < files_[i].desc->fields().size(); ++j)
            files_[i].desc->fields()[j].set(files_[i].buffer, saved[i][j]);
}

// The residue is evaluated on the record buffers, so fill() must have put the row there first.
bool View::rowPasses() {
    try {
        return sql_.residueMatches(filter_.files);
    } catch (const FilterError&) {
        return false;  // a row whose values the filter cannot compute does not pass
    }
}

// Moves one row in the given direction and fills the buffers. Rows the residue rejects are passed
// over, across as many pages as it takes. At the end it answers RecordNotAvailable and remembers
// which end was reached.
int View::read(bool backward) {
    if (!open_) return fail(FileErrorCode::RecordNotAvailable, "");
    try {
        // Dropping the page loses no place: pos_ and current_ still name the last row handed out,
        // and the next page is fetched from there.
        if (pageValid_ && (pageBackward_ != backward || tablesChanged())) dropPage();
        std::vector<std::vector<Value>> saved;
        bool filled = false;
        for (;;) {
            if (!pageValid_ || pageAt_ >= pageRows_) {
                Row continueFrom;
                Continuation from;
                if (pageValid_) {
                    if (pageEnd_) break;
                    // A copy, because fetchPage writes the new rows over the storage of the old
                    // ones.
                    continueFrom = page_[pageRows_ - 1];
                    from = {&continueFrom, SIZE_MAX, false};
                } else if (pos_ == Pos::AtRow) {
                    from = {&current_, SIZE_MAX, false};
                } else if (pos_ == Pos::AtSeek) {
                    // The place itself belongs to the rows ahead only, so that next() may answer
                    // it and previous() begins before it.
                    from = {&seek_, seekComponents_, !backward};
                } else if (pos_ == (backward ? Pos::BeforeFirst : Pos::AfterLast)) {
                    // Already past this end, so no query is run. At the opposite end `from` stays
                    // empty, and reading starts again from that end.
                    break;
                }
                if (int rc = fetchPage(backward, from)) return rc;
                if (pageRows_ == 0) break;
            }
            Row& row = page_[pageAt_++];
            // Without a residue the first row is accepted, so there is nothing to put back. With
            // one, the buffers are saved once, before the first row overwrites them.
            if (!sql_.residue.empty() && !filled) saveBuffers(saved);
            fill(row);
            filled = true;
            if (sql_.residue.empty() || rowPasses()) {
                // A page's rows are read once; only its last is read again, where the next page starts.
                // The row's slot takes the storage of the row it replaces, for the next page to reuse.
                if (pageAt_ < pageRows_) std::swap(current_, row);
                else current_ = row;
                pos_ = Pos::AtRow;
                clearLastFileError();
                error_ = FileError{};
                return 0;
            }
        }
        // No row passed the filter, so the buffers get back what they held before the call instead
        // of keeping the last rejected row.
        if (filled && !saved.empty()) restoreBuffers(saved);
    } catch (const DatabaseError& e) { return failDriver(e.code, e.what()); }
    pos_ = backward ? Pos::BeforeFirst : Pos::AfterLast;
    dropPage();
    return fail(FileErrorCode::RecordNotAvailable, "");
}

// Sums fields over the whole range, one total per group of equal key values. Misuse, such as an
// unknown field or one that is not numeric, throws; a database failure is answered as a code.
// `out` is cleared first and assigned only after the last row, so it is empty after a failure.
int View::totals(const std::vector<std::string>& groups, const std::vector<std::string>& sums,
                 std::vector<Totals>& out) {
    out.clear();
    std::vector<std::pair<size_t, const FieldDesc*>> keyFields, sumFields;  // (file, field)
    auto fieldOf = [&](const std::string& name) {
        const auto [file, field] = resolveField(name, files_.size());
        return std::pair(size_t(file), &files_[size_t(file)].desc->fields()[field]);
    };
    if (sums.empty()) throw std::invalid_argument("No field to sum in the view of " + files_[0].desc->fileName());
    for (const std::string& name : groups) keyFields.push_back(fieldOf(name));
    for (const std::string& name : sums) {
        sumFields.push_back(fieldOf(name));
        const ColumnKind kind = columnKind(*sumFields.back().second);
        if (kind != ColumnKind::Integer && kind != ColumnKind::Real)
            throw std::invalid_argument("Field '" + name + "' cannot be summed by the database");
    }
    // The rows are summed straight from the statement and never reach the buffers on which a
    // residue is checked.
    if (!sql_.residue.empty())
        throw std::invalid_argument("The filter of the view of " + files_[0].desc->fileName() +
                                    " is partly checked row by row: its rows cannot be summed by the database");
    // Building the query replaces the parts an open view reads with, so the view is closed and
    // needs a reset() before the next read.
    invalidate();
    error_ = FileError{};
    try {
        if (!buildQuery()) return error_.code;
        // The rows are grouped here as they come, not by GROUP BY: the database would sort every
        // selected row first, which costs several times the reading.
        std::string columns;
        std::vector<const FieldDesc*> keys, summed;
        for (const auto& [file, fd] : keyFields) {
            columns += (columns.empty() ? "" : ", ") + column(file, *fd);
            keys.push_back(fd);
        }
        for (const auto& [file, fd] : sumFields) {
            columns += (columns.empty() ? "" : ", ") + column(file, *fd);
            summed.push_back(fd);
        }
        const std::string sql = "SELECT " + columns + wholeRangeFrom();
        Database& db = Database::forStore(files_[0].desc->store());
        Statement s;
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s.st, nullptr) != SQLITE_OK) return failOn(db);
        bindBetween(s.st, bindBase(s.st));
        GroupedSums grouped(std::move(keys), std::move(summed));
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            grouped.add(s.st);
            ++rowsRead_;
        }
        if (rc != SQLITE_DONE) return failOn(db);
        out = grouped.totals();
    } catch (const DatabaseError& e) { return failDriver(e.code, e.what()); } catch (const std::overflow_error& e) {
        return fail(FileErrorCode::DriverError, e.what());
    }
    clearLastFileError();
    return 0;
}

// The row number of a file's record in the current row; 0 when the view is on no row, and also for
// a missing outer row.
int64_t View::position(size_t file) const {
    return pos_ == Pos::AtRow && file < current_.rowids.size() ? current_.rowids[file] : 0;
}

int View::next() { return read(false); }
int View::previous() { return read(true); }

// Counts the rows of the range that pass the filter, or answers -1 on failure. An open view is
// counted with the query of its last reset and keeps its place; a closed one has its query built
// from the present settings and stays closed.
long long View::recordCount() {
    try {
        if (!open_ && !buildQuery()) return -1;
        Database& db = Database::forStore(files_[0].desc->store());
        bool residue = !sql_.residue.empty();
        // With a residue the database cannot count alone: every row is fetched, put in the buffers
        // and checked.
        std::string sql = (residue ? select_ : std::string("SELECT COUNT(*)")) + wholeRangeFrom();
        Statement s;
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s.st, nullptr) != SQLITE_OK) {
            failOn(db);
            return -1;
        }
        bindBetween(s.st, bindBase(s.st));
        long long count = 0;
        Row row;
        std::vector<std::vector<Value>> saved;
        if (residue) saveBuffers(saved);
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            if (!residue) {
                count = sqlite3_column_int64(s.st, 0);
                continue;
            }
            ++rowsRead_;
            readRow(s.st, row);
            fill(row);
            if (rowPasses()) ++count;
        }
        // Done before rc is looked at, so the buffers are put back after a failed step too.
        if (residue) restoreBuffers(saved);
        if (rc != SQLITE_DONE) {
            failOn(db);
            return -1;
        }
        return count;
    } catch (const DatabaseError& e) {
        failDriver(e.code, e.what());
        return -1;
    }
}

}  // namespace qrv
