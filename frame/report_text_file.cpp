#include "frame/report_text_file.h"

#include <cerrno>
#include <filesystem>

#include "frame/user_file_handover.h"
#include "runtime/files/user_file_name.h"
#include "runtime/records/file_error.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/services/report_export.h"

namespace qrv {

namespace {
constexpr const char* kTextFileTitle = "Export to Text File";

// A file that could not be written is told as a failed copy to the set's file name: the runtime's
// error text followed by "Copying File", with no blank between, in the runtime's plain box (no
// caption, no icon).
void tellCopyingFailure(int error) { message(systemErrorText(error) + "Copying File"); }
}  // namespace

void ReportTextFile::addRow(const std::vector<std::string>& columns) {
    std::string line;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) line += '\t';
        line += clip(columns[i]);
    }
    lines_.push_back(clip(line));
}

bool ReportTextFile::write() {
    written_ = false;
    if (!wanted()) return false;
    const TypedOutputFile file = typedOutputFile(name_);
    if (file.refused()) {
        message(file.refusal, kTextFileTitle, Icon::Exclamation);
        return false;
    }
    path_ = file.file.path().string();
    errno = 0;
    if (!writeReportExport(lines_, file.file)) {
        tellCopyingFailure(errno);
        return false;
    }
    written_ = true;
    return true;
}

void ReportTextFile::open() const {
    if (written_) handFileToUser(path_, true);
}

}  // namespace qrv
