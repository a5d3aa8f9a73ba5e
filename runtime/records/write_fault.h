#pragma once
// A write fault for the tests of all-or-nothing saves: after `writes` more writes through the record
// layer (on any thread), the next one fails with a driver error, as a full disk would fail it; the
// writes after it go through again. Nothing fails unless a test asks for it. The crash tests arm it
// as a crash instead: the process is killed (SIGKILL) just before that write.

#include <string_view>

namespace qrv {

inline constexpr std::string_view kInjectedWriteFault = "injected write fault";

enum class WriteFault { Fail, Crash };

// Arms the fault; a negative count withdraws it.
void failWriteAfter(int writes, WriteFault fault = WriteFault::Fail);
// Whether the armed fault is still to come (false once it struck or when none is armed).
bool writeFaultPending();
// Each write asks: true when it is the one to fail (a crash does not return).
bool writeFaultDue();
// How many writes went through the record layer in this process.
long long writesSoFar();

}  // namespace qrv
