#pragma once
// The subsidiary fields of a journal line, kept from its detail type and the job, cost code or
// equipment typed on it; and the cost-code shorthand of the line forms.
//
// A job line ('J') carries its job and cost code in GLTB:SUBSIDIARYCODE: the job (10 characters),
// the cost code (10), the cost type (1) and the cost group (3), cut from GLTB:CodeTypeGroup by the
// company's cost-code length. Ten zeros as the cost code mean the job's income. An equipment line
// ('E') carries the equipment and the cost category. Any other line is 'N'.

#include <string>
#include <string_view>

#include "data/gltrans.h"

namespace qrv {

inline constexpr std::string_view kJobIncomeCode = "0000000000";

bool isJobIncomeCode(std::string_view codeTypeGroup);

// GLTB:SubsidiaryID, GLTB:SUBSIDIARYCODE and, on job lines, the cost code, type and group.
void rebuildSubsidiaryFields(GLTRANSBRecord& line);

// A cost code as typed, completed: only zeros become the income code; a code one character longer
// than the cost-code length ends in a cost-type digit, which becomes its letter ("1" labor 'L',
// "2" material 'M', "3" subcontract 'S', "." equipment 'E', "6" general 'G', "9" the user type 'B').
std::string expandCostCodeShorthand(std::string_view typed);

}  // namespace qrv
