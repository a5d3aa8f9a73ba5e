/*
 * Tells whether at least one entry is tagged; an empty list gives false.
 */
#include "bankrec/missing_list.h"

#include <algorithm>

namespace qrv {

bool anyTagged(const MissingList& list) {
    return std::any_of(list.begin(), list.end(), [](const MissingEntry& e) { return e.tagged; });
}

}  // namespace qrv
