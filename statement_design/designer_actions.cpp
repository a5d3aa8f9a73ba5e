#include "statement_design/designer_actions.h"

#include <string>

#include "frame/framing_error.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/transaction.h"
#include "runtime/window.h"
#include "runtime/window_request.h"
#include "statement_design/design_state.h"
#include "statement_design/statement_formats.h"
#include "suite/globals.h"

namespace qrv {

namespace {
constexpr const char* kNoNameText =
    "You have not assigned a name to this financial statement.  It cannot be saved without a descriptive name.";
}  // namespace

void reportSwapError(const PositionWriteFailure& failure, std::string_view section) {
    message("Record swap error: |" + failure.text + "|GLGroup, GLG:KeySortID|Key Field GLG:SortID = " +
                std::to_string(failure.position) + "|Section = " + std::string(section) + "|",
            "Error!", Icon::Exclamation);
}

void placeAfter(uint16_t added, const std::optional<GLGROUPRecord>& after) {
    if (!after) return;
    if (auto failure = writePositions(movedTo(itemPositions(), added, static_cast<uint16_t>(after->SortID + 1))))
        reportSwapError(*failure, "Shift Stage");
}

bool deleteClosingGap(const GLGROUPRecord& item, const std::function<int(int request)>& runForm) {
    Transaction unit({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor()},
                     Transaction::kReorderTimeout);
    if (refusedUnframed(unit, "Delete")) return false;
    GLG = item;
    if (runForm(DeleteRecord) != RequestCompleted) return false;
    if (auto failure = writePositions(closedUpFrom(itemPositions(), item.SortID))) {
        unit.rollback();
        reportSwapError(*failure, "Put Upd Seq");
        return false;
    }
    if (unit.commit() != 0) {
        message(unit.error().text, {}, Icon::Exclamation);
        return false;
    }
    return true;
}

void adoptItemsForFirstFormat() {
    if (MULTIPLESTATEMENTS.load() != 1 || FirstFormatAdded.load() != 1 || GLS.StatementID == kSingleFormat ||
        formatHasItems(GLS.StatementID))
        return;
    if (std::string failure = adoptSingleFormatItems(GLS.StatementID); !failure.empty())
        message(failure, {}, Icon::Exclamation);
}

bool refusedNameless(Window& w, bool hasItems) {
    if (MULTIPLESTATEMENTS.load() != 1 || !clip(GLS.Description.str()).empty() || !hasItems) return false;
    message(kNoNameText, "No Name Provided", Icon::Exclamation, Button::Ok, 0, true);
    w.select("?GLS:Description");
    return true;
}

}  // namespace qrv
