#pragma once
// The job-cost, equipment, payables, receivables and payroll modules' pick lists as the ledger's forms call them: the caller puts
// the value typed into the list's key field (JCH:JobID, JCD:CostCode, EQH:EQUIPMENTID,
// EQD:CategoryID, APV:VENDORID, ARC:CUSTOMERID, PRE:EMPLOYEEID) and GLOBALREQUEST := 4; the list opens at that value, and "Select" (or a double
// click) ends it completed with the chosen record in the buffer; "Close" ends it cancelled.
//
// Controls: the list ?Browse:1, ?Select and ?Close.

namespace qrv {

void BROWSEJCHEADER();
void BROWSEJCCODE();
void BROWSEEQHEADER();
void BROWSEEQCODE();
void BROWSEAPVENDOR();
void BROWSEARCUST();
void BROWSEPREMP();

}  // namespace qrv
