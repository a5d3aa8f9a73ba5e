#pragma once
// A file the program wrote for its user, handed over: a display that serves someone elsewhere (the
// browser) offers it to them, as a download or, when they asked to see it, in a new tab; at a
// desktop the file stays where it was written and, when the user asked to see it, the desktop's
// opener shows it.

#include <string>

namespace qrv {

void handFileToUser(const std::string& path, bool open);

}  // namespace qrv
