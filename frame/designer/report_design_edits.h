#pragma once
// The changes the report designer makes to a definition, apart from the window that asks for them:
// bands added where they print, bands and items moved in the list or on the page, and the report's
// order and filter checked against what the report offers before they are taken.

#include <optional>
#include <string>

#include "frame/designer/designer_dictionary.h"
#include "frame/designer/report_definition.h"

namespace qrv {

// Where a row of the designer's list points: a band, and an item of it (-1 for the band's own row).
struct DesignPlace {
    int band = -1;
    int item = -1;
};

// Adds a band of `kind` (a group band breaking on `on`) among the bands of its kind: page headers
// first, then group headers, details, group footers (a new one innermost), the report footer and
// page footers. Answers its place.
DesignPlace addDesignBand(ReportDefinition& d, DesignBandKind kind, const std::string& on = {});

// Swaps the band, or the item within its band, with the one before (-1) or after (1) it in the
// list; answers where it went (unchanged at either end).
DesignPlace moveInList(ReportDefinition& d, DesignPlace p, int direction);

// Moves an item across and down by the distances given, kept on the page (0 to kMaxMeasure).
void nudgeItem(DesignItem& it, int across, int down);

// Why the report cannot be read in this order ("GLT:Amount, -GLT:RecordID"): a name the report does
// not offer; nothing when it can.
std::optional<std::string> orderFault(const std::string& order, const DesignerDictionary& dictionary);

// Why the filter cannot be used: for one that starts with "=", what the evaluator says of the
// expression over the report's names (each standing for a blank value), with the expression after
// ":|", as the printing says it; nothing when it can.
std::optional<std::string> filterFault(const std::string& filter, const DesignerDictionary& dictionary);

}  // namespace qrv
