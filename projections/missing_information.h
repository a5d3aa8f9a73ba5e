#pragma once
// The projection forms' refusal of an OK: the reason under "Missing Information" with the
// information icon, and the focus on the field to put right. Always false, for the check to return.

#include <string_view>

namespace qrv {

class Window;

bool missingInformation(Window& window, std::string_view text, std::string_view focus);

}  // namespace qrv
