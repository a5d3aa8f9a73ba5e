/*
 * Carries out the designers' steps around a line item: placing a new one, deleting one, handing
 * existing items to the first format and refusing a format without a name. Changes of position go
 * through writePositions, which reports where it stopped, and reportSwapError turns that into a
 * message.
 */
#include "statement_design/designer_actions.h"

#include <algorithm>
#include <string>

#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_request.h"
#include "statement_design/design_state.h"
#include "statement_design/line_item_members.h"
#include "statement_design/statement_formats.h"
#include "suite/services/session_globals.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {
constexpr const char* kNoNameText =
    "You have not assigned a name to this financial statement.  It cannot be saved without a descriptive name.";
}  // namespace

void reportSwapError(const Result& failure, uint16_t position, std::string_view section, std::string_view file,
                     std::string_view prefix) {
    // A failure that has already been shown is not shown a second time.
    if (failure.ok() || failure.wasTold()) return;
    const std::string p(prefix);
    message("Record swap error: |" + failure.message() + "|" + std::string(file) + ", " + p + ":KeySortID|Key Field " +
                p + ":SortID = " + std::to_string(position) + "|Section = " + std::string(section) + "|",
            "Error!");
}

std::string_view swapSection(PositionWrite write) {
    switch (write) {
        case PositionWrite::Park: return "Put Swap Out";
        case PositionWrite::Shift: return "Shift Stage";
        case PositionWrite::FromPark: return "Final Move";
        case PositionWrite::FetchParked: return "Prepare for Final Move";
    }
    return {};
}

// Relies on the SortID in `after` being current, since the neighbour is found by comparing
// positions. With A at 1, B at 2 and the new item at 3, placing it after A picks B as the place to
// take.
void placeAfter(uint16_t added, const std::optional<GLGROUPRecord>& after) {
    if (!after) return;
    const std::vector<ItemPosition> items = itemPositions();
    const auto next =
        std::find_if(items.begin(), items.end(), [&](const ItemPosition& i) { return i.position > after->SortID; });
    // Nothing to move: no item follows, or the new one already does.
    if (next == items.end() || next->groupId == added) return;
    uint16_t position = 0;
    PositionWrite write = PositionWrite::Shift;
    const Result moved =
        writePositions(rotated(items, added, next->groupId), &position, LineItemFile::Company, &write, added);
    reportSwapError(moved, position, swapSection(write));
}

bool deleteItem(const GLGROUPRecord& item, const std::function<int(int request)>& runForm, bool closeGap) {
    // The members go first, row by row: a row that cannot be deleted is told and the rest still go;
    // an item the form then cannot delete stays without them.
    for (const GLGRPMEMRecord& m : membersOf(item.GROUPID))
        deleteMember(m.RECORDID, "Deleting GLGrpMem Record").report();
    for (const GLDEPMEMRecord& d : consolidationRowsOf(item.GROUPID))
        deleteConsolidationRow(d.RECORDID, "Deleting GLDepMem Record").report();
    return UnitOfWork({&GLGROUPRecord::descriptor(), &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor()},
                      "Delete", Transaction::kReorderTimeout)
        .run([&] {
            // The form works on the shared GLG record, so it must hold the item before runForm is
            // called.
            GLG = item;
            // A form that was not completed ends the unit of work without success and without
            // another message, and deleteItem returns false.
            if (runForm(DeleteRecord) != RequestCompleted) return Result::told();
            if (!closeGap) return Result{};
            uint16_t position = 0;
            Result closed = writePositions(closedUpFrom(itemPositions(), item.SortID), &position);
            reportSwapError(closed, position, "Put Upd Seq");
            // reportSwapError has shown any failure by now; marking it told keeps run from showing
            // it again.
            return closed.markTold();
        })
        .ok();
}

// Acts only for the first format added to an empty list. The check for existing items keeps
// adopted ones from being mixed into a format that already has its own.
void adoptItemsForFirstFormat() {
    if (MULTIPLESTATEMENTS.load() != 1 || FirstFormatAdded.load() != 1 || GLS.StatementID == kSingleFormat ||
        formatHasItems(GLS.StatementID))
        return;
    adoptSingleFormatItems(GLS.StatementID).report();
}

// Returns true when the window must stay open. A nameless format without items is let through.
bool refusedNameless(Window& w, bool hasItems) {
    if (MULTIPLESTATEMENTS.load() != 1 || !clip(GLS.Description.str()).empty() || !hasItems) return false;
    message(kNoNameText, "No Name Provided", Icon::Exclamation, Button::Ok, 0, true);
    w.select("?GLS:Description");
    return true;
}

}  // namespace qrv
