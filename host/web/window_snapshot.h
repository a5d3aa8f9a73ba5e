#pragma once
// A window as the browser draws it: title, place and size in dialog units, focus, and every
// control with its equate, kind, text, place, properties, list columns and rows, and colours.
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
