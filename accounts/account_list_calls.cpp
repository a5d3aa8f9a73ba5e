#include "accounts/account_list_calls.h"

#include "accounts/search_gl_master.h"
#include "runtime/window_request.h"
#include "suite/procedure_registry.h"

namespace qrv {

int runAccountForm(int request) {
    const ProcedureRegistry& registry = ProcedureRegistry::instance();
    if (!registry.contains("UPDATEGLMASTER")) return RequestCancelled;
    globalRequest() = request;
    globalResponse() = NoResponse;
    registry.call("UPDATEGLMASTER");
    return globalResponse();
}

std::string searchForAccount() {
    SearchAccount.set(Str<15>());
    SearchGLMaster();
    std::string chosen(clipView(SearchAccount.get().str()));
    return Str<12>(chosen).str();
}

}  // namespace qrv
