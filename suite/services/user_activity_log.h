#pragma once
// The user-activity log: when activity logging is on (GLO:LOGUSERACTIVITY = 2), one USERLOG row per
// logged action with the user, today's date, the time of day, the area and the text.

#include <string_view>

namespace qrv {

// Adds the row when logging is on; answers 0, or the file error code when the row could not be added.
int logUserActivity(std::string_view area, std::string_view text);

}  // namespace qrv
