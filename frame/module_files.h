#pragma once
// The file managers of every data file the module uses (data/file_registry.h), as the calling
// thread holds them.

namespace qrvgl {

// Makes the calling thread's file manager of every module file (where not made yet) report through
// the error manager in force. They follow it rather than keep a pointer to it, so they never hold
// a manager that the host or the module's unload has since destroyed; the managers of threads
// started later follow it from the start.
void reportModuleFilesThroughErrorManagerInForce();

}  // namespace qrvgl
