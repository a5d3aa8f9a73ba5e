#pragma once
// The report designer: a window over a report definition that lists its bands and their items, and
// the fields the report's dictionary offers. The user adds a field of the dictionary to the
// highlighted band (at its right end), moves an item left or right past its neighbour, removes it,
// sets its picture, and saves the definition (to its file, or to one chosen in the report folders),
// or opens another.

#include <string>

#include "frame/designer_dictionary.h"
#include "frame/report_definition.h"

namespace qrv {

// Runs the designer on `d` (its file `file`, blank for a new report; both follow Save As and Open).
// Answers 1 when the definition was saved, else 2.
int editReportDefinition(ReportDefinition& d, const DesignerDictionary& dictionary, std::string& file);

}  // namespace qrv
