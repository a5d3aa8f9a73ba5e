#pragma once
// The text a report control shows for a value through its picture.

#include <string>
#include <string_view>

#include "runtime/record.h"

namespace qrv {

std::string formatForReport(const Value& value, std::string_view picture);

}  // namespace qrv
