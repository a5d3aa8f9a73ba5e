/*
 * Picks the sentence by record count, with special wording for one and two; a negative count reads
 * as no records.
 */
#include "frame/nothing_to_print.h"

namespace qrv {

std::string nothingToPrintReason(long long records) {
    if (records <= 0) return "The primary file has no records!";
    if (records == 1) return "Your Limits have excluded the one record!";
    if (records == 2) return "Your Limits have excluded both records!";
    return "Your Limits have excluded all " + std::to_string(records) + " records!";
}

}  // namespace qrv
