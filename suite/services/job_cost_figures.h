#pragma once
// The job-cost module's figures of a job, as far as the ledger's over and under billings ask them:
//
//   "D" with a cost code's key (the job followed by the cost code, 24 characters): element 2 the
//       cost code's estimated cost, element 3 its cost to date;
//   "H" with a job (10 characters): element 1 the job's billings to date.
//
// Elements are numbered from 1 (results[0] is element 1). Costs and billings are taken up to period
// `upTo`, all of them when there is none. Answers non-zero when it gave figures: a cost code on
// file; a job with billings posted. It only reads.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qrv {

uint8_t jobCostFigures(std::string_view mode, std::string_view key, std::array<double, 12>& results,
                       std::optional<int> upTo);

}  // namespace qrv
