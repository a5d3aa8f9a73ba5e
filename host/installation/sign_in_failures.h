#pragma once
// What a sign-in could not do that its user is to be told of (a tidying write that failed for
// another reason than another station's lock). A sign-in opens the session before any window
// (host_session.h), where no message box can show: the failure is kept, and the session's first
// procedure shows it on its display, as the program shows a failure, before its own window opens.

#include "runtime/values/result.h"

namespace qrv {

// Keeps the failure for the session's first procedure.
void tellAtTheFirstWindow(Result failure);
// Shows, each once, what the sign-in kept, on the calling thread's display (with none, it waits on).
void tellWhatTheSignInLeft();

}  // namespace qrv
