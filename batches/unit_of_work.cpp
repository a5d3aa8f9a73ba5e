#include "batches/unit_of_work.h"

#include "frame/standard_warning.h"
#include "runtime/file_error.h"
#include "runtime/message_box.h"

namespace qrv {

namespace {
constexpr int kFramingWarning = 34;
}

UnitOfWork::UnitOfWork(std::initializer_list<const RecordDesc*> files, std::string step,
                       std::chrono::milliseconds timeout)
    : transaction_(files, timeout), began_(transaction_.opened()) {
    if (began_) return;
    setLastFileError(transaction_.error());
    std::string file = files.size() ? (*files.begin())->fileName() : std::string();
    (void)StandardWarning(kFramingWarning, step, file);
}

bool UnitOfWork::check(int status, std::string_view doing) {
    if (status == 0) return true;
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
