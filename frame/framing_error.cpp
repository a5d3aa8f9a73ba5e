/*
 * Installs refuseUnframed as the runtime's unit refusal during static initialisation, by way of a
 * constant's initialiser.
 */
#include "frame/framing_error.h"

#include "frame/standard_warning.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {
namespace {

const bool refusalInstalled = (setUnitRefusal(&refuseUnframed), true);

}  // namespace

void refuseUnframed(const FileError& why, std::string_view step) {
    (void)refusalInstalled;
    // Recorded before the warning, which is passed only the step and the file names.
    setLastFileError(why);
    StandardWarning(34, step, why.file);
}

}  // namespace qrv
