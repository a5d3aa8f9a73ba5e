#pragma once
// How the reconciliation tells a write that failed: the runtime's error text followed by the tag of
// the step ("Record Changed By Another Station Saving GLTrans, SaveMarked01", "...|during
// PUT(GLRecDet), UnMarkAll01"), in a box with no caption and no icon, and an OK button. A failure
// that carries a caption of its own (a refusal the reconciliation words itself) is told under it
// with the exclamation icon.
//
//     if (tellFileError(UnitOfWork(files, "Save").attempt(write)).failed()) return false;

#include <string_view>

#include "runtime/values/result.h"

namespace qrv {

// Shows the failure once (nothing when done or told already); the failure.
Result tellFileError(Result failure);

// A write's failure with the step's tag joined to the runtime's error text as it stands ("|during
// ..." begins a new line; " saving ..." follows on the same line).
Result taggedFileError(const Result& written, std::string_view tag);

}  // namespace qrv
