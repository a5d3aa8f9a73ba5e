#pragma once
// The forms of a projection's rows, opened from the projection form with the request in
// GLOBALREQUEST, the projection in the GLL buffer and the row in its buffer: a sales item, an
// expense line, a month's cash and collection percentages (exported as UPDATEGLPMONTH) and a
// discretionary item (exported as UPDATEGLPDISC). Their line items are those of the projection's
// statement format.

namespace qrv {

void UpdateGLPSales();
void UpdateGLPExp();
void UpdateGLPMonth();
void UpdateGLPDisc();

}  // namespace qrv
