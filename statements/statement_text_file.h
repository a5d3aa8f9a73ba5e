#pragma once
// A statement's own text file ("Export to Text File:" of its print format): its rows of up to
// fifteen columns go to the report run's text file (written once the statement is made; with
// `skipLeadingBlank`, as the statements write it, rows before the first with any text left out) and
// to ExportQ, with ExportToFile and ExportFileName telling callers what was asked. A blank file name
// collects the rows and writes no file.

#include <string>
#include <vector>

#include "frame/report_run.h"

namespace qrv {

void keepStatementTextFile(ReportRun& run, bool wanted, const std::string& path,
                           const std::vector<std::vector<std::string>>& rows, bool skipLeadingBlank = true);

}  // namespace qrv
