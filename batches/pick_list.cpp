#include "batches/pick_list.h"

#include <cstdint>

#include "runtime/window_request.h"
#include "suite/procedure_registry.h"

namespace qrv {

bool pickFrom(const char* procedure) {
    if (!ProcedureRegistry::instance().contains(procedure)) return false;
    const int32_t request = globalRequest();
    globalRequest() = SelectRecord;
    ProcedureRegistry::instance().call(procedure);
    globalRequest() = request;
    return globalResponse() == RequestCompleted;
}

}  // namespace qrv
