// DESIGNMULTICOMPANYFINANCIALS: the entry to the multi-company designer. A company that keeps several
// formats gets the list of its multi-company formats; one that keeps one format gets the form of its
// first multi-company format, made and stored first when there is none, so that the design made in
// the form stays on the format the next start opens.
#include <optional>

#include "data/glstmt.h"
#include "multicompany/mc_designer_procedures.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "runtime/windows/window_request.h"

namespace qrv {

namespace {

std::optional<GLSTMTRecord> firstStoredMultiCompanyFormat() {
    LocalRecord<GLSTMTRecord> f;
    f.file().setRecordOrder();
    while (f.file().tryNext() == 0)
        if (f.rec.MultiCompany == 1) return f.rec;
    return std::nullopt;
}

// "Multi-Company Financial Statement", stored; false when it could not be (the user was told).
bool storeFirstMultiCompanyFormat() {
    FileManager& formats = access(GLS);
    formats.clearBuffer();
    if (formats.reserveAutoInc() != 0) {
        message(formats.errorText() + " Autoincrementing GLStmt", {}, Icon::None);
        return false;
    }
    GLS.Description = "Multi-Company Financial Statement";
    GLS.MultiCompany = 1;
    if (formats.tryInsert() != 0) {
        message(formats.errorText() + " Inserting GLStmt", {}, Icon::None);
        (void)formats.cancelAutoInc();
        return false;
    }
    return true;
}

}  // namespace

void DESIGNMULTICOMPANYFINANCIALS() {
    if (MULTIPLESTATEMENTS.load() == 1) {
        BrowseMCGLStmt();
        return;
    }
    if (const std::optional<GLSTMTRecord> stored = firstStoredMultiCompanyFormat()) {
        GLS = *stored;
        globalRequest() = ChangeRecord;
        UpdateMCGLStmt();
        return;
    }
    if (!storeFirstMultiCompanyFormat()) return;
    globalRequest() = ChangeRecord;  // the stored format: what is designed stays on it
    UpdateMCGLStmt("Adding a Statement");
}

QRV_REGISTER_PROCEDURE("DESIGNMULTICOMPANYFINANCIALS", &DESIGNMULTICOMPANYFINANCIALS);

}  // namespace qrv
