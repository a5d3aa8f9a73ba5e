#pragma once
// READABILITYBARS: the colour of a report's readability bars, chosen in the "Readability Bar
// Color" dialog. The caller puts the current colour (red + green*256 + blue*65536) into
// DECIMALVARIABLE; OK leaves the colour chosen there, "No Color" leaves 0 (no bars), Cancel leaves
// the value as it was.
//
// Controls: the spin boxes ?Red, ?Green and ?Blue (0 to 255), the sample ?Sample filled with the
// colour, and the buttons ?OK, ?NoColor and ?Cancel.

namespace qrv {

void READABILITYBARS();

}  // namespace qrv
