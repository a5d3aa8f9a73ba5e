#pragma once
// "Select Posting for Reversal": the journals posted in one fiscal period under one journal code
// (only adjusting ones when asked), with the lines of the highlighted journal. Answers the chosen
// journal number — in void mode ("Select Instant Check for Voiding", only journals posted by an
// instant check) the chosen journal's posted entry — also in DECIMALVARIABLE; 0 when nothing was
// chosen.

#include <cstdint>

namespace qrv {

uint32_t BrowseReversingEntries(bool voidMode);

}  // namespace qrv
