/*
 * Turns failed file operations and numbered messages into finished reports and keeps the recent
 * ones. A report is built from the message number, the running procedure's name and the error,
 * then goes through take(), which records it and answers its level; logFile() goes straight to
 * record(). One mutex guards the procedure name and the kept reports, and it is not recursive, so
 * a report is built before record() takes the lock. A process-wide atomic pointer tells which
 * manager is in force, with null standing for the built-in one.
 */
#include "runtime/windows/error_manager.h"
#include "runtime/values/text.h"

namespace qrv {
namespace {

// The error's description goes in last, so a marker that happens to occur in it stays as it is.
// Code 0 puts nothing in place of %Error.
std::string fill(std::string text, const FileError& e, std::string_view other) {
    replaceAll(text, "%File", e.file);
    replaceAll(text, "%Key", e.key);
    replaceAll(text, "%Text", other);
    replaceAll(text, "%Error", e.code ? e.describe() : std::string());
    return text;
}

ErrorManager builtInManager;
std::atomic<ErrorManager*> managerInForce{nullptr};

constexpr size_t kKeptReports = 100;

}  // namespace

void ErrorManager::setProcedureName(std::string_view name) {
    std::lock_guard lock(mutex_);
    procedure_ = std::string(name);
}

std::string ErrorManager::procedureName() const {
    std::lock_guard lock(mutex_);
    return procedure_;
}

std::string ErrorManager::messageText(int message) const {
    switch (message) {
        case Msg::OpenFailed: return "File (%File) could not be opened.  Error: %Error.";
        case Msg::RetrieveFailed: return "Error: (%Error) attempting to access a record from the %File file.";
        case Msg::AddFailed: return "Error: (%Error) attempting to add a record to the %File file.";
        case Msg::PutFailed: return "Error: (%Error) attempting to change a record in the %File file.";
        case Msg::DeleteFailed: return "Error: (%Error) attempting to delete a record from the %File file.";
        case Msg::DuplicateKey: return "Adding this record creates a duplicate entry for the key: %Key";
        case Msg::ChangedByAnother: return "This record was changed by another station.";
        case Msg::AutoIncFailed: return "Attempts to automatically number this record have failed.  Error: %Error.";
        case Msg::TransactionFailed: return "Error: (%Error) ending the transaction on %File.";
        case Msg::DeleteIllegal: return "This window cannot be used to delete records.";
        case Msg::InsertIllegal: return "This window cannot be used to add records.";
        // A number without a text of its own shows just what the caller passed; through
        // fileMessage() that is the file name.
        default: return "%Text";
    }
}

std::string ErrorManager::messageTitle(int message) const {
    switch (message) {
        case Msg::OpenFailed: return "File Access Error";
        case Msg::RetrieveFailed: return "Record Retrieval Error";
        case Msg::AddFailed: return "Record Insert Error";
        case Msg::PutFailed: return "Record Update Error";
        case Msg::DeleteFailed: return "Delete Operation Error";
        case Msg::DuplicateKey: return "Duplicate Key Error";
        case Msg::ChangedByAnother: return "Record Was Not Updated";
        case Msg::AutoIncFailed: return "Auto Increment Error";
        case Msg::TransactionFailed: return "Transaction Error";
        case Msg::DeleteIllegal: return "Delete Not Allowed";
        case Msg::InsertIllegal: return "Insert Not Allowed";
        default: return "";
    }
}

// Settles the final number first, since title and text are both looked up by it. AddFailed (3)
// with a duplicate key becomes DuplicateKey (6), but AutoIncFailed (8) keeps its own text; a
// change by another station replaces any number.
ErrorReport ErrorManager::fileReport(int message, const FileError& error) const {
    // A duplicate or a change by another station is told as such, whatever was being done.
    if (error.code == FileErrorCode::DuplicateKey && (message == Msg::AddFailed || message == Msg::PutFailed))
        message = Msg::DuplicateKey;
    if (error.code == FileErrorCode::ChangedByAnotherStation) message = Msg::ChangedByAnother;
    ErrorReport r;
    r.message = message;
    r.procedure = procedureName();
    r.title = messageTitle(message);
    r.text = fileMessage(message, error);
    r.error = error;
    r.level = Level::Notify;
    return r;
}

int ErrorManager::throwFile(int message, const FileError& error) { return take(fileReport(message, error)); }

void ErrorManager::logFile(int message, const FileError& error) { record(fileReport(message, error)); }

std::string ErrorManager::fileMessage(int message, const FileError& error) const {
    return fill(messageText(message), error, error.file);
}

int ErrorManager::throwMessage(int message, std::string_view text) {
    ErrorReport r;
    r.message = message;
    r.procedure = procedureName();
    r.title = messageTitle(message);
    r.text = fill(messageText(message), FileError{}, text);
    r.level = Level::Notify;
    return take(r);
}

int ErrorManager::take(const ErrorReport& report) {
    record(report);
    return report.level;
}

void ErrorManager::record(const ErrorReport& report) {
    std::lock_guard lock(mutex_);
    // Dropping the front keeps the order oldest first: with 100 kept, report 101 pushes out report
    // 1. Testing for equality is enough, as the list grows by one at a time under this lock.
    if (reports_.size() == kKeptReports) reports_.erase(reports_.begin());
    reports_.push_back(report);
}

std::vector<ErrorReport> ErrorManager::reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

void ErrorManager::clearReports() {
    std::lock_guard lock(mutex_);
    reports_.clear();
}

Result readingFailed(std::string_view what, const FileError& error) {
    // An error that is not a failure of the database goes back in the result alone, with no report
    // recorded here.
    if (error.databaseFailed()) errorManagerInForce().logFile(Msg::RetrieveFailed, error);
    return Result::failed(std::string(what) + error.describe());
}

ErrorManager& errorManagerInForce() {
    // Loaded once, so the test and the use see the same pointer even if another thread changes it
    // in between. Acquire pairs with the release in setErrorManagerInForce(), which makes the
    // manager's earlier setup visible here.
    ErrorManager* m = managerInForce.load(std::memory_order_acquire);
    return m ? *m : builtInManager;
}

void setErrorManagerInForce(ErrorManager* manager) { managerInForce.store(manager, std::memory_order_release); }

bool errorManagerInForceIsSet() { return managerInForce.load(std::memory_order_acquire) != nullptr; }

}  // namespace qrv
