#pragma once
// The statement reports' procedures, registered under their exported names; each prints from the
// print format in the GLL buffer (statements/print_statement_set.h says which one a set asks for):
//   PrintGLFinSetup (PRINTGLFINSETUP): the design listing of the format's statements.
//   PrintTrendStatement (PRINTTRENDSTATEMENT): the trend income statement.
//   GetOverUnderFigures (GETOVERUNDERFIGURES): the over/under billing figures the statements adjust by.
//   PrintGLFinDeptBudget (PRINTGLFINDEPTBUDGET): the financial statements.
// printFinancialStatements(true) prints the statements after the over/under billing figures, asked
// inside the statements' reading: the figures and the statements come from one state.

namespace qrv {

void PrintGLFinSetup();
void PrintTrendStatement();
void GetOverUnderFigures();
void PrintGLFinDeptBudget();
void printFinancialStatements(bool overUnderFiguresFirst);

}  // namespace qrv
