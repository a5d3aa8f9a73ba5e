#pragma once
// What the menu does on the thread of an entry's procedure before it starts it. A designer report's
// entry sets the designer's globals (and may ask for the report file); the entry of a procedure that
// works on one account (the account's statement connections) has the user choose the account from
// the account list first, which leaves it in the thread's GLMASTER buffer.

#include "host/installation/main_menu.h"

namespace qrv {

// Whether the entry does something before its procedure starts.
bool menuEntryAsksFirst(const MenuEntry& e);

// Done before the entry's procedure starts; false when the user declined (cancelled the file dialog,
// closed the account list without a choice).
bool menuEntryPrepared(const MenuEntry& e);

}  // namespace qrv
