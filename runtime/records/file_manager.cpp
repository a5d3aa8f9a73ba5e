/*
 * Moves records between a caller's buffer and a SQLite table, keeping one current record and one
 * place in a sequence per manager. Fetches and sequential reads put a row into asRead_ and from
 * there into the buffer; an update sends asRead_ along as the values the stored row should still
 * have. Sequences read ahead in growing batches, dropped when the direction or the table's version
 * changes. Writes go through write(), which consults the thread's unit of work first and marks it
 * failed on an error. The try methods leave their failure in error_; their plain counterparts also
 * report it, except at either end of a sequence.
 */
#include "runtime/records/file_manager.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "runtime/records/database.h"
#include "runtime/records/number_holds.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/values/text.h"
#include "runtime/records/read_snapshot.h"
#include "runtime/records/write_fault.h"

namespace qrv {
namespace {

constexpr size_t kFirstBatch = 2;  // rows read ahead after a change of order or a write
constexpr size_t kLargestBatch = 128;

// Step a statement that returns no rows, then reset it.
int stepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

// These are extended result codes, which Database switches on when it opens a connection; a plain
// SQLITE_CONSTRAINT would match neither.
bool isUniqueViolation(int rc) { return rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY; }

// The largest number primeKey may give a field of this type. Decimal and Real fields are judged
// there by other rules and do not come here.
int64_t highestOf(FieldType type) {
    switch (type) {
        case FieldType::Byte: return 255;
        case FieldType::Short: return 32767;
        case FieldType::UShort: return 65535;
        case FieldType::ULong: return 4294967295LL;
        case FieldType::Long:
        case FieldType::Date:
        case FieldType::Time: return 2147483647LL;
        default: return INT64_MAX;
    }
}

}  // namespace

FileManager::FileManager(const RecordDesc& desc, void* buffer) : desc_(desc), buffer_(buffer) {}

FileManager::~FileManager() {
    // The unit of work was given a pointer to this manager, so it has to be told before the
    // manager goes.
    if (inUnit_) stopListeningForUnitRollback(this);
}

const KeyDesc& FileManager::keyNamed(std::string_view name) const {
    const KeyDesc* k = desc_.key(name);
    if (!k) throw std::invalid_argument("file " + desc_.fileName() + " has no key " + std::string(name));
    return *k;
}

int FileManager::keyIndex(const KeyDesc& key) const {
    // Before the file is opened the descriptor's schema serves instead, so a sequence can be set
    // on a closed file.
    int k = table_ ? table_->schema.keyIndex(key) : TableSchema::of(desc_).keyIndex(key);
    if (k < 0) throw std::invalid_argument("file " + desc_.fileName() + " has no key " + key.name);
    return k;
}

// ---- errors -----------------------------------------------------------------------------------

int FileManager::ok() {
    // The strings are cleared only after a failure, which spares the work on each of a long run of
    // good reads.
    if (error_.code) {
        error_.code = 0;
        error_.text.clear();
        error_.driverCode.clear();
        error_.driverText.clear();
        error_.key.clear();
    }
    clearLastFileError();
    return Level::Benign;
}

int FileManager::fail(int code) {
    error_.code = code;
    error_.text = std::string(fileErrorText(code));
    error_.driverCode.clear();
    error_.driverText.clear();
    // For a duplicate key the caller has set error_.key just before this call, so it must survive;
    // for other codes it would be left over from an earlier failure.
    if (code != FileErrorCode::DuplicateKey) error_.key.clear();
    error_.file = desc_.fileName();
    setLastFileError(error_);
    return Level::Notify;
}

int FileManager::failDriver(const std::string& code, const std::string& text) {
    error_ = driverFileError(0, text, desc_.fileName(), db_ ? db_->path() : databasePath(desc_.store()));
    // Replaces the 0 passed above. A code of "0" marks a failure raised by this layer, which
    // neither heldByAnotherStation nor databaseFailed takes for one of SQLite's.
    error_.driverCode = code;
    setLastFileError(error_);
    return Level::Notify;
}

int FileManager::failDriver(int rc) {
    // The message is the connection's latest, so call this before running anything else on the
    // connection.
    return failDriver(std::to_string(rc), db_ ? db_->lastMessage() : std::string(sqlite3_errstr(rc)));
}

// Called inside a catch block.
int FileManager::failException() {
    // Rethrows the exception being handled to sort it by type in one place. The two specific types
    // come before std::exception, which is the base of both.
    try {
        throw;
    } catch (const DatabaseError& e) {
        return failDriver(std::to_string(e.code), e.what());
    } catch (const std::invalid_argument&) {
        throw;  // a key the file does not have: a fault of the calling code
    } catch (const std::exception& e) { return failDriver("0", e.what()); }
}

int FileManager::report(int message) { return errors().throwFile(message, error_); }

Result FileManager::failure(std::string_view step) const {
    return Result::failed(error_.text, std::string(step)).withCode(error_.code);
}

// ---- opening ----------------------------------------------------------------------------------

bool FileManager::ensureOpen() {
    if (table_) return true;
    try {
        db_ = &Database::forStore(desc_.store());
        table_ = &db_->table(desc_);
    } catch (...) {
        table_ = nullptr;
        // Runs before db_ is dropped, so that a failure to prepare the table names the open
        // connection's path.
        failException();
        db_ = nullptr;
        return false;
    }
    return true;
}

int FileManager::tryOpen() {
    if (!ensureOpen()) return Level::Notify;
    ++useCount_;
    return ok();
}

int FileManager::open() {
    int r = tryOpen();
    return r ? report(Msg::OpenFailed) : r;
}

void FileManager::close() {
    // After two opens the first close only lowers the count to 1 and the second one closes. With a
    // count of 0 the close goes ahead as well, because reads and writes open the file without
    // counting.
    if (useCount_ > 0 && --useCount_ > 0) return;
    useCount_ = 0;
    // Held numbers are given back while the table and the connection are still at hand.
    if (!held_.empty()) cancelAutoInc();
    table_ = nullptr;
    db_ = nullptr;
    batchValid_ = false;
    hasCurrent_ = false;
}

// ---- reading by key ---------------------------------------------------------------------------

void FileManager::captureKeyValues(RowImage& image, int key) const {
    const TableSchema& schema = table_ ? table_->schema : TableSchema::of(desc_);
    image.captureFields(desc_, buffer_, schema.keys[size_t(key)].fields);
}

// Steps a bound statement that finds at most one record and makes it the current record.
int FileManager::readOne(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // Column 0 is the row number and the fields start at column 1. The sequence's place is
        // copied out before asRead_ is overwritten; when no row is found, the current record stays
        // as it was.
        detachAnchor();
        asRead_.captureRow(stmt, 1, desc_);
        asRead_.rowid = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return fail(FileErrorCode::RecordNotFound);
    if (rc != SQLITE_ROW) return failDriver(rc);
    hasCurrent_ = true;
    return applyCurrent();
}

int FileManager::applyCurrent() {
    if (!asRead_.apply(desc_, buffer_)) return failDriver("0", "a stored value does not fit its field");
    return ok();
}

int FileManager::tryFetch(const KeyDesc& key) {
    if (!ensureOpen()) return Level::Notify;
    try {
        int k = keyIndex(key);
        const KeySchema& ks = table_->schema.keys[size_t(k)];
        sqlite3_stmt* stmt = table_->fetch(k);
        // The search values go through scratch_, so a fetch that finds nothing leaves asRead_
        // alone.
        captureKeyValues(scratch_, k);
        for (size_t j = 0; j < ks.fields.size(); ++j)
            scratch_.bind(stmt, int(j + 1), ks.fields[j], desc_.fields()[ks.fields[j]]);
        return readOne(stmt);
    } catch (...) { return failException(); }
}

int FileManager::fetch(const KeyDesc& key) {
    int r = tryFetch(key);
    return r ? report(Msg::RetrieveFailed) : r;
}

int FileManager::tryFetchPosition(int64_t position) {
    if (!ensureOpen()) return Level::Notify;
    try {
        sqlite3_stmt* stmt = table_->selectByRowid();
        sqlite3_bind_int64(stmt, 1, position);
        return readOne(stmt);
    } catch (...) { return failException(); }
}

// ---- reading in sequence ----------------------------------------------------------------------

void FileManager::setSequence(int key, Anchor anchor) {
    // Only notes where to begin; the first read that follows runs the query. A key of -1 means the
    // order of the row numbers.
    seqKey_ = key;
    anchor_ = anchor;
    anchorIsCurrent_ = false;
    batchValid_ = false;
    batchSize_ = kFirstBatch;
}

void FileManager::detachAnchor() {
    // After a sequential read the sequence's place is asRead_ itself, which saves a copy per row.
    // Code about to put another record into asRead_ calls this first; otherwise the sequence would
    // continue from that other record.
    if (!anchorIsCurrent_) return;
    anchorImage_ = asRead_;
    anchorIsCurrent_ = false;
}

void FileManager::set(const KeyDesc& key) { setSequence(keyIndex(key), Anchor::Start); }

void FileManager::setAt(const KeyDesc& key) {
    int k = keyIndex(key);
    // setSequence comes first because it clears anchorIsCurrent_; from then on anchorImage_,
    // filled on the next line, is the place that counts.
    setSequence(k, Anchor::AtValues);
    captureKeyValues(anchorImage_, k);
}

void FileManager::reset(const KeyDesc& key) {
    int k = keyIndex(key);
    // With a current record the sequence starts at that very row, told apart from others with
    // equal key values by its row number. Without one it starts at the buffer's values, and the
    // row number of 0 is not used.
    setSequence(k, hasCurrent_ ? Anchor::AtRow : Anchor::AtValues);
    int64_t row = hasCurrent_ ? asRead_.rowid : 0;
    captureKeyValues(anchorImage_, k);
    anchorImage_.rowid = row;
}

void FileManager::setRecordOrder() { setSequence(-1, Anchor::Start); }

int FileManager::runScan(const ScanQuery& q, size_t limit) {
    sqlite3_stmt* stmt = table_->scan(q);
    const RowImage& from = anchor();
    // Parameters are bound in the order the scan statement expects: key components, then the row
    // number, then the limit. A Level query takes only its first q.level components.
    int p = 0;
    if (q.kind != ScanQuery::All && q.key >= 0) {
        const KeySchema& ks = table_->schema.keys[size_t(q.key)];
        size_t used = q.kind == ScanQuery::Level ? q.level : ks.fields.size();
        for (size_t j = 0; j < used; ++j) from.bind(stmt, ++p, ks.fields[j], desc_.fields()[ks.fields[j]]);
    }
    if (q.kind != ScanQuery::All && q.withRowid) sqlite3_bind_int64(stmt, ++p, from.rowid);
    sqlite3_bind_int64(stmt, ++p, int64_t(limit));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Rows are added behind those of earlier queries of the same fill. The limit is the room
        // left in batch_, so the index stays inside it.
        RowImage& slot = batch_[batchCount_++];
        slot.captureRow(stmt, 1, desc_);
        slot.rowid = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads ahead from the anchor: one query when the key's components and the row number run the
// same way (a row-value range on the index), otherwise the equal-values part and then one range
// per component, each of them an index range too.
int FileManager::fill(bool backward) {
    // The vector only grows, so its row images are used again from one batch to the next.
    if (batch_.size() < batchSize_) batch_.resize(batchSize_);
    batchCount_ = batchPos_ = 0;
    // Stays false until all queries have succeeded, so a failed fill leaves no partial batch for
    // read() to serve.
    batchValid_ = false;
    ScanQuery base;
    base.key = seqKey_;
    base.backward = backward;
    ScanQuery plan[2];
    size_t planned = 0;
    int levels = 0;
    if (anchor_ == Anchor::Start || (seqKey_ < 0 && anchor_ == Anchor::AtValues)) {
        plan[planned++] = base;
    } else {
        bool unique = seqKey_ >= 0 && table_->schema.keys[size_t(seqKey_)].unique;
        // A row number is needed in record order, or to tell rows with equal values apart when
        // continuing at or after a row. A unique key's values already name one row, and starting
        // at values needs no row.
        base.withRowid = seqKey_ < 0 || (anchor_ != Anchor::AtValues && !unique);
        base.inclusive = anchor_ != Anchor::AfterRow;
        // SQLite ranges an index over a row value's first column only: continuing at (key values,
        // row number) in one query would pass over every row sharing the key's values again, page
        // after page, so a key's sequence reads its equal values by row number, then each level.
        const bool afterRowOfKey = seqKey_ >= 0 && base.withRowid;
        if (!afterRowOfKey && table_->schema.uniform(seqKey_, backward, base.withRowid)) {
            base.kind = ScanQuery::Row;
            plan[planned++] = base;
        } else {
            // Skipped for a unique key after a row: no further row can have the same values.
            if (base.withRowid || base.inclusive) {
                base.kind = ScanQuery::Equal;
                plan[planned++] = base;
            }
            levels = int(table_->schema.keys[size_t(seqKey_)].fields.size());
        }
    }
    int rc = SQLITE_OK;
    for (size_t i = 0; i < planned && rc == SQLITE_OK && batchCount_ < batchSize_; ++i)
        rc = runScan(plan[i], batchSize_ - batchCount_);
    // Goes from the last component to the first, which keeps the rows in key order. For a key (A,
    // B, C) standing at (1, 2, 3), level 3 reads A=1, B=2 with C past 3, level 2 reads A=1 with B
    // past 2, and level 1 reads A past 1. It stops as soon as the batch is full.
    for (int level = levels; level >= 1 && rc == SQLITE_OK && batchCount_ < batchSize_; --level) {
        ScanQuery q;
        q.key = seqKey_;
        q.backward = backward;
        q.kind = ScanQuery::Level;
        q.level = uint8_t(level);
        rc = runScan(q, batchSize_ - batchCount_);
    }
    if (rc != SQLITE_OK) return rc;
    batchValid_ = true;
    batchBackward_ = backward;
    // A later write through the record layer raises the counter, and read() then drops this batch
    // and reads again from its place.
    batchVersion_ = *table_->version;
    return SQLITE_OK;
}

int FileManager::read(bool backward) {
    if (!ensureOpen()) return Level::Notify;
    try {
        bool sameRun = batchValid_ && batchBackward_ == backward && batchVersion_ == *table_->version;
        if (!sameRun || batchPos_ >= batchCount_) {
            // A run in one direction reads 2 rows, then 4, 8 and so on up to 128, so a single read
            // stays cheap and a long one needs few queries. A turn, a new sequence or a write
            // starts again at 2.
            if (!sameRun) batchSize_ = kFirstBatch;
            else batchSize_ = std::min(batchSize_ * 2, kLargestBatch);
            int rc = fill(backward);
            if (rc != SQLITE_OK) return failDriver(rc);
            // The place and the current record do not move here. With rows 1, 2 and 3, a next past
            // row 3 fails, and a previous after it gives row 2, since the sequence still stands at
            // row 3.
            if (batchCount_ == 0) return fail(FileErrorCode::RecordNotAvailable);
        }
        // Swapping avoids a copy and hands the old image's storage to the batch. It has to follow
        // fill(), which may still be reading its place from asRead_.
        asRead_.swap(batch_[batchPos_++]);
        hasCurrent_ = true;
        anchor_ = Anchor::AfterRow;
        anchorIsCurrent_ = true;
        return applyCurrent();
    } catch (...) { return failException(); }
}

int FileManager::tryNext() { return read(false); }
int FileManager::tryPrevious() { return read(true); }

int FileManager::next() {
    int r = tryNext();
    // Running out of records is how a loop ends, so it is returned without a report.
    return r && error_.code != FileErrorCode::RecordNotAvailable ? report(Msg::RetrieveFailed) : r;
}

int FileManager::previous() {
    int r = tryPrevious();
    return r && error_.code != FileErrorCode::RecordNotAvailable ? report(Msg::RetrieveFailed) : r;
}

long long FileManager::records() {
    if (!ensureOpen()) return -1;
    sqlite3_stmt* stmt = nullptr;
    try {
        stmt = table_->count();
    } catch (...) {
        failException();
        return -1;
    }
    int rc = sqlite3_step(stmt);
    // A failure gives -1, so that 0 can only mean an empty file.
    long long n = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW) {
        failDriver(rc);
        return -1;
    }
    ok();
    return n;
}

// ---- writing ----------------------------------------------------------------------------------

// Before a write: 0 to go on, or the refusal of a failed unit of work or the test's write fault.
int FileManager::refusedWrite() {
    // Once a write of the unit has failed, later ones are refused with that same first error, so
    // the cause is what the caller sees.
    if (const FileError* failed = unitFailure()) {
        error_ = *failed;
        setLastFileError(error_);
        return Level::Notify;
    }
    if (writeFaultDue()) return failDriver("0", std::string(kInjectedWriteFault));
    if (db_->readsSnapshot()) return failDriver("0", std::string(kWriteWhileReadingSnapshot));
    // When this returns true, the state before the write is kept for unitEnded to put back after a
    // rollback. The buffer is not part of it.
    if (listenForUnitRollback(this)) {
        inUnit_ = true;
        beforeUnit_ = {hasCurrent_, asRead_, held_};
    }
    return Level::Benign;
}

// Runs one write; its failure marks the thread's unit of work failed.
template <class Body>
int FileManager::write(Body body) {
    int r = ensureOpen() ? refusedWrite() : Level::Notify;
    if (r == Level::Benign) {
        try {
            r = body();
        } catch (...) {
            r = failException();  // a write's statement that could not be prepared
        }
    }
    // Every failure counts, including a duplicate key, an update without a current record and a
    // file that could not be opened.
    if (r != Level::Benign) unitWriteFailed(error_);
    return r;
}

void FileManager::unitEnded(bool rolledBack) {
    inUnit_ = false;
    if (!rolledBack) return;
    // The sequence keeps the place it had reached while the current record goes back to the one
    // before the unit. The batch is dropped because it may hold rows that were undone.
    detachAnchor();
    hasCurrent_ = beforeUnit_.hasCurrent;
    asRead_.swap(beforeUnit_.asRead);
    held_ = std::move(beforeUnit_.held);
    batchValid_ = false;
}

int FileManager::insertRow() {
    const auto& fields = desc_.fields();
    sqlite3_stmt* stmt = table_->insert();
    scratch_.capture(desc_, buffer_);
    for (size_t i = 0; i < fields.size(); ++i) scratch_.bind(stmt, int(i + 1), i, fields[i]);
    int rc = stepOnce(stmt);
    // Returns SQLite's code rather than a level, so that insertRecord can tell a duplicate key
    // from other failures.
    if (rc != SQLITE_DONE) return rc;
    ++*table_->version;
    detachAnchor();
    // Has to be read before another insert on this connection changes it. The added record then
    // becomes the current one, with the values an update will compare.
    scratch_.rowid = sqlite3_last_insert_rowid(db_->handle());
    asRead_.swap(scratch_);
    hasCurrent_ = true;
    return SQLITE_OK;
}

namespace {
// The unique key a constraint message names ("UNIQUE constraint failed: T.a, T.b").
std::string violatedKey(const TableSchema& s, const std::string& message) {
    for (const auto& k : s.keys) {
        if (!k.unique) continue;
        // Builds the column list as SQLite writes it: fields a and b of file T give "T.a, T.b",
        // which is compared with the end of the message.
        std::string cols;
        for (size_t j = 0; j < k.fields.size(); ++j)
            cols += (j ? ", " : "") + s.desc.fileName() + "." + s.desc.fields()[k.fields[j]].name;
        if (message.size() >= cols.size() && message.compare(message.size() - cols.size(), cols.size(), cols) == 0)
            return k.key->name;
    }
    return {};
}
}  // namespace

int FileManager::tryInsert() {
    return write([this] { return insertRecord(); });
}

// Numbering and adding are one step, so no other station numbers between them; a held number is
// given up in the same step.
int FileManager::insertRecord() {
    const auto& fields = desc_.fields();
    std::vector<int> toNumber;
    for (size_t k = 0; k < table_->schema.keys.size(); ++k) {
        const KeySchema& ks = table_->schema.keys[k];
        // Only a key whose last component is zero gets a number; one entered by the caller or
        // reserved earlier is kept.
        if (ks.key->autoNumber() && valueToDecimal(fields[ks.fields.back()].get(buffer_)).isZero())
            toNumber.push_back(int(k));
    }
    auto add = [&] {
        // A database exception becomes a result here, because atomically() rolls back on a failed
        // result and does not catch.
        try {
            for (int k : toNumber)
                if (int r = primeKey(k)) return r;
            int rc = insertRow();
            if (isUniqueViolation(rc)) {
                error_.key = violatedKey(table_->schema, db_->lastMessage());
                return fail(FileErrorCode::DuplicateKey);
            }
            if (rc != SQLITE_OK) return failDriver(rc);
            if (int r = releaseHolds()) return r;
            return ok();
        } catch (...) { return failException(); }
    };
    // With nothing to number and no hold to give up, the single insert needs no transaction around
    // it.
    return toNumber.empty() && held_.empty() ? add() : atomically(add);
}

int FileManager::insert() {
    int r = tryInsert();
    return r ? report(Msg::AddFailed) : r;
}

int FileManager::tryUpdate() {
    return write([this] { return updateRecord(); });
}

int FileManager::updateRecord() {
    if (!hasCurrent_) return fail(FileErrorCode::RecordNotAvailable);
    try {
        const auto& fields = desc_.fields();
        sqlite3_stmt* stmt = table_->update();
        scratch_.capture(desc_, buffer_);
        int n = int(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            // With three fields, parameters 1 to 3 are the new values, 4 is the row number and 5
            // to 7 are the values as read.
            scratch_.bind(stmt, int(i) + 1, i, fields[i]);
            asRead_.bind(stmt, n + 2 + int(i), i, fields[i]);
        }
        sqlite3_bind_int64(stmt, n + 1, asRead_.rowid);
        int rc = sqlite3_step(stmt);
        int changed = sqlite3_changes(db_->handle());
        // Taken before the reset and before any other call on the connection, so that the text
        // belongs to this failure.
        std::string message = rc == SQLITE_DONE ? std::string() : db_->lastMessage();
        sqlite3_reset(stmt);
        if (isUniqueViolation(rc)) {
            error_.key = violatedKey(table_->schema, message);
            return fail(FileErrorCode::DuplicateKey);
        }
        if (rc != SQLITE_DONE) return failDriver(std::to_string(rc), message);
        // The statement ran but matched no row: the record was deleted, or no longer has the
        // values as read.
        if (changed == 0) return fail(FileErrorCode::ChangedByAnotherStation);
        ++*table_->version;
        detachAnchor();
        // The written values become the values as read, so a second update of the same record
        // compares with what is now stored.
        scratch_.rowid = asRead_.rowid;
        asRead_.swap(scratch_);
        return ok();
    } catch (...) { return failException(); }
}

int FileManager::update() {
    int r = tryUpdate();
    return r ? report(Msg::PutFailed) : r;
}

int FileManager::tryDeleteRecord() {
    return write([this] { return deleteRow(); });
}

int FileManager::deleteRow() {
    if (!hasCurrent_) return fail(FileErrorCode::RecordNotAvailable);
    // A delete goes by row number alone; unlike an update it does not compare the values as read.
    return deleteAt(asRead_.rowid);
}

int FileManager::tryDeletePosition(int64_t position) {
    return write([this, position] { return deleteAt(position); });
}

int FileManager::deleteAt(int64_t rowid) {
    sqlite3_stmt* stmt = table_->remove();
    sqlite3_bind_int64(stmt, 1, rowid);
    int rc = sqlite3_step(stmt);
    int changed = sqlite3_changes(db_->handle());
    std::string message = rc == SQLITE_DONE ? std::string() : db_->lastMessage();
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) return failDriver(std::to_string(rc), message);
    // Raised even when no row was deleted, so rows read ahead are read again.
    ++*table_->version;
    if (hasCurrent_ && asRead_.rowid == rowid)
        hasCurrent_ = false;  // asRead_ stays: a sequence continues after the deleted record
    if (changed == 0) return fail(FileErrorCode::RecordNotAvailable);
    return ok();
}

int FileManager::tryDeletePositions(int64_t first, int64_t last) {
    return write([this, first, last] { return deleteRange(first, last); });
}

int FileManager::deleteRange(int64_t first, int64_t last) {
    sqlite3_stmt* stmt = nullptr;
    try {
        stmt = table_->removeRange();
    } catch (...) { return failException(); }
    sqlite3_bind_int64(stmt, 1, first);
    sqlite3_bind_int64(stmt, 2, last);
    int rc = sqlite3_step(stmt);
    const int64_t changed = sqlite3_changes64(db_->handle());
    std::string message = rc == SQLITE_DONE ? std::string() : db_->lastMessage();
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) return failDriver(std::to_string(rc), message);
    ++*table_->version;
    if (hasCurrent_ && asRead_.rowid >= first && asRead_.rowid <= last) hasCurrent_ = false;
    // The range must have been complete: 5 to 9 has to delete 9 - 5 + 1 = 5 rows. With fewer the
    // call fails, though the statement has deleted those that were there.
    if (changed != last - first + 1) return fail(FileErrorCode::RecordNotAvailable);
    return ok();
}

int FileManager::deleteRecord() {
    int r = tryDeleteRecord();
    return r ? report(Msg::DeleteFailed) : r;
}

// ---- auto-numbering ---------------------------------------------------------------------------

int FileManager::primeKey(int k) {
    const KeySchema& ks = table_->schema.keys[size_t(k)];
    const auto& fields = desc_.fields();
    size_t lastIndex = ks.fields.back();
    const FieldDesc& last = fields[lastIndex];
    sqlite3_stmt* stmt = table_->highest(k);
    scratch_.capture(desc_, buffer_);
    // Binds every component but the last, so the highest number is sought among records that share
    // those values.
    for (size_t j = 0; j + 1 < ks.fields.size(); ++j)
        scratch_.bind(stmt, int(j + 1), ks.fields[j], fields[ks.fields[j]]);
    int rc = sqlite3_step(stmt);
    // Without such a record the highest is taken as 0, and numbering begins at 1.
    Value highest =
        rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL ? columnValue(stmt, 0, last) : Value(0LL);
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW) return failDriver(rc);
    Decimal top = valueToDecimal(highest).rounded(0);
    // Holds are 64-bit numbers, and any number of up to 18 digits fits one. If the file's highest
    // is 41 and the call returns 43, the buffer gets 44.
    if (top.integerDigits() <= 18) {
        const std::string scope = holdScope(k);
        const HoldPlace place{desc_.fileName(), ks.key->name, scope};
        top = Decimal(static_cast<long long>(highestHeldNumber(*db_, place, top.toLong())));
    }
    Decimal next = top + Decimal(1);
    // A Decimal of size 7 and scale 2 has 5 whole digits, so 99999 fits and 100000 does not. A
    // Byte ends at 255.
    bool fits = last.type == FieldType::Decimal ? next.integerDigits() <= last.size - last.scale
                : last.type == FieldType::Real  ? true
                                                : next <= Decimal(static_cast<long long>(highestOf(last.type)));
    if (!fits) return failDriver("0", "no number above " + valueToString(highest) + " is left for " + last.name);
    last.set(buffer_, next);
    return Level::Benign;
}

int FileManager::tryPrimeAutoInc() {
    // Numbers every auto-numbered key, whether its field is zero or not, and changes only the
    // buffer. Nothing is held for this station; tryReserveAutoInc does that.
    if (!ensureOpen()) return Level::Notify;
    try {
        for (size_t k = 0; k < table_->schema.keys.size(); ++k)
            if (table_->schema.keys[k].key->autoNumber())
                if (int r = primeKey(int(k))) return r;
        return ok();
    } catch (...) { return failException(); }
}

int FileManager::primeAutoInc() {
    int r = tryPrimeAutoInc();
    return r ? report(Msg::AutoIncFailed) : r;
}

// The values of the key's components before its last, as holds name their place.
std::string FileManager::holdScope(int k) const {
    const KeySchema& ks = table_->schema.keys[size_t(k)];
    std::string scope;
    for (size_t j = 0; j + 1 < ks.fields.size(); ++j) {
        std::string value = clip(valueToString(desc_.fields()[ks.fields[j]].get(buffer_)));
        // Components are joined with a separator, and those the key compares without case are put
        // in upper case, so "ab" and "AB" share one scope. A key of one component has an empty
        // scope.
        scope += (j ? "\x1f" : "") + (ks.noCase[j] ? upper(value) : value);
    }
    return scope;
}

// Numbers each AutoNumber key of the buffer and holds the numbers; inside atomically().
int FileManager::holdNumbers() {
    // Earlier holds go first, so that reserving twice does not keep two numbers per key.
    if (int r = releaseHolds()) return r;
    for (size_t k = 0; k < table_->schema.keys.size(); ++k) {
        const KeySchema& ks = table_->schema.keys[k];
        if (!ks.key->autoNumber()) continue;
        if (int r = primeKey(int(k))) return r;
        const Decimal number = valueToDecimal(desc_.fields()[ks.fields.back()].get(buffer_));
        if (number.integerDigits() > 18) return failDriver("0", "a number this large cannot be held");
        HeldNumber held{ks.key->name, holdScope(int(k)), number.toLong()};
        const int rc = holdNumber(*db_, {desc_.fileName(), held.key, held.scope}, held.number);
        if (rc != SQLITE_DONE) return failDriver(rc);
        held_.push_back(std::move(held));
    }
    return ok();
}

int FileManager::releaseHolds() {
    for (const HeldNumber& h : held_) {
        const int rc = releaseNumber(*db_, {desc_.fileName(), h.key, h.scope}, h.number);
        if (rc != SQLITE_DONE) return failDriver(rc);
    }
    // Cleared only after every release has worked, so a failure does not lose track of a hold.
    held_.clear();
    return Level::Benign;
}

// Runs the body as one write transaction of its own, unless the database is in one already; when
// the body fails, what it wrote is undone and the manager keeps its state from before.
template <class Body>
int FileManager::atomically(Body body) {
    // Inside a transaction already begun, the body joins it, and undoing a failure is left to
    // whoever began it.
    if (db_->inTransaction()) return body();
    // IMMEDIATE takes the write lock before the body reads anything, so no other station can write
    // between finding the highest number and using it.
    if (int rc = db_->exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) return failDriver(rc);
    const bool hadCurrent = hasCurrent_;
    const std::vector<HeldNumber> heldBefore = held_;
    RowImage readBefore = asRead_;
    int r = body();
    // A commit that fails is handled like a failed body.
    if (r == Level::Benign)
        if (int rc = db_->exec("COMMIT"); rc != SQLITE_OK) r = failDriver(rc);
    if (r != Level::Benign) {
        // SQLite ends the transaction by itself on some errors, such as a full disk, and a second
        // ROLLBACK would then be an error.
        if (db_->inTransaction()) db_->exec("ROLLBACK");
        try {
            db_->rolledBack();
        } catch (const DatabaseError&) {  // the failure already reported stands
        }
        // Copies the sequence's place before asRead_ gets its earlier row back.
        detachAnchor();
        hasCurrent_ = hadCurrent;
        asRead_.swap(readBefore);
        held_ = heldBefore;
    }
    return r;
}

int FileManager::tryReserveAutoInc() {
    return write([this] {
        detachAnchor();
        hasCurrent_ = false;  // the record to be added is not in the file
        try {
            return atomically([this] { return holdNumbers(); });
        } catch (...) { return failException(); }
    });
}

int FileManager::reserveAutoInc() {
    int r = tryReserveAutoInc();
    return r ? report(error_.code == FileErrorCode::DuplicateKey ? Msg::AddFailed : Msg::AutoIncFailed) : r;
}

int FileManager::cancelAutoInc() {
    // With nothing held there is no write, so this succeeds even in a unit of work that has
    // already failed.
    if (held_.empty()) return ok();
    return write([this] {
        try {
            return atomically([this] {
                int r = releaseHolds();
                return r ? r : ok();
            });
        } catch (...) { return failException(); }
    });
}

// ---- the buffer -------------------------------------------------------------------------------

void FileManager::clearBuffer() {
    // Like restoreBuffer, this touches only the buffer: the current record and the values an
    // update compares stay as read.
    for (const auto& f : desc_.fields()) f.set(buffer_, Value{});
}

RowImage FileManager::saveBuffer() const {
    RowImage image;
    image.capture(desc_, buffer_);
    return image;
}

void FileManager::restoreBuffer(const RowImage& saved) { saved.apply(desc_, buffer_); }

bool FileManager::equalBuffer(const RowImage& saved) const { return saveBuffer().sameValues(saved); }

// ---- the thread's managers --------------------------------------------------------------------

namespace {
// Managers are found by buffer address within one thread, so two threads using the same buffer
// have separate current records and sequences.
std::unordered_map<void*, std::unique_ptr<FileManager>>& threadManagers() {
    thread_local std::unordered_map<void*, std::unique_ptr<FileManager>> managers;
    return managers;
}
thread_local FileManager* lastAccessed = nullptr;
}  // namespace

FileManager& access(const RecordDesc& desc, void* buffer) {
    FileManager*& last = lastAccessed;
    if (last && last->buffer() == buffer && &last->descriptor() == &desc) return *last;
    auto& managers = threadManagers();
    auto& m = managers[buffer];
    // A buffer used with another descriptor gets a new manager, and the old one is destroyed;
    // references to it that access() returned earlier are then no longer valid.
    if (!m || &m->descriptor() != &desc) m = std::make_unique<FileManager>(desc, buffer);
    last = m.get();
    return *m;
}

void releaseAccess(void* buffer) {
    // The shortcut pointer is cleared before the manager it points to is destroyed. Both belong to
    // the calling thread, so this must run on the thread that used the buffer.
    if (lastAccessed && lastAccessed->buffer() == buffer) lastAccessed = nullptr;
    threadManagers().erase(buffer);
}

void setErrorsOnThreadManagers(ErrorManager* errors) {
    // Reaches only managers that exist now; one made later by access() is not given this error
    // manager.
    for (auto& [buffer, m] : threadManagers()) m->setErrors(errors);
}

}  // namespace qrv
