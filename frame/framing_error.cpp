#include "frame/framing_error.h"

#include "frame/standard_warning.h"

namespace qrv {

bool refusedUnframed(const Transaction& unit, std::string_view step) {
    if (unit.opened()) return false;
    setLastFileError(unit.error());
    StandardWarning(34, step, unit.error().file);
    return true;
}

}  // namespace qrv
