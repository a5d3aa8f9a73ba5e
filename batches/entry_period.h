#pragma once
// The fiscal period of an entry: how the forms describe it, and whether it takes new entries.

#include <optional>
#include <string>
#include <utility>

#include "data/glfiscal.h"
#include "ledger/kinds.h"

namespace qrv {

std::optional<GLFISCALRecord> readPeriod(int number);
// The period's description, with " (LOCKED)" or " (CLOSED)" after it.
std::string periodDescription(const GLFISCALRecord& period);
// The numbers of the first and the last period.
std::pair<int, int> periodRange();

enum class PeriodRefusal { None, Missing, Locked, Closed };
// Whether the period takes new entries; a refusal is shown ("Invalid Fiscal Period", "Locked Fiscal
// Period", "Closed Fiscal Period").
PeriodRefusal refuseEntriesTo(int period);

}  // namespace qrv

namespace qrv {

// The period list as a picker, opened on `current`: the period chosen, none when the list was closed.
std::optional<int> pickPeriod(int current);

}  // namespace qrv
