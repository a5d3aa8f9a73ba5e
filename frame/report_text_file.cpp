#include "frame/report_text_file.h"

#include <filesystem>

#include "frame/user_file_handover.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/user_file_name.h"
#include "runtime/values/text.h"
#include "suite/services/report_export.h"

namespace qrv {

namespace {
constexpr const char* kTextFileTitle = "Export to Text File";
}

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
    const TypedFile file = typedUserFile(name_, FileUse::Write);
    if (file.refused()) {
        message(file.refusal, kTextFileTitle, Icon::Exclamation);
        return false;
    }
    path_ = file.path;
    if (std::string error; !writeReportExport(lines_, path_, &error)) {
        message(error, kTextFileTitle, Icon::Exclamation);
        return false;
    }
    written_ = true;
    return true;
}

void ReportTextFile::open() const {
    if (written_) handFileToUser(path_, true);
}

}  // namespace qrv
