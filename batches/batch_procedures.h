#pragma once
// The window procedures of journal batches and their entries. Each reads its request from
// GLOBALREQUEST and answers in GLOBALRESPONSE; the exported ones are registered under their names.
//
//   BrowseGLBatch (BROWSEGLBATCH): the batch desk; with the select request (4) a batch picker
//     (response 1 with the batch in the GLB buffer); with the view request (6) a desk to look at.
//   UpdateGLBatch (UPDATEGLBATCH): the form of the batch in the GLB buffer.
//   UpdateGLTransGroup: the journal entry form of the entry in the GLTG buffer, in the batch in GLB.
//   UpdateGLTransB: the form of one journal line (the line in GLTB, its entry in GLTG).
//   UpdateInstantCheck: the instant check form of the entry in GLTG, in the batch in GLB.
//   UpdateCheckDetail: the form of one distribution line of an instant check.
//   LookupEntities (LOOKUPENTITIES): the payee picker (batches/lookup_entities.h).
//   RelieveInventory (RELIEVEINVENTORY): the costing method and serial number of the line in GLT.
//   SelectGLBatchYE: the batch picker of the year-end close, with each batch's number of entries;
//     with the select request (4) response 1 leaves the chosen batch in the GLB buffer.
//   BrowseReversingEntries (BROWSEREVERSINGENTRIES): the picker of a posted journal (DECIMALVARIABLE
//     answers its number), or in void mode of a posted instant check (its posted entry's number).

namespace qrv {

void BrowseGLBatch();
void UpdateGLBatch();
void UpdateGLTransGroup();
void UpdateGLTransB();
void UpdateInstantCheck();
void UpdateCheckDetail();
void LookupEntities();
void RelieveInventory();
void BrowseReversingEntries();
void SelectGLBatchYE();

}  // namespace qrv
