#pragma once
// The control and special accounts named in the company set-up: marking one of them inactive is
// confirmed on the account form.

#include <string_view>

namespace qrv {

// Whether the account is one of the set-up record's control or special accounts (the first
// SYSTEMS record). A blank number is never one.
bool isSetupControlAccount(std::string_view accountNumber);

}  // namespace qrv
