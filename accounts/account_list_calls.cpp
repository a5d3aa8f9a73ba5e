/*
 * Wraps the account form and the account search, which pass their values through shared globals,
 * as plain calls with a return value.
 */
#include "accounts/account_list_calls.h"

#include "accounts/account_form_procedures.h"
#include "accounts/search_gl_master.h"
#include "runtime/windows/window_request.h"

namespace qrv {

int runAccountForm(int request) {
    globalRequest() = request;
    // Reset first, so an earlier form's response is not taken for this one's.
    globalResponse() = NoResponse;
    UpdateGLMaster();
    return globalResponse();
}

std::string searchForAccount() {
    // Cleared so that a search ending without a choice does not return the previous one.
    SearchAccount.set(Str<15>());
    SearchGLMaster();
    std::string chosen(clipView(SearchAccount.get().str()));
    return Str<12>(chosen).str();
}

}  // namespace qrv
