#pragma once
// "Test Print" of the designers: the list of saved financial statement print formats, from which the
// user prints the statement as the designer has left it. The designer takes its window's fields into
// their variables first and resets its window afterwards; it relies on nothing the list returns.

namespace qrv {

class Window;

// Opens the statement print list when it is installed; until then tells the user it is not.
void testPrint(Window& window);

}  // namespace qrv
