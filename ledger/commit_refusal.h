#pragma once
// How the ledger's checks at a unit's commit refuse it: a titled failure naming the first few
// breaches, so that the user learns what would have gone wrong and that nothing was saved.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/result.h"

namespace qrv {

// Done when there are no breaches; else "The change was not saved: it would WHAT (breach; breach; …)."
Result commitRefusal(std::string title, std::string_view what, const std::vector<std::string>& breaches);

}  // namespace qrv
