#pragma once
// The report designer: a window over a report definition that lists its bands and their items in
// order, and the fields the report's dictionary offers. The user adds fields, totals, texts, lines,
// the page number and the date to the highlighted band; adds, removes and re-orders bands (a group
// band breaks on the highlighted field of the dictionary); sets the highlighted item's text, place,
// size, picture, alignment, boldness and, for a total, its kind and when it starts again; moves it
// by a step (the buttons, or Ctrl and an arrow key on the list); sets the report's name, order and
// filter and its page. Preview prints the design as it stands; Undo takes back the last change; a
// changed design asks "Save changes?" when it closes. The definition is saved to its file whole (or
// to one chosen in the report folders), or another is opened.

#include <functional>
#include <string>

#include "frame/designer/designer_dictionary.h"
#include "frame/designer/report_definition.h"

namespace qrv {

// Prints a definition as it stands to the preview (the designer's Preview).
using DesignPreview = std::function<void(const ReportDefinition&)>;

// Runs the designer on `d` (its file `file`, blank for a new report; both follow Save As and Open).
// Answers 1 when the definition was saved, else 2.
int editReportDefinition(ReportDefinition& d, const DesignerDictionary& dictionary, std::string& file,
                         const DesignPreview& preview = {});

}  // namespace qrv
