#pragma once
// What a saved multi-company print format (a GLLIMITS set of the family "MC Financial Statement")
// asks of the consolidated statement, as the statement engine's options. This family's fields mean:
//
//   TYPEINCOME the multi-company format   FPFROM/FPTO periods (FPTO the balance date)
//   SELECTEDJOBS compare, JOURNALFROM the compared period
//   BUDGETARYANALYSIS budget layout, BUDGETCOMPARE 'M' (the period before FPFROM to
//     FPTO) or 'Y' REFFROM/REFTO
//   TYPEB balance sheet, TYPES income statement, TYPEL brackets, TYPEM red
//   PRINTACCOUNTNUMBERS, SKIPZEROBALANCE, INCLUDECHECKS unassigned accounts
//   INCLUDECLEARED + Filename text file, CategoryFrom date picture
//   TYPEE design listing, SELECTEDJOURNALS trend statement, TRIALBALTYPE 'M' months / 'Y' years

#include <cstdint>

#include "statements/statement_options.h"

namespace qrv {

inline constexpr const char* kMultiCompanyStatementFamily = "MC Financial Statement";

StatementOptions multiCompanyStatementOptions(const GLLIMITSRecord& set);

// Whether the company keeps several statement formats (SYS:MultipleStatements): a print format then
// names its multi-company format, else the first one on file is printed.
bool keepsSeveralFormats();

// The first multi-company format on file (GLSTMT in file order); 0 when there is none.
uint16_t firstMultiCompanyFormat();

}  // namespace qrv
