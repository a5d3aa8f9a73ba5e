#pragma once
// UPDATEIMAGES: the form of one attached file in the IMG buffer (its caption and kind), by
// GLOBALREQUEST; GLOBALRESPONSE answers.

namespace qrv {

void UpdateImages();

}  // namespace qrv
