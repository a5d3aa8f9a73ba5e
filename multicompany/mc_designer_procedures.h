#pragma once
// The multi-company designer's procedures, called directly by one another (the main program reaches
// DESIGNMULTICOMPANYFINANCIALS through the procedure registry).

#include <string_view>

#include "runtime/values/field_types.h"
#include "runtime/values/shared_value.h"

namespace qrv {

void DESIGNMULTICOMPANYFINANCIALS();  // the entry: the format list, or the one format
void BrowseMCGLStmt();  // the list of multi-company formats
void UpdateMCGLStmt();  // the format form: its companies and its line items
// The same under a caption of the caller's ("Adding a Statement" for the format the entry just stored).
void UpdateMCGLStmt(std::string_view caption);
void UpdateMCGLGroup();  // a line item of the format in the GLS buffer

// The side a new line item starts with (GLCG:CREDITDEBIT): the format form sets it from the
// highlighted item just before it opens the line-item form for an insert. One per process.
extern Shared<Str<1>> MCDefaultCreditDebit;

}  // namespace qrv
