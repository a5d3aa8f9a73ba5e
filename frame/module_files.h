#pragma once
// The file managers of every data file the module uses (data/file_registry.h), as the calling
// thread holds them.

namespace qrv {
class ErrorManager;
}

namespace qrvgl {

// Hands `errors` to the calling thread's file manager of every module file, making the managers
// this thread has not made yet; nullptr sends them back to the error manager in force.
void setErrorsOnModuleFiles(qrv::ErrorManager* errors);

}  // namespace qrvgl
