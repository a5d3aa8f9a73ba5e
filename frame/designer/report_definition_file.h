#pragma once
// The report definition file of the designer reports: plain text, one element a line, readable in
// a diff and versioned. The first line names the format and its version; each band line is
// followed by its items:
//
//     QRVREPORT 1
//     type "PrintGLTransSC"
//     name "Posted transactions by account"
//     filter "=""GLT:FiscalPeriod>="" & CurrentPeriod"
//     order "GLT:AccountNumber, GLT:RecordID"
//     page landscape preview paper=9 left=500 top=500 right=500 bottom=400
//     band pageheader height=700
//     text "Posted Transactions" x=0 y=0 width=5000 height=250 bold
//     field CompanyName x=0 y=300 width=4000 picture="@s50"
//     band groupheader on=GLT:AccountNumber height=200
//     band detail height=180
//     field GLT:Amount x=6000 width=900 picture="@n-15.2" align=right
//     band groupfooter on=GLT:AccountNumber height=220
//     total sum GLT:Amount x=6000 width=900 picture="@n-15.2" align=right bold
//     total average GLT:Amount x=7000 width=900 picture="@n-15.2" reset=report
//     band pagefooter height=200
//     date x=0 width=1200 picture="@d2"
//     pageno x=7000 width=500
//
// A total is a sum, count, average, min or max; in a group footer it starts again with each group
// unless it says reset=report (elsewhere it runs over the report). The page line names its paper (the printer's paper code; 1, Letter,
// when left out) and its margins (500 each when left out).
// Texts are in double quotes, a quote inside doubled. Blank lines and lines starting with "#" are
// skipped. A file is outside input: it is read within fixed limits (report_definition.h) and a
// fault refuses the whole file with the line and the reason; nothing of it is used.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frame/designer/report_definition.h"

namespace qrv {

struct DefinitionRead {
    std::optional<ReportDefinition> definition;
    std::string error;  // "Line 7: ..." when refused
};

DefinitionRead parseReportDefinition(std::string_view text);
DefinitionRead readReportDefinition(const std::filesystem::path& file);

std::string reportDefinitionText(const ReportDefinition& d);
// Writes the file whole (a reader sees the old or the new contents); false when it could not be written.
bool writeReportDefinition(const ReportDefinition& d, const std::filesystem::path& file);

}  // namespace qrv
