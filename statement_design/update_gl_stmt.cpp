// The format form: it shows no window of its own. It opens the line-item designer of the format,
// where the format is named, and stores the format when the designer closes with a name; without
// one it leaves the formats as they were. A new format that is not stored leaves nothing behind,
// and a deleted format takes its line items with it.
#include <optional>

#include "data/glstmt.h"
#include "data/systems.h"
#include "frame/framing_error.h"
#include "runtime/file_manager.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/transaction.h"
#include "runtime/window_request.h"
#include "statement_design/design_state.h"
#include "statement_design/statement_design_procedures.h"
#include "statement_design/statement_formats.h"
#include "suite/globals.h"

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
    Transaction unit(formatFiles());
    if (refusedUnframed(unit, "Delete")) return RequestCancelled;
    std::string failure = deleteFormatItems(GLS.StatementID);
    if (failure.empty() && formats.tryDeleteRecord() != 0) failure = formats.errorText();
    if (failure.empty() && unit.commit() != 0) failure = unit.error().text;
    if (failure.empty()) return RequestCompleted;
    message(failure, {}, Icon::Exclamation);
    return RequestCancelled;
}

void designFormat() {
    CurrentFormat = GLS.StatementID;
    globalRequest() = NoRequest;
    openLineItemDesigner();
}

// A new format that is not stored gives back its number and what it was given.
void withdrawNewFormat(FileManager& formats, uint16_t highestAtStart) {
    Transaction unit(formatFiles());
    if (refusedUnframed(unit, "Delete")) return;
    std::string failure = dropNewFormatItems(GLS.StatementID, highestAtStart);
    if (failure.empty() && formats.cancelAutoInc() != 0) failure = formats.errorText();
    if (failure.empty() && unit.commit() != 0) failure = unit.error().text;
    if (!failure.empty()) message(failure, {}, Icon::Exclamation);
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
        if (request == InsertRecord) withdrawNewFormat(formats, highestAtStart);   // no items without their format
        globalResponse() = RequestCancelled;
        return;
    }
    globalResponse() = RequestCompleted;
}

}  // namespace qrv
