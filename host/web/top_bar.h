#pragma once
// What the browser's top bar shows, read from the globals at the moment of asking: the signed-in
// user, the company and the current fiscal period, so a procedure that sets a new current period
// is seen there with its next change.

#include <nlohmann/json.hpp>

namespace qrv {

// {"user", "company", "companyName", "period"}: blank texts before anyone signs in.
nlohmann::json topBarSnapshot();

}  // namespace qrv
