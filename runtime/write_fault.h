#pragma once
// A write fault for the tests of all-or-nothing saves: after `writes` more writes through the record
// layer (on any thread), the next one fails with a driver error, as a full disk would fail it; the
// writes after it go through again. Nothing fails unless a test asks for it.

#include <string_view>

namespace qrv {

inline constexpr std::string_view kInjectedWriteFault = "injected write fault";

// Arms the fault; a negative count withdraws it.
void failWriteAfter(int writes);
// Whether the armed fault is still to come (false once it struck or when none is armed).
bool writeFaultPending();
// Each write asks: true when it is the one to fail.
bool writeFaultDue();

}  // namespace qrv
