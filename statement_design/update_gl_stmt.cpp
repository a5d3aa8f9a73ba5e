// The format form: a window without caption or visible controls. It opens the line-item designer of
// the format, where the format is named, and stores the format when the designer closes with a name;
// without one it leaves the formats as they were. A new format that is not stored leaves nothing behind,
// and a deleted format takes its line items with it.
#include <optional>

#include "data/glstmt.h"
#include "data/systems.h"
#include "runtime/records/file_manager.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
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

// The form's window has no caption and shows nothing: its OK and Cancel are hidden. Once it has
// opened it opens the format's line-item designer, and when the designer closes it presses OK itself
// when the format has a name, else Cancel.
class FormatForm : public WindowManager {
public:
    FormatForm(Window& w, int request) : WindowManager(w), request_(request) {}

    int Init() override {
        ProcedureName = "UpdateGLStmt";
        if (int level = WindowManager::Init()) return level;
        if (!prime()) return Level::DealtWith;
        Open();
        return Level::GoOn;
    }

    int TakeWindowEvent() override {
        const int level = WindowManager::TakeWindowEvent();
        if (window().eventCode() == Ev::OpenWindow) designAndStore();
        return level;
    }

private:
    // The format to design in the GLSTMT buffer: a new one numbered and given the set-up's defaults, or
    // the list's.
    bool prime() {
        FileManager& formats = access(GLS);
        if (request_ == InsertRecord) {
            formats.clearBuffer();
            if (formats.reserveAutoInc() != 0) return false;
            if (const std::optional<SYSTEMSRecord> setup = readSetupRecord()) GLS.DefaultItems = setup->DefaultItems;
            highestAtStart_ = highestLineItem();
            return true;
        }
        return formats.tryFetch("KEYSTATEMENTID") == 0;
    }

    void designAndStore() {
        FileManager& formats = access(GLS);
        const std::string nameAtStart = GLS.Description.str();
        designFormat();
        if (clip(GLS.Description.str()).empty()) {
            if (request_ == InsertRecord) withdrawNewFormat(formats, highestAtStart_);
            return SetResponse(RequestCancelled);
        }
        // The designer names the format; a format kept under its name needs no write.
        const bool renamed =
            request_ == InsertRecord || (request_ == ChangeRecord && GLS.Description.str() != nameAtStart);
        if (renamed && (request_ == InsertRecord ? formats.tryInsert() : formats.tryUpdate()) != 0) {
            message(formats.errorText() + " Saving GLStmt");
            if (request_ == InsertRecord) withdrawNewFormat(formats, highestAtStart_);  // no items without their format
            return SetResponse(RequestCancelled);
        }
        SetResponse(RequestCompleted);
    }

    int request_;
    uint16_t highestAtStart_ = 0;
};

}  // namespace

void UpdateGLStmt() {
    const int request = globalRequest();
    if (request == DeleteRecord) {
        globalResponse() = deleteFormat(access(GLS));
        return;
    }
    Window w(request == ViewRecord ? "View Record" : "", {0, 0, 120, 40});
    w.button("?OK", "OK", {}).hide();
    w.button("?Cancel", "Cancel", {}).hide();
    FormatForm manager(w, request);
    globalResponse() = manager.Run();
}

}  // namespace qrv
