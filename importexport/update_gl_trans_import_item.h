#pragma once
// "Changing an Import Item": the contents of one column of an import source's layout, and its
// width where the source is in fixed positions. A new item starts as "Not Used" with width 0.

#include "importexport/import_layout.h"

namespace qrv {

enum class ItemAction { Insert, Change };

// Edits the item; true when the user pressed OK (the item then holds the new values; otherwise it
// is as it was).
bool UpdateGLTransImportItem(LayoutItem& item, ItemAction action, bool fixedPosition);

}  // namespace qrv
