/*
 * Gives each registered file's manager a null error manager, which stands for the one in force.
 */
#include "frame/module_files.h"

#include "data/file_registry.h"
#include "runtime/records/file_manager.h"

namespace qrvgl {

void reportModuleFilesThroughErrorManagerInForce() {
    for (const auto& file : qrv::fileRegistry()) qrv::access(file.descriptor(), file.buffer()).setErrors(nullptr);
}

}  // namespace qrvgl
