#pragma once
// The projection windows: the list of projections (exported as BROWSEGLPROJECTIONS) and the
// projection form it opens with the request in GLOBALREQUEST and the projection in the GLL buffer;
// and the installation's set-up of the liquidity ratios the form calls (SETUPOVERVIEW).

namespace qrv {

void BrowseGLProjections();
void UpdateProjections();
void SetupOverview();

}  // namespace qrv
