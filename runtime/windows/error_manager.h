#pragma once
// The error manager: reports file errors and numbered messages under the name of the procedure
// that is running. A host may hand over its own (a subclass); the one "in force" is process-wide,
// and every file manager that was given none reports through it.

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/file_error.h"
#include "runtime/values/result.h"

namespace qrv {

// Levels the class library's operations return: 0 goes on; Notify means "not done, nothing fatal".
namespace Level {
enum : int { Benign = 0, User = 1, Program = 2, Fatal = 3, Cancel = 4, Notify = 5 };
}

// Message numbers of the error manager. Hosts and later layers may add numbers of their own
// above Msg::FirstUser and show them through message() overrides.
namespace Msg {
enum : int {
    None = 0,
    OpenFailed = 1,  // "File (%File) could not be opened.  Error: %Error."
    RetrieveFailed,  // reading by key or in sequence failed
    AddFailed,  // insert failed
    PutFailed,  // put (update) failed
    DeleteFailed,  // delete failed
    DuplicateKey,  // "Adding this record creates a duplicate entry for the key: %Key"
    ChangedByAnother,  // "This record was changed by another station."
    AutoIncFailed,  // numbering a new record failed
    TransactionFailed,  // a transaction could not be committed or rolled back
    DeleteIllegal = 14,  // a form that cannot delete was asked to delete
    InsertIllegal = 23,  // a form that cannot add was asked to add
    FirstUser = 100,
};
}

// One report as the manager received it; `text` is the finished message.
struct ErrorReport {
    int message = Msg::None;
    std::string procedure;
    std::string title;
    std::string text;
    FileError error;  // code 0 for messages that are not file errors
    int level = Level::Notify;
};

class ErrorManager {
public:
    virtual ~ErrorManager() = default;

    // The running procedure's name; an empty name withdraws it.
    virtual void setProcedureName(std::string_view name = {});
    virtual std::string procedureName() const;

    // Reports a failed file operation: builds the message for `message` from the file name and the
    // error, hands it to take() and returns take()'s level.
    virtual int throwFile(int message, const FileError& error);
    // Records a failed file operation that its caller tells the user in its own words: the report
    // throwFile() would make, kept and logged as take() keeps and logs it, but not shown.
    void logFile(int message, const FileError& error);
    // Reports a numbered message with one text (a file, field or key name as the message needs).
    virtual int throwMessage(int message, std::string_view text);

    // The text and title of a message number; %File, %Error, %Key and %Text are filled in.
    virtual std::string messageText(int message) const;
    virtual std::string messageTitle(int message) const;
    // The text of a file error's message as throwFile() reports it, for a caller that tells it itself.
    std::string fileMessage(int message, const FileError& error) const;

    // Shows or records a finished report. The default records it (record()) and returns the report's
    // level; a host's manager shows a message box as well.
    virtual int take(const ErrorReport& report);
    // Records a report, shown or not: the default keeps the last reports (see reports()); a host's
    // manager logs it as well.
    virtual void record(const ErrorReport& report);

    // The reports recorded so far by the default record(), oldest first (at most 100 are kept).
    std::vector<ErrorReport> reports() const;
    void clearReports();

protected:
    mutable std::mutex mutex_;

private:
    ErrorReport fileReport(int message, const FileError& error) const;

    std::string procedure_;
    std::vector<ErrorReport> reports_;
};

// A reading of records that failed, for a caller that tells it in its own words: `what` followed by
// the error ("The balances could not be read: database disk image is malformed (11) in <file>"). A
// failure of the database itself is logged here, once, through the error manager in force, as a
// list logs the reading it tells (Msg::RetrieveFailed).
Result readingFailed(std::string_view what, const FileError& error);

// The error manager in force: the one set last, or a built-in default until one is set.
ErrorManager& errorManagerInForce();
// Sets the error manager in force (nullptr goes back to the built-in default). The manager must
// outlive its time in force.
void setErrorManagerInForce(ErrorManager* manager);
// True when one was set (the built-in default is not in force).
bool errorManagerInForceIsSet();

}  // namespace qrv
