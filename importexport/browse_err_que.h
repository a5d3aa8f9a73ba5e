#pragma once
// "Errors Were Encountered": the lines an import refused, with their line numbers and reasons, and
// the choice of going on with the other lines or cancelling the import.

#include <vector>

#include "importexport/import_line.h"

namespace qrv {

// True when the user proceeds (Proceed, or the window closed another way); false after Cancel.
bool BrowseErrQue(const std::vector<ImportError>& errors);

}  // namespace qrv
