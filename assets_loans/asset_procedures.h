#pragma once
// The window procedures of fixed assets and their depreciation. Each reads its request from
// GLOBALREQUEST and answers in GLOBALRESPONSE; each is registered under its exported name.
//
//   BrowseFixedAssets (BROWSEFIXEDASSETS): the assets with their depreciation methods; deletes an
//     asset with everything filed under it, and opens the depreciation batch.
//   UpdateEQHeader (UPDATEEQHEADER): the form of the asset in the EQH buffer, standing in for the
//     equipment module's; a new asset gets its monthly depreciation lines.
//   CreateDepreciationBatch (CREATEDEPRECIATIONBATCH): a month's depreciation as a journal entry.
//   UpdateGLDepr (UPDATEGLDEPR): one depreciation line (GLDP buffer) of the asset in the EQH buffer.
//   UpdateGLAssetReportLimits (UPDATEGLASSETREPORTLIMITS): one format of the fixed asset report
//     (EQLIMITS "Fixed Assets"); their list is the limit-set list of reports/limits
//     (BROWSEGLASSETREPORTLIMITS).
//   PrintGLAssetReport (PRINTGLASSETREPORT): "Fixed Asset Detail" by the format whose identifier is
//     in REPORTFILTER.

namespace qrv {

void BrowseFixedAssets();
void UpdateEQHeader();
void CreateDepreciationBatch();
void UpdateGLDepr();
void UpdateGLAssetReportLimits();
void PrintGLAssetReport();

}  // namespace qrv
