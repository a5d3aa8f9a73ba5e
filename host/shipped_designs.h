#pragma once
// The folder of the report definitions shipped with the program (the designer reports' defaults):
// QRVGL_DESIGNS_ROOT, else `<prefix>/share/qrvgl/designs` beside an installed program, else the
// source tree's `designs` folder — found as the browser client is.

#include <filesystem>

namespace qrv {

std::filesystem::path findShippedDesigns();

}  // namespace qrv
