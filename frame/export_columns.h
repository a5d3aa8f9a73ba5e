#pragma once
// The columns of the reports' text export: each value clipped and left-aligned, amounts with two
// decimals, thousands grouped and a leading minus (zero as 0.00), whole numbers grouped, dates as
// month/day/two-digit year (empty when none); a row's columns joined by tabs.

#include <initializer_list>
#include <string>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

std::string exportAmount(const Decimal& v);
std::string exportWhole(long long v);
std::string exportDate(Date d);
std::string tabbed(std::initializer_list<std::string> columns);

}  // namespace qrv
