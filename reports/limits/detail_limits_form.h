#pragma once
// The form of a detail-by-account saved set.

namespace qrv {

void UpdateGLDetailLimits();

}  // namespace qrv
