#pragma once
// Prints the statement print format in the GLL buffer (one stored without an identifier: the set
// REPORTFILTER still names from the last print, or the next on file), as its set asks: the
// design listing (PRINTGLFINSETUP) when "Print Design Financial Setup" is on, else the trend
// statement (PRINTTRENDSTATEMENT) when "Print Trend Income Statement" is on, else the statements
// (PRINTGLFINDEPTBUDGET), after the over/under billing figures (GETOVERUNDERFIGURES, read in the
// statements' state) when the set adjusts for them. Exactly one report runs. The GLL buffer holds
// the set as stored afterwards.

namespace qrv {

void printStatementSet();

}  // namespace qrv
