/*
 * Runs a list procedure under the select request and turns the global response it leaves behind
 * into a yes or no.
 */
#include "batches/pick_list.h"

#include <cstdint>

#include "runtime/windows/window_request.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

bool pickFrom(const std::function<void()>& procedure) {
    const int32_t request = globalRequest();
    globalRequest() = SelectRecord;
    procedure();
    globalRequest() = request;
    // Read after the procedure returns; unlike the request, the response is not put back.
    return globalResponse() == RequestCompleted;
}

bool pickFrom(const char* exportedName) {
    const ProcedureRegistry& registry = ProcedureRegistry::instance();
    if (!registry.contains(exportedName)) return false;
    return pickFrom([&] { registry.call(exportedName); });
}

}  // namespace qrv
