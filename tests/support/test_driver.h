#pragma once
// Tests drive window procedures with the runtime's user-interface driver (runtime/ui_driver.h)
// under its old name; a procedure left running or failing unseen when a test ends fails the test.

#include "runtime/ui_driver.h"

namespace qrv {
using TestDriver = UiDriver;
}  // namespace qrv
