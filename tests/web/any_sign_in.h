#pragma once
// A sign-in for the server tests that takes anyone as ADM of DEMO.
#include <optional>
#include <string_view>

#include "host/installation/session.h"

namespace qrv::test {

inline std::optional<SessionInfo> signInAsAdm(std::string_view, std::string_view, std::string_view) {
    SessionInfo s;
    s.userId = "ADM";
    s.companyId = "DEMO";
    return s;
}

}  // namespace qrv::test
