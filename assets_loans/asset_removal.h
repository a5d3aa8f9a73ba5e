#pragma once
// A fixed asset removed with everything filed under it, as one unit of work: its notes (every note
// that carries the asset's id), its attached files ("EQHeader"; the stored copies go once the unit
// is committed), its depreciation lines, posted or not, and the asset record. Another asset's rows
// stay, whatever its id begins with.

#include <string>

namespace qrv {

// True when committed (a failed write has been shown and nothing is removed).
bool removeAsset(const std::string& assetId);

}  // namespace qrv
