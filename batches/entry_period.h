#pragma once
// The fiscal period of an entry: how the forms describe it, and whether it takes new entries.

#include <optional>
#include <string>

#include "data/glfiscal.h"
#include "ledger/kinds.h"

namespace qrv {

std::optional<GLFISCALRecord> readPeriod(int number);
// The period's description, with " (LOCKED)" or " (CLOSED)" after it.
std::string periodDescription(const GLFISCALRecord& period);

enum class PeriodRefusal { None, Missing, Locked, Closed };
// Whether the period takes new entries; a refusal is shown ("Invalid Fiscal Period", "Locked Fiscal
// Period", "Closed Fiscal Period").
PeriodRefusal refuseEntriesTo(int period);

}  // namespace qrv
