#pragma once
// The window procedures of batch import and export. Each reads its request from GLOBALREQUEST and
// answers in GLOBALRESPONSE; the exported ones are registered under their names.
//
//   ImportGLTrans (IMPORTGLTRANS): "Import GL Transactions" into the batch in the GLB buffer, from
//     a text file by an import source, or from the outside package's journal.
//   ExportGLTrans (EXPORTGLTRANS): "General Ledger Batch Export" of the batch in the GLB buffer.
//   UpdateGLTransImport: the form of the import source in the JCL buffer.
//   BrowseAccountConversion (BROWSEACCOUNTCONVERSION): the table that converts the outside
//     package's account names; the outside package's source row in the JCL buffer.
//   UpdateAccountConversion (UPDATEACCOUNTCONVERSION): the form of one conversion row (PRTX).
//   GetCorrectGLAccount (GETCORRECTGLACCOUNT): asks which account an outside account name is.
//   QBInstructions (QBINSTRUCTIONS): how to export the journal from the outside package.

namespace qrv {

void ImportGLTrans();
void ExportGLTrans();
void UpdateGLTransImport();
void BrowseAccountConversion();
void UpdateAccountConversion();
void GetCorrectGLAccount();
void QBInstructions();

}  // namespace qrv
