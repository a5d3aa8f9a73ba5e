#pragma once
// The fiscal calendar's window procedures. Each reads its request from GLOBALREQUEST and answers in
// GLOBALRESPONSE; other procedures call them by their exported names through the registry.
//
//   BrowseGLFiscal (BROWSEGLFISCAL): the list of periods; with the select request (4) the period
//     picker: response 1 with the chosen period in the thread's GLF buffer, 2 when closed.
//   UpdateGLFiscal (UPDATEGLFISCAL): the form of the period in the GLF buffer (insert, change,
//     delete, view); a new period gives every account its balance row.
//   InsertMultiplePeriods (INSERTMULTIPLEPERIODS): adds a run of monthly and year-end periods.

namespace qrv {

void BrowseGLFiscal();
void UpdateGLFiscal();
void InsertMultiplePeriods();

}  // namespace qrv
