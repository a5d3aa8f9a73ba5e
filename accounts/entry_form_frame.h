#pragma once
// What the chart of accounts' entry forms ask of the window frame: Enter and the arrow keys move
// from field to field (OK is left out, so Enter never saves by surprise) and the fields have their
// right-click edit menu. The form then adds its letter-case and remembered fields.

namespace qrv {

class ProcedureFrame;
class WindowManager;

// The form's frame, set up so; null when the window has none. Called after the form's Init.
ProcedureFrame* useEntryFormFrame(WindowManager& form, int okControl);

}  // namespace qrv
