// The one entry to statement design: the format list when the company keeps several formats, else
// the designer of its single format, by department when its account numbers carry one.
#include "runtime/windows/window_request.h"
#include "statement_design/design_state.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/statement_formats.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

void BrowseGLGroup() {
    CurrentFormat = kSingleFormat;
    globalRequest() = NoRequest;
    if (MULTIPLESTATEMENTS.load() == 1) BrowseGLStmt();
    else openLineItemDesigner();
}

void openLineItemDesigner() {
    if (DEPARTMENTSEGMENT.load() == 1) BrowseGLGroupDep();
    else BrowseGLGroupNormal();
}

QRV_REGISTER_PROCEDURE("BROWSEGLGROUP", &BrowseGLGroup);

}  // namespace qrv
