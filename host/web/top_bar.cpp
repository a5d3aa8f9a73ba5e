/*
 * Reads the four session globals afresh on each call and puts their clipped texts into the JSON
 * object for the top bar.
 */
#include "host/web/top_bar.h"

#include "suite/services/session_globals.h"
#include "runtime/values/text.h"

namespace qrv {

nlohmann::json topBarSnapshot() {
    return nlohmann::json{{"user", clip(USERID.get().str())},
                          {"company", clip(COMPANYID.get().str())},
                          {"companyName", clip(COMPANYNAME.get().str())},
                          {"period", clip(CURRENTFPLABEL.get().str())}};
}

}  // namespace qrv
