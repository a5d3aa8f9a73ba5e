#pragma once
// "Year End Closing" (YEARENDCLOSE): the user chooses the closing period, the target batch, the
// date, the statement format and whether the job cost control accounts keep their cost to date;
// Proceed writes the closing entry into the batch (batches/year_end_closing.h).

namespace qrv {

void YearEndClose();

}  // namespace qrv
