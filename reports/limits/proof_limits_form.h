#pragma once
// The form of a proof listing's saved set.

namespace qrv {

void UpdateGLProofLimits();

}  // namespace qrv
