#pragma once
// "Transaction Date Change": every journal entry of the batches tagged on the batch desk (TAGQUE)
// and each of its lines moves to a new fiscal period, date and journal number, all in one unit of
// work — a failed save changes nothing.

namespace qrv {

void DateChangeLimits();

}  // namespace qrv
