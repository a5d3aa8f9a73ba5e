/*
 * Publishes a statement's finished rows twice: in the shared export queue for callers, and in the
 * report run's text file when a path is given.
 */
#include "statements/statement_text_file.h"

#include "runtime/values/text.h"
#include "suite/services/report_globals.h"
#include "suite/services/queues.h"

namespace qrv {

namespace {
bool blankRow(const std::vector<std::string>& row) {
    for (const std::string& c : row)
        if (!clip(c).empty()) return false;
    return true;
}
}  // namespace

void keepStatementTextFile(ReportRun& run, bool wanted, const std::string& path,
                           const std::vector<std::vector<std::string>>& rows, bool skipLeadingBlank) {
    ExportToFile.set(static_cast<uint8_t>(wanted ? 1 : 0));
    ExportFileName.set(Str<255>(path));
    auto q = ExportQ.lock();
    q->free();
    // The globals are set and the queue emptied before this return, so that an earlier statement's
    // rows do not linger.
    if (!wanted) return;
    size_t first = 0;
    while (skipLeadingBlank && first < rows.size() && blankRow(rows[first])) ++first;
    if (!path.empty()) run.textFile().setPath(path);
    // The queue's columns count from 1, are cut to 60 characters and end at its column count; the
    // text file receives the row whole.
    for (size_t i = first; i < rows.size(); ++i) {
        ExportQRow r;
        for (size_t c = 0; c < rows[i].size() && c < static_cast<size_t>(ExportQRow::kColumnCount); ++c)
            r.column(static_cast<int>(c) + 1) = cutToChars(rows[i][c], 60);
        q->row = r;
        q->add();
        if (!path.empty()) run.textFile().addRow(rows[i]);
    }
}

}  // namespace qrv
