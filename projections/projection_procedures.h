#pragma once
// The projection windows: the list of projections (exported as BROWSEGLPROJECTIONS) and the
// projection form it opens with the request in GLOBALREQUEST and the projection in the GLL buffer.

namespace qrv {

void BrowseGLProjections();
void UpdateProjections();

}  // namespace qrv
