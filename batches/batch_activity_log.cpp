/*
 * Writes activity rows and prepares the batch and amount texts used in them.
 */
#include "batches/batch_activity_log.h"

#include "runtime/records/file_error.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/user_activity_log.h"

namespace qrv {

void logBatchActivity(std::string_view text, std::string_view area) {
    // A failed write is shown but not returned, so the logged action carries on.
    if (int rc = logUserActivity(area, text); rc != 0) message(std::string(fileErrorText(rc)) + " Inserting UserLog");
}

std::string batchReference(uint16_t batchId, std::string_view description) {
    return "(" + std::to_string(batchId) + ") " + clip(description);
}

// Justifying left first turns the picture's leading blanks into trailing ones for clip.
std::string checkAmountText(const Decimal& amount) { return clip(leftJustify(formatPicture(amount, "@n$-15.2"))); }

}  // namespace qrv
