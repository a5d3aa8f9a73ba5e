#pragma once
// The form of a transaction listing's saved set.

namespace qrv {

void UpdateGLTransLimits();

}  // namespace qrv
