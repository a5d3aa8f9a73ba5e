#pragma once
// The window procedures of loans. Each reads its request from GLOBALREQUEST and answers in
// GLOBALRESPONSE; each is registered under its exported name.
//
//   BrowseGLLoan (BROWSEGLLOAN): the loan list, with the billing and the calculator.
//   UpdateGLLoan (UPDATEGLLOAN), UpdateGLLoanAR (UPDATEGLLOANAR), UpdateGLLoanPR (UPDATEGLLOANPR):
//     the form of the loan in the GLLO buffer, from a lender, to a customer, to an employee.
//   UpdateGLAmort (UPDATEGLAMORT): one payment of a schedule (the GLA buffer), changed by hand.
//   ChangePrincipal (CHANGEPRINCIPAL): one payment in the LoanPaymentQ buffer (loan_arguments.h).
//   AddPrincipal (ADDPRINCIPAL): additional principal on all or the remaining payments of the loan
//     in the GLLO buffer.
//   LoanCalculator (LOANCALCULATOR): a payment from an amount, or an amount from a payment.
//   PrintAmortizationSchedule (PRINTAMORTIZATIONSCHEDULE): the schedule of the loan in the GLLO
//     buffer, naming the party LoanPartyType says from the APV, ARC or PRE buffer.
//   CreateLoanBatch (CREATELOANBATCH), CreateARBatch (CREATEARBATCH): a month's payments billed
//     into payables or receivables invoices.
//   GetBillingDay (GETBILLINGDAY): all listed payments, or those due on one day (billing_day.h).
//   SelectAPBatch (SELECTAPBATCH), SelectARBatch (SELECTARBATCH): the invoice batch pickers; with
//     the select request response 1 leaves the batch in the APB or ARB buffer.

namespace qrv {

void BrowseGLLoan();
void UpdateGLLoan();
void UpdateGLLoanAR();
void UpdateGLLoanPR();
void UpdateGLAmort();
void ChangePrincipal();
void AddPrincipal();
void LoanCalculator();
void PrintAmortizationSchedule();
void CreateLoanBatch();
void CreateARBatch();
void GetBillingDay();
void SelectAPBatch();
void SelectARBatch();

}  // namespace qrv
