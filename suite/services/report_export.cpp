/*
 * Joins report rows into one text and hands it to replaceFileContents in a single call.
 * REPORTEXPORT copies the queue's rows, exportReportRows asks for a file, and only a chosen file
 * is written. The path overload and the dialog route both end in the HeldFile overload, so the row
 * format is decided in one place.
 */
#include "suite/services/report_export.h"

#include "runtime/files/file_replace.h"
#include "runtime/windows/message_box.h"
#include "runtime/files/output_file.h"
#include "runtime/values/text.h"
#include "suite/services/queues.h"

namespace qrv {

bool writeReportExport(const std::vector<std::string>& rows, const HeldFile& file, std::string* error) {
    // Rows "A  " and "B" become "A", "B", each followed by a line feed; no rows give an empty
    // text.
    std::string text;
    // A row is written as RXQUEUE holds it: without the blanks at its end.
    for (const std::string& row : rows) text += clip(row) + "\n";
    if (replaceFileContents(file, text)) return true;
    if (error) *error = "The report could not be written to " + file.path().string() + ".";
    return false;
}

bool writeReportExport(const std::vector<std::string>& rows, const std::string& path, std::string* error) {
    return writeReportExport(rows, HeldFile::of(path), error);
}

void exportReportRows(const std::vector<std::string>& rows, const std::string& name) {
    FileDialog dialog;
    dialog.title = kReportExportTitle;
    dialog.filter = kReportExportFilter;
    dialog.value = name;
    dialog.keepFolder = true;
    const std::optional<HeldFile> chosen = askOutputFile(dialog);
    // An empty path counts as a cancelled dialog.
    if (!chosen || chosen->path().empty()) return;
    std::string error;
    if (writeReportExport(rows, *chosen, &error)) offerFileToUser(chosen->path().string());
    else message(error, "Export This Report", Icon::Exclamation);
}

void REPORTEXPORT() {
    std::vector<std::string> rows;
    {
        // The lock lasts only for the copying, so RXQUEUE is not held while the dialog waits for
        // the user.
        auto q = RXQUEUE.lock();
        for (const RxQueueRow& r : *q) rows.push_back(r.Line.str());
    }
    exportReportRows(rows);
}

}  // namespace qrv
