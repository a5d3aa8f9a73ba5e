#pragma once
// The control and special accounts of the company set-up record: the accounts that the account
// form treats as set-up accounts (twelve characters each, nine of them fourteen).

#include <vector>

#include "data/systems.h"

namespace qrv {

// The SYSTEMS fields that hold a control or special account, in record order.
const std::vector<const FieldDesc*>& setupAccountFields();

}  // namespace qrv
