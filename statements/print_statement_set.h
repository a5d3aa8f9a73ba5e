#pragma once
// Prints the statement print format whose identifier REPORTFILTER holds, as its set asks: the
// design listing (PRINTGLFINSETUP) when "Print Design Financial Setup" is on, else the trend
// statement (PRINTTRENDSTATEMENT) when "Print Trend Income Statement" is on, else the statements
// (PRINTGLFINDEPTBUDGET), after the over/under billing figures (GETOVERUNDERFIGURES, read in the
// statements' state) when the set adjusts for them. Exactly one report runs. The GLL buffer holds
// the set as stored afterwards.

namespace qrv {

void printStatementSet();

}  // namespace qrv
