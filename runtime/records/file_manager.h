#pragma once
// The file manager: one thread's access to a record file through one record buffer.
//
//     FileManager& f = qrv::access(GLM);         // this thread's manager of the buffer GLM
//     GLM.AccountNumber = "1000";
//     if (f.tryFetch(GLMASTERRecord::descriptor().keys()[0]) == 0) ...
//     f.setAt("KEYACCOUNT");                      // position at the buffer's key values
//     while (f.tryNext() == 0) { ... f.tryUpdate(); ... }
//
// Each thread has its own manager per buffer (and its own database connection). Two buffers on one
// file (GLM and GLM1) have two managers over the same table.
//
// Calls named try...() return 0 when done and Level::Notify otherwise, and report nothing; the
// error is in errorCode()/errorText() (file_error.h lists the codes) and in the thread's
// lastFileError(). The calls without "try" do the same and report a failure through the manager's
// error manager (its own, or the one in force): every failure except the end of the file on
// next()/previous(); they return the error manager's level.
//
// A step that fails with the file's error answers a Result instead (result.h): fetched(), inserted(),
// updated(), deleted() and primed() do the try...() call and answer done, or its error as the failure
// of the step named (text and code), reporting nothing; after any other try...() call that failed,
// failure(step) is that Result:
//
//     if (qrv::Result r = f.updated("Saving GLGroup"); r.failed()) return r;   // "... Saving GLGroup"
//
// Reading in sequence: set()/setAt()/setRecordOrder()/reset() choose an order and where it starts;
// next()/previous() then read from the record last read. Reads continue from the key values and
// row number of that record, so a loop may put or delete each record it reads. fetch() and the
// writes do not move the sequence. Records with equal key values follow in record order (the order
// they were added in).
//
// The current record is the one last read, fetched or added: update() puts the buffer over it and
// fails with 89 when the stored record is no longer the record as read; deleteRecord() deletes it.
//
// Inside a unit of work (transaction.h) a failed write marks the unit failed, and a failed unit
// refuses further writes with its failure. When the unit is rolled back, a manager that wrote in it
// takes back its current record as it stood before (a form may then save again).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/error_manager.h"
#include "runtime/records/file_error.h"
#include "runtime/records/record.h"
#include "runtime/records/sqlite_fields.h"
#include "runtime/records/transaction.h"
#include "runtime/values/result.h"

namespace qrv {

class Database;
struct TableHandle;

class FileManager : private UnitRollbackListener {
public:
    FileManager(const RecordDesc& desc, void* buffer);
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    const RecordDesc& descriptor() const { return desc_; }
    void* buffer() const { return buffer_; }
    const std::string& fileName() const { return desc_.fileName(); }

    // ---- errors ----
    void setErrors(ErrorManager* errors) { errors_ = errors; }  // nullptr: the error manager in force
    ErrorManager& errors() const { return errors_ ? *errors_ : errorManagerInForce(); }
    const FileError& error() const { return error_; }
    int errorCode() const { return error_.code; }
    const std::string& errorText() const { return error_.text; }
    // After a try...() call that failed: its error as the failure of `step`.
    Result failure(std::string_view step) const;

    // ---- opening: counted; every operation opens the file on first need ----
    int open();
    int tryOpen();
    void close();
    bool isOpen() const { return table_ != nullptr; }
    int useCount() const { return useCount_; }

    // ---- reading ----
    // The first record whose key components equal the buffer's (by the key's letter-case rule).
    int fetch(const KeyDesc& key);
    int tryFetch(const KeyDesc& key);
    int fetch(std::string_view keyName) { return fetch(keyNamed(keyName)); }
    int tryFetch(std::string_view keyName) { return tryFetch(keyNamed(keyName)); }
    Result fetched(const KeyDesc& key, std::string_view step) { return outcome(tryFetch(key), step); }
    Result fetched(std::string_view keyName, std::string_view step) { return outcome(tryFetch(keyName), step); }
    // The record at a row number (position()).
    int tryFetchPosition(int64_t position);

    void set(const KeyDesc& key);  // key order from its start (previous() from its end)
    void setAt(const KeyDesc& key);  // key order at the buffer's key values: next() reads the first
        // record at or after them, previous() the last at or before
    void reset(const KeyDesc& key);  // key order at the current record: next() or previous() reads it again
    void setRecordOrder();  // record order from its start
    void set(std::string_view keyName) { set(keyNamed(keyName)); }
    void setAt(std::string_view keyName) { setAt(keyNamed(keyName)); }
    void reset(std::string_view keyName) { reset(keyNamed(keyName)); }
    int next();
    int tryNext();
    int previous();
    int tryPrevious();

    // The current record's row number (its place in record order); 0 when there is none.
    int64_t position() const { return hasCurrent_ ? asRead_.rowid : 0; }
    long long records();  // -1 when the file cannot be read

    // ---- writing ----
    int insert();  // adds the buffer; auto-numbered components still 0 are numbered first
    [[nodiscard]] int tryInsert();
    Result inserted(std::string_view step) { return outcome(tryInsert(), step); }
    int update();  // puts the buffer over the current record
    [[nodiscard]] int tryUpdate();
    Result updated(std::string_view step) { return outcome(tryUpdate(), step); }
    int deleteRecord();  // deletes the current record
    [[nodiscard]] int tryDeleteRecord();
    Result deleted(std::string_view step) { return outcome(tryDeleteRecord(), step); }
    // Deletes the record at a row number (position()) without reading it; the current record stays
    // current unless it is that one.
    [[nodiscard]] int tryDeletePosition(int64_t position);
    // Deletes the records at row numbers first..last, each of which must be there, in one write.
    [[nodiscard]] int tryDeletePositions(int64_t first, int64_t last);

    // Auto-numbering: each AutoNumber key's last component := one above the highest in the file
    // among records with the buffer's values of the key's other components (1 in an empty range),
    // and above every number a running process holds there (number_holds.h).
    int primeAutoInc();
    int tryPrimeAutoInc();
    Result primed(std::string_view step) { return outcome(tryPrimeAutoInc(), step); }
    // Primes the buffer and holds its automatic numbers for this manager, without adding a record
    // (a file without an AutoNumber key holds nothing). insert() then adds the record with the held
    // numbers and gives the holds up; cancelAutoInc() gives them back unused.
    int reserveAutoInc();
    int tryReserveAutoInc();
    int cancelAutoInc();
    bool reserved() const { return !held_.empty(); }

    // ---- the buffer ----
    void clearBuffer();  // blank text, zero numbers
    RowImage saveBuffer() const;
    void restoreBuffer(const RowImage& saved);
    bool equalBuffer(const RowImage& saved) const;

private:
    enum class Anchor : uint8_t { Start, AtValues, AfterRow, AtRow };

    const KeyDesc& keyNamed(std::string_view name) const;
    int keyIndex(const KeyDesc& key) const;
    bool ensureOpen();
    int ok();
    int fail(int code);
    int failDriver(int rc);
    int failDriver(const std::string& code, const std::string& text);
    int failException();
    int report(int message);
    Result outcome(int status, std::string_view step) const { return status == 0 ? Result() : failure(step); }
    int read(bool backward);
    int readOne(struct sqlite3_stmt* stmt);
    int applyCurrent();
    int fill(bool backward);
    int runScan(const struct ScanQuery& q, size_t limit);
    int primeKey(int k);
    std::string holdScope(int k) const;
    int holdNumbers();
    int releaseHolds();
    template <class Body>
    int atomically(Body body);
    int insertRow();
    int insertRecord();
    int updateRecord();
    int deleteRow();
    int deleteAt(int64_t rowid);
    int deleteRange(int64_t first, int64_t last);
    template <class Body>
    int write(Body body);
    int refusedWrite();
    void unitEnded(bool rolledBack) override;
    void setSequence(int key, Anchor anchor);
    void detachAnchor();
    const RowImage& anchor() const { return anchorIsCurrent_ ? asRead_ : anchorImage_; }
    void captureKeyValues(RowImage& image, int key) const;

    const RecordDesc& desc_;
    void* buffer_;
    ErrorManager* errors_ = nullptr;
    FileError error_;
    int useCount_ = 0;
    Database* db_ = nullptr;
    TableHandle* table_ = nullptr;

    bool hasCurrent_ = false;
    RowImage asRead_;  // the current record as read or written (rowid = its row number)
    RowImage scratch_;

    int seqKey_ = -1;  // -1: record order
    Anchor anchor_ = Anchor::Start;
    bool anchorIsCurrent_ = false;  // the sequence continues from asRead_
    RowImage anchorImage_;

    std::vector<RowImage> batch_;  // records read ahead in the sequence's direction
    size_t batchCount_ = 0, batchPos_ = 0, batchSize_ = 0;
    bool batchValid_ = false, batchBackward_ = false;
    uint64_t batchVersion_ = 0;

    struct HeldNumber {
        std::string key;
        std::string scope;
        int64_t number = 0;
    };
    std::vector<HeldNumber> held_;  // numbers held for the record to be added

    bool inUnit_ = false;  // wrote in the thread's open unit of work
    struct BeforeUnit {  // the current record before the unit's first write
        bool hasCurrent = false;
        RowImage asRead;
        std::vector<HeldNumber> held;
    } beforeUnit_;
};

// This thread's manager of a record buffer (made on first use).
FileManager& access(const RecordDesc& desc, void* buffer);
template <class R>
FileManager& access(R& buffer) {
    return access(R::descriptor(), &buffer);
}
// Drops this thread's manager of a buffer (for buffers that do not live as long as the thread).
void releaseAccess(void* buffer);
// Sets the error manager of every manager this thread has made.
void setErrorsOnThreadManagers(ErrorManager* errors);

}  // namespace qrv
