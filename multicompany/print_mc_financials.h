#pragma once
// The consolidated statements of the multi-company print format whose identifier REPORTFILTER
// holds (PRINTMCFINANCIALS), and the print of such a format as its set asks.

namespace qrv {

void PrintMCFinancials();
void printMultiCompanySet();

}  // namespace qrv
