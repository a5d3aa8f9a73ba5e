#pragma once
// JCCALC, the job-cost module's calculation of a job's figures, as far as the ledger asks it:
//
//   "D" with a cost code's key (the job followed by the cost code, 24 characters): element 2 the
//       cost code's estimated cost, element 3 its cost to date;
//   "H" with a job (10 characters): element 1 the job's billings to date.
//
// Elements are numbered from 1 (results[0] is element 1). The optional limit set (a JCLIMITS row)
// with its period limit on takes costs and billings up to its To period only. Answers non-zero when
// it gave figures: a cost code on file; a job with billings posted.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

uint8_t JCCALC(std::string_view mode, std::string_view key, std::array<double, 12>& results,
               std::optional<std::string> text = std::nullopt, std::optional<uint32_t> limitId = std::nullopt);

// The same calculation with the period limit given rather than read from a limit set: costs and
// billings up to period `upTo`, all of them when there is none. It only reads.
uint8_t jobCostFigures(std::string_view mode, std::string_view key, std::array<double, 12>& results,
                       std::optional<int> upTo);

}  // namespace qrv
