#pragma once
// What the menu does on the thread of an entry's procedure before it starts it. A designer report's
// entry sets the designer's globals (and may ask for the report file); the entry of a procedure that
// works on one account (the account's statement connections) has the user choose the account from
// the account list first, which leaves it in the thread's GLMASTER buffer.

#include <functional>
#include <string_view>

#include "host/installation/main_menu.h"

namespace qrv {

class Display;
class RunningProcedures;

// Whether the entry does something before its procedure starts.
bool menuEntryAsksFirst(const MenuEntry& e);

// Done before the entry's procedure starts; false when the user declined (cancelled the file dialog,
// closed the account list without a choice).
bool menuEntryPrepared(const MenuEntry& e);

// Starts a procedure of the menu (an entry's, a favourite's) in `procedures`, its windows on
// `display`: on its thread, what the sign-in kept to tell shows first, then `arguments` run (they
// may throw StartDeclined). Throws as RunningProcedures::start.
void startFromMenu(RunningProcedures& procedures, std::string_view procedure, Display* display,
                   std::function<void()> arguments = {});
// Starts the entry's procedure as startFromMenu does, after what the entry does first (menuEntryPrepared).
void startMenuEntry(RunningProcedures& procedures, const MenuEntry& e, Display* display);

}  // namespace qrv
