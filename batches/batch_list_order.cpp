/*
 * Moves one batch within the list by passing the existing sort numbers along. moveBatch reads the
 * whole order, works out the old and new index, and then has writePosition store each changed
 * number inside one unit of work. Every write must land on a number no other batch holds at that
 * moment, which fixes the order of the steps.
 */
#include "batches/batch_list_order.h"

#include <string>
#include <vector>

#include "data/glbatch.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

struct Place {
    uint16_t batch;
    uint32_t sortId;
};

std::vector<Place> listOrder() {
    std::vector<Place> order;
    LocalRecord<GLBATCHRecord> b;
    b.file().set("KeySortID");
    while (b.file().tryNext() == 0) order.push_back({b.rec.BATCHID, b.rec.SortID});
    return order;
}

void showSwapError(uint32_t sortId, std::string_view stage) {
    message("Record swap error: |" + lastFileError().text + "|GLBatch, GLB:KeySortID|Key Field GLB:SortID = " +
                std::to_string(sortId) + "|Section = " + std::string(stage),
            "Error!");
}

// Writes the batch's list position; a failed write is shown as the swap error.
Result writePosition(uint16_t batch, uint32_t sortId, std::string_view stage) {
    LocalRecord<GLBATCHRecord> b;
    b.rec.BATCHID = batch;
    if (b.file().tryFetch("KEYBATCHID") == 0) {
        b.rec.SortID = sortId;
        if (b.file().tryUpdate() == 0) return {};
    }
    // A duplicate on a key other than the sort key gets its own stage text, but only in the first
    // step.
    const bool otherKey = lastFileError().code == FileErrorCode::DuplicateKey && lastFileError().key != "KeySortID";
    showSwapError(sortId, otherKey && stage == "Put Swap Out" ? "Put Swap Out (NKD)" : stage);
    return Result::told(lastFileError().text, std::string(stage));
}

}  // namespace

bool moveBatch(uint16_t batchId, BatchMove move) {
    const std::vector<Place> order = listOrder();
    size_t from = 0;
    while (from < order.size() && order[from].batch != batchId) ++from;
    // Covers an unknown batch and an empty list, so size() - 1 and back() below are valid.
    if (from == order.size()) return false;
    size_t to = from;
    switch (move) {
        case BatchMove::Up: to = from == 0 ? 0 : from - 1; break;
        case BatchMove::Top: to = 0; break;
        case BatchMove::Down: to = from + 1 < order.size() ? from + 1 : from; break;
        case BatchMove::Bottom: to = order.size() - 1; break;
    }
    if (to == from) return false;

    // The moving batch is parked above every position, each batch between it and its new place
    // takes the position freed before it, and the moving batch takes the one freed last.
    const auto moved = UnitOfWork({&GLBATCHRecord::descriptor()}, "Reorder", Transaction::kReorderTimeout).run([&] {
        // The list is in sort order, so the last number is the highest and one more is free.
        const uint32_t parking = order.back().sortId + 1;
        if (Result r = writePosition(batchId, parking, "Put Swap Out"); r.failed()) return r;
        uint32_t freed = order[from].sortId;
        const int step = to < from ? -1 : 1;
        // With A, B, C, D at 1, 2, 3, 4 and D going to the top, D parks at 5, C takes 4, B takes
        // 3, A takes 2, and D ends at 1. The loop has no condition of its own; it ends because
        // `to` differs from `from` and lies in the direction of the step.
        for (size_t i = from + step;; i += step) {
            if (Result r = writePosition(order[i].batch, freed, "Shift Stage"); r.failed()) return r;
            freed = order[i].sortId;
            if (i == to) break;
        }
        return writePosition(batchId, freed, "Final Move");
    });
    return moved.ok();
}

}  // namespace qrv
