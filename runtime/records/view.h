#pragma once
// A view: the records of a primary file, each with the records of its joined files, in an order,
// limited by a range and a filter, read forward or backward into the files' record buffers.
//
//     qrv::View v(GLT);                                    // the thread's GLTRANS buffer
//     v.join(GLM, "GLM:KEYACCOUNT", {"GLT:AccountNumber"}); // outer join: a line without account still reads
//     v.setOrder("GLT:KEYFISCALPERIOD");
//     v.names().bindVar("CurrentFiscalPeriod", CurrentFiscalPeriod);
//     v.setFilter("GLT:FiscalPeriod<=CurrentFiscalPeriod and UPPER(GLT:JournalID)='A/P'");
//     v.reset();
//     while (v.next() == 0) { ... GLT and GLM hold the row ... }
//
// The view reads through the thread's connection to the files' database (runtime/records/database.h) a
// page of rows at a time, continuing from the last row read, so a write between two reads is seen
// by the next page. The filter is parsed once when set (runtime/records/filter_parser.h); its SQL part
// selects in the database and the rest is evaluated on each row. Bound names are read at reset()
// for the SQL part and on each row for the rest.
//
// A reading may start anywhere in the order: resetAt() before the first row at or after some
// leading order values (a locator, a record's place), resetTo() next to a row read earlier (its
// place()), and previous() from a reset reads from the end. Only the rows asked for are read.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/file_error.h"
#include "runtime/records/filter_bindings.h"
#include "runtime/records/filter_expr.h"
#include "runtime/records/filter_sql.h"
#include "runtime/records/grouped_sums.h"
#include "runtime/records/record.h"

namespace qrv {

class Database;

class View {
public:
    enum class Join { Inner, Outer };
    // A row as read: per file its fields (empty for a missing outer row) and its row number (0 then).
    struct Row {
        std::vector<std::vector<Value>> values;
        std::vector<int64_t> rowids;
    };
    // A component of the order: a field of the primary file.
    struct OrderPart {
        size_t field;  // field index in the primary file
        bool descending = false;
        bool noCase = false;
    };

    View(const RecordDesc& primary, void* buffer);
    template <class R>
    explicit View(R& buffer) : View(R::descriptor(), &buffer) {}
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Joins a file by one of its keys: the key's leading components equal `on`, fields ("PRE:Field")
    // of files already in the view, compared as the key compares (letter case ignored for a NOCASE
    // key). An outer join reads a row without a match with the joined buffer cleared; an inner join
    // leaves such a row out. Throws std::invalid_argument for an unknown key or field.
    void join(const RecordDesc& desc, void* buffer, std::string_view key, const std::vector<std::string>& on,
              Join kind = Join::Outer);
    template <class R>
    void join(R& buffer, std::string_view key, const std::vector<std::string>& on, Join kind = Join::Outer) {
        join(R::descriptor(), &buffer, key, on, kind);
    }

    // The order: a key of the primary file ("" for record order), then fields appended to it
    // ("GLTB:LineNo", "-GLR:RecordID, GLR:AccountNumber": '-' for descending). setOrderFields orders
    // by the fields alone. Records equal in the order follow in record order. Applies at reset().
    // Throws std::invalid_argument for an unknown key or field.
    void setOrder(std::string_view key);
    void appendOrder(std::string_view fields);
    void setOrderFields(std::string_view fields);

    // The range: the leading components of the order equal to values, taken from the primary buffer
    // at reset() or given; optionally the next component between two bounds. Text compares as stored
    // (trailing blanks ignored), letter case as the component does.
    void setRangeFromBuffer(size_t components);
    void setRange(std::vector<Value> equal);
    void setRange(std::vector<Value> equal, Value low, Value high);
    void clearRange();

    // The names a filter may use besides the view's files. Bind them before setFilter().
    Bindings& names() { return names_; }
    // Parses the filter text ("" for none). Throws FilterError; the previous filter then stays.
    void setFilter(std::string_view text);
    const std::string& filterText() const { return filter_.text; }

    // Reads only these fields ("PRE:Field", of files already in the view) and the order's; the
    // others stay blank in the buffers. While part of the filter is checked row by row every field
    // is read, as that part may use any. An empty list reads every field (the default). Applies at
    // reset(). Throws std::invalid_argument for an unknown field.
    void readOnly(const std::vector<std::string>& fields);

    // Rows per query.
    void setPageSize(int rows) { pageSize_ = rows < 1 ? 1 : rows; }
    int pageSize() const { return pageSize_; }

    // Positions before the first row (next() reads the first, previous() the last). Returns 0, or
    // the error code (also the thread's last file error).
    int reset();
    // Reads the next or previous row into the buffers: 0, 33 (Record Not Available) past the end,
    // or 90 for a database error. Past the end the buffers keep the last row read.
    int next();
    int previous();
    // Positions before the first row whose leading order components are at or after `leading` in
    // the order's direction (compared as the order compares): next() reads that row, previous() the
    // last row before it. Range components count as leading ones; a value after all of them is the
    // primary file's row number, which orders records equal in the order. Throws
    // std::invalid_argument for more values than that.
    int resetAt(const std::vector<Value>& leading);
    // Positions at a row read earlier (place()), even one since deleted: next() reads the row after
    // it, previous() the row before. Throws std::invalid_argument for a row of another view's files.
    int resetTo(const Row& place);
    // The row last read (empty before the first read).
    const Row& place() const { return current_; }
    // Ends reading; reset() opens again.
    void close();
    // The number of rows the view selects, or -1 on a database error.
    long long recordCount();
    // The row number (FileManager::position()) of a file's record in the row last read: 0 before the
    // first read or for a missing outer row. access(buffer).tryFetchPosition(it) makes that record the
    // file manager's current record, to put or delete it.
    int64_t position(size_t file = 0) const;

    // A group of the rows totals() sums: the values of its grouping fields and its sums.
    using Totals = GroupTotals;
    // The sums of numeric fields ("PRE:Field") over the rows the view selects (range and filter),
    // per distinct values of the grouping fields, in one pass over those columns of the selected
    // rows (runtime/records/grouped_sums.h): no row is read into the buffers. Groups come in no particular
    // order; a decimal sums exactly at its field's scale.
    // Ends any reading, as close() does. Returns 0, or the error code (90 also when a sum
    // overflows). Throws std::invalid_argument for no sums, an unknown field, a field that cannot be summed
    // (text, or a decimal stored wider than a number) or a filter partly checked row by row.
    int totals(const std::vector<std::string>& groups, const std::vector<std::string>& sums, std::vector<Totals>& out);

    // The order's components as they apply from the next reset().
    std::vector<OrderPart> orderParts() const;
    // The rows read from the database so far, every page and count included.
    uint64_t rowsRead() const { return rowsRead_; }

    const FileError& error() const { return error_; }

private:
    struct File {
        const RecordDesc* desc = nullptr;
        void* buffer = nullptr;
        Join kind = Join::Inner;
        int from = -1;  // joins: the view file of the `on` fields
        std::vector<size_t> keyFields;  // joins: field index of each joined key component
        std::vector<bool> noCase;
        std::vector<std::pair<int, size_t>> on;  // joins: (file, field index) per component
    };
    // Where a page query continues: after a row (every order component and row number), or at a
    // seek (its first `components` order components; `inclusive` takes rows equal to them).
    struct Continuation {
        const Row* row = nullptr;
        size_t components = 0;
        bool inclusive = false;
    };
    // A component of the reading order as a page query writes it: the order's columns, then the
    // files' row numbers.
    struct ReadingComponent {
        std::string sql;
        bool descending;  // in the reading direction
        const FieldDesc* field;  // nullptr: a file's row number
        size_t file;
    };

    std::pair<int, size_t> resolveField(std::string_view name, size_t files) const;
    void parseOrderFields(std::string_view text, std::vector<OrderPart>& out) const;
    void invalidate();
    int fail(int code, const std::string& text);
    int failDriver(int rc, const std::string& text);  // 90 with the database's own code
    int failOn(const Database& db);  // 90 with the connection's last error
    bool buildQuery();
    int read(bool backward);
    int fetchPage(bool backward, Continuation from);
    int fetchPart(const std::vector<ReadingComponent>& comps, Continuation from, size_t bound, size_t limit);
    void dropPage();
    int pageFailed(int rc);
    std::string betweenCondition(bool looseLow, bool looseHigh) const;
    std::string wholeRangeFrom() const;
    int bindBetween(sqlite3_stmt* st, int at) const;
    int bindBase(sqlite3_stmt* st) const;
    void readRow(sqlite3_stmt* st, Row& into) const;
    bool reads(size_t file, size_t field) const;
    void clearUnreadFields();
    bool rowPasses();
    void fill(const Row& row);
    void saveBuffers(std::vector<std::vector<Value>>& out) const;
    void restoreBuffers(const std::vector<std::vector<Value>>& saved);
    bool tablesChanged() const;

    std::vector<File> files_;
    int key_ = -1;  // order key of the primary file, -1 for none
    std::vector<OrderPart> appended_;
    size_t rangeFromBuffer_ = 0;
    std::vector<Value> rangeEqual_;
    bool rangeBetween_ = false;
    Value rangeLow_, rangeHigh_;
    std::vector<std::pair<int, size_t>> readOnly_;  // (file, field); empty: every field
    std::vector<std::vector<bool>> reads_;  // per file and field, set up by reset(); empty: every field
    std::vector<std::vector<size_t>> readFields_;  // per file, the fields read (set up with reads_)
    Bindings names_;
    FilterExpr filter_;
    SqlFilter sql_;
    int pageSize_ = 100;

    // State of a reading, set up by reset().
    bool open_ = false;
    std::string from_;  // FROM ... WHERE <range's equal components and filter>: the common part
    bool hasWhere_ = false;
    std::string betweenColumn_;  // the range's between component as SQL ("" without one), after from_
    const FieldDesc* betweenField_ = nullptr;
    size_t betweenComponent_ = 0;  // its place in the order
    std::string select_;
    std::vector<OrderPart> order_;
    std::vector<Value> baseParams_;  // range values then filter parameters, as bound
    std::vector<const FieldDesc*> baseFields_;  // the field each range value is stored as (nullptr: filter)
    enum class Pos { Reset, AtRow, AtSeek, BeforeFirst, AfterLast };
    Pos pos_ = Pos::Reset;
    Row current_;  // the last row read (pos_ AtRow)
    Row seek_;  // pos_ AtSeek: the leading order values, at their fields
    size_t seekComponents_ = 0;
    std::vector<Row> page_;  // rows read ahead, in reading direction: the first pageRows_ (the rest wait for reuse)
    size_t pageRows_ = 0;
    size_t pageAt_ = 0;
    bool pageValid_ = false;
    bool pageBackward_ = false;
    bool pageEnd_ = false;  // the page query returned fewer rows than asked
    std::vector<uint64_t> versions_;
    std::vector<const uint64_t*> versionCounters_;  // the tables' write counters the page was read against
    uint64_t rowsRead_ = 0;
    FileError error_;
};

}  // namespace qrv
