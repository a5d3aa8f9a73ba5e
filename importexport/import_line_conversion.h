#pragma once
// Turns the column texts of one line into an import line by the layout's codes: texts go to their
// fields (identifiers such as the account or the job must fit their field, other texts are cut to
// it), "Credit/Debit" is upper-cased, numbers are read after display characters (thousands
// separators, "$", blanks) are dropped, with "-5", "5-" and "(5)" negative, amounts rounded to
// cents, several quantity columns added up; the date by the source's date format. A column that
// cannot be read refuses the line with the reason.

#include <optional>
#include <string>
#include <vector>

#include "importexport/import_layout.h"
#include "importexport/import_line.h"

namespace qrv {

struct ColumnCodes {
    bool outside = false;  // the outside package's journal codes, else those of text sources
    std::string dateFormat;  // JCL:JOBTO
};

// Fills `line` (which starts cleared) from the texts; the reason when a column cannot be read.
std::optional<std::string> convertColumns(const std::vector<std::string>& texts, const std::vector<LayoutCell>& cells,
                                          const ColumnCodes& codes, ImportLine& line);

}  // namespace qrv
