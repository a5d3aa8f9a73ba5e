#pragma once
// What the projection's forms ask of the common frame: Enter moving between fields (OK left out,
// so that Enter on OK presses it) and the edit menu on a right click, where the form asks for
// them; the letter-case choice of its text field; and remembered entries of the fields named.

#include <string_view>
#include <vector>

namespace qrv {

class WindowManager;

struct ProjectionFormFrame {
    bool navigation = true;  // Enter moves between fields, and the edit menu is on
    std::string_view letterCaseField{};  // "?GLPS:Description"
    std::string_view letterCaseName{};  // the name the choice is kept under: "GLPS:Description"
    std::vector<std::string_view> remembered{};  // "?GLPS:ItemID", ...
};

void useProjectionFormFrame(WindowManager& form, int okControl, const ProjectionFormFrame& frame);

}  // namespace qrv
