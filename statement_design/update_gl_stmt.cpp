// The format form: it shows no window of its own. It opens the line-item designer of the format,
// where the format is named, and stores the format when the designer closes with a name; without
// one it leaves the formats as they were. A new format that is not stored leaves nothing behind,
// and a deleted format takes its line items with it.
#include <optional>

#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_request.h"
#include "statement_design/design_state.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/statement_formats.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

std::vector<const RecordDesc*> formatFiles() {
    return {&GLSTMTRecord::descriptor(), &GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(),
            &GLDEPMEMRecord::descriptor()};
}

int deleteFormat(FileManager& formats) {
    if (formats.tryFetch("KEYSTATEMENTID") != 0) return RequestCancelled;
    if (message("You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
                "Confirm Delete", Icon::Question, Button::Ok | Button::Cancel, Button::Cancel) != Button::Ok)
        return RequestCancelled;
    const Result deleted = UnitOfWork(formatFiles(), "Delete").run([&] {
        if (Result items = deleteFormatItems(GLS.StatementID); items.failed()) return items;
        return formats.deleted("Deleting GLStmt");
    });
    return deleted.ok() ? RequestCompleted : RequestCancelled;
}

void designFormat() {
    CurrentFormat = GLS.StatementID;
    globalRequest() = NoRequest;
    openLineItemDesigner();
}

// A new format that is not stored gives back its number and what it was given.
void withdrawNewFormat(FileManager& formats, uint16_t highestAtStart) {
    (void)UnitOfWork(formatFiles(), "Delete").run([&] {
        if (Result items = dropNewFormatItems(GLS.StatementID, highestAtStart); items.failed()) return items;
        if (formats.cancelAutoInc() != 0) return formats.failure("Autoincrementing GLStmt");
        return Result();
    });
}

}  // namespace

void UpdateGLStmt() {
    const int request = globalRequest();
    FileManager& formats = access(GLS);
    if (request == DeleteRecord) {
        globalResponse() = deleteFormat(formats);
        return;
    }
    uint16_t highestAtStart = 0;
    if (request == InsertRecord) {
        formats.clearBuffer();
        if (formats.reserveAutoInc() != 0) {
            globalResponse() = RequestCancelled;
            return;
        }
        if (const std::optional<SYSTEMSRecord> setup = readSetupRecord()) GLS.DefaultItems = setup->DefaultItems;
        highestAtStart = highestLineItem();
    } else if (formats.tryFetch("KEYSTATEMENTID") != 0) {
        globalResponse() = RequestCancelled;
        return;
    }
    const std::string nameAtStart = GLS.Description.str();
    designFormat();
    if (clip(GLS.Description.str()).empty()) {
        if (request == InsertRecord) withdrawNewFormat(formats, highestAtStart);
        globalResponse() = RequestCancelled;
        return;
    }
    // The designer names the format; a format kept under its name needs no write.
    const bool renamed = request == InsertRecord || GLS.Description.str() != nameAtStart;
    if (renamed && (request == InsertRecord ? formats.tryInsert() : formats.tryUpdate()) != 0) {
        message(formats.errorText() + " Saving GLStmt", {}, Icon::Exclamation);
        if (request == InsertRecord) withdrawNewFormat(formats, highestAtStart);  // no items without their format
        globalResponse() = RequestCancelled;
        return;
    }
    globalResponse() = RequestCompleted;
}

}  // namespace qrv
