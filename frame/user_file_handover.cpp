/*
 * Offers a written file through the display first; xdg-open starts only when that declines and
 * opening was asked.
 */
#include "frame/user_file_handover.h"

#include "pdf/library_document.h"
#include "runtime/windows/display.h"

namespace qrv {

void handFileToUser(const std::string& path, bool open) {
    if (offerFileToUser(path, open) || !open) return;
    startProgram({"xdg-open", path});
}

}  // namespace qrv
