#pragma once
// A window as the browser draws it: title, place and size in dialog units, focus (and how often the
// procedure put it somewhere), and every control with its equate, kind, text, place, properties,
// icon, list columns, rows and row icons, colours, and for an editing control how many characters
// it takes and whether it shows numbers (a password entry's text is left out).
// Taken on the window's thread (the only thread that may read the window), then handed to the
// browser as it is.

#include <nlohmann/json.hpp>

namespace qrv {

class Window;
class Control;

// Lists show at most this many rows in a snapshot; "rowCount" still tells how many there are.
inline constexpr int kSnapshotRowLimit = 1000;

nlohmann::json controlSnapshot(const Control& c);
nlohmann::json windowSnapshot(const Window& w);

}  // namespace qrv
