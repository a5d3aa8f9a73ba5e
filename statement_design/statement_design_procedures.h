#pragma once
// The statement design's procedures, called directly by the others of the subsystem (the main
// program reaches them through the procedure registry by their exported names).

namespace qrv {

void BrowseGLGroup();  // BROWSEGLGROUP: the one entry to statement design
void BrowseGLStmt();  // BROWSEGLSTMT: the list of statement formats
void UpdateGLStmt();  // the format form (opened by the format list only)
void BrowseGLGroupNormal();  // BROWSEGLGROUPNORMAL: the line-item designer without departments
void UpdateGLGroupNormal();  // UPDATEGLGROUPNORMAL
void DuplicateFormat();  // DUPLICATEFORMAT
void ViewFinancialPlacement();  // VIEWFINANCIALPLACEMENT
void BrowseGLDep();  // BROWSEGLDEP: the department picker
void BrowseGLGroupDep();  // BROWSEGLGROUPDEP: the line-item designer by department
void UpdateGLGroupDep();  // UPDATEGLGROUPDEP
void UpdateGLDep();  // UPDATEGLDEP: a department, and department duplication
void BrowseGLCFlow();  // BROWSEGLCFLOW: the cash-flow categories
void UpdateGLCFlow();  // UPDATEGLCFLOW

// The line-item designer of the company: by department when its account numbers carry one.
void openLineItemDesigner();

}  // namespace qrv
