/*
 * Gathers the statuses of many writes into one outcome. The constructor begins the transaction,
 * check() remembers a failure, and finish() commits or rolls back once; without a beginning, or
 * when called again, it returns false.
 */
#include "batches/unit_of_work.h"

#include "frame/framing_error.h"
#include "runtime/file_error.h"
#include "runtime/message_box.h"

namespace qrv {

UnitOfWork::UnitOfWork(std::initializer_list<const RecordDesc*> files, std::string step,
                       std::chrono::milliseconds timeout)
    : transaction_(files, timeout), began_(!refusedUnframed(transaction_, step)) {}

bool UnitOfWork::check(int status, std::string_view doing) {
    if (status == 0) return true;
    // Statuses 0, 5 and 7 show a message for the 5 only.
    if (!failed_) message(lastFileError().text + std::string(doing));
    failed_ = true;
    return false;
}

bool UnitOfWork::finish() {
    if (!began_ || finished_) return false;
    finished_ = true;
    if (failed_) {
        (void)transaction_.rollback();
        return false;
    }
    if (transaction_.commit() != 0) {
        message(transaction_.error().describe() + " Committing");
        return false;
    }
    return true;
}

}  // namespace qrv
