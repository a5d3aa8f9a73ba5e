#pragma once
// The side of a journal line, read from its letter at the edge: 'D' debit, 'C' credit. A line with
// any other letter stands on neither side and counts in no total.

#include <string_view>

namespace qrv {

enum class LineSide { Debit, Credit, Neither };

LineSide lineSideOf(std::string_view letter);
const char* letterOf(LineSide side);   // "D", "C", "" for neither
// The side a reversal takes: a credit becomes a debit, anything else a credit.
LineSide reversed(LineSide side);

}  // namespace qrv
