/*
 * Converts between a journal line's letter and its side, and turns a side round.
 */
#include "batches/line_side.h"

#include "runtime/text.h"

namespace qrv {

LineSide lineSideOf(std::string_view letter) {
    if (sameText(letter, "D")) return LineSide::Debit;
    if (sameText(letter, "C")) return LineSide::Credit;
    return LineSide::Neither;
}

const char* letterOf(LineSide side) {
    switch (side) {
    case LineSide::Debit: return "D";
    case LineSide::Credit: return "C";
    case LineSide::Neither: break;
    }
    return "";
}

// Reversing twice restores Debit and Credit, but takes Neither to Debit.
LineSide reversed(LineSide side) { return side == LineSide::Credit ? LineSide::Debit : LineSide::Credit; }

}  // namespace qrv
