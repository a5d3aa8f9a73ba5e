#pragma once
// SwapPaperWindowGL: "Switch to Check Stock!" before checks print and "Switch to Plain Paper!"
// afterwards, by the mode the caller leaves in the entry values' SwapPaperMode ('C' or 'P').

namespace qrv {

void SwapPaperWindowGL();

}  // namespace qrv
