/*
 * Derives a line's subsidiary fields from what was typed on it, and completes cost codes typed in
 * shorthand. Both cut or measure the code by costCodeLength(), so the results depend on the
 * company's setting.
 */
#include "batches/line_subsidiary.h"

#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

bool isJobIncomeCode(std::string_view codeTypeGroup) { return sameText(codeTypeGroup, kJobIncomeCode); }

void rebuildSubsidiaryFields(GLTRANSBRecord& line) {
    const std::string type = clip(line.DETAILTYPE.str());
    if (type == "Job") {
        line.SubsidiaryID = "J";
        // Padded to 14, the longest code: 10 for the cost code, 1 for the type and 3 for the
        // group.
        const std::string code = padTo(line.CodeTypeGroup.str(), 14);
        if (isJobIncomeCode(code)) {
            line.CostCode = kJobIncomeCode;
            line.CostType = "";
            line.CostGroup = "";
        } else {
            // With a length of 5, "10000M001" splits into cost code "10000", type "M" and group
            // "001".
            const long length = costCodeLength();
            line.CostCode = sub(code, 1, length);
            line.CostType = sub(code, length + 1, 1);
            line.CostGroup = sub(code, length + 2, 3);
        }
        line.SUBSIDIARYCODE = padTo(line.JobID.str(), 10) + padTo(line.CostCode.str(), 10) +
                              padTo(line.CostType.str(), 1) + padTo(line.CostGroup.str(), 3);
    } else if (type == "Equipment") {
        line.SubsidiaryID = "E";
        line.SUBSIDIARYCODE = padTo(line.EquipmentID.str(), 10) + padTo(line.CostCategory.str(), 10);
    } else {
        line.SubsidiaryID = "N";
    }
}

std::string expandCostCodeShorthand(std::string_view typed) {
    std::string code = clip(typed);
    if (!code.empty() && code.find_first_not_of('0') == std::string::npos) return std::string(kJobIncomeCode);
    const size_t length = static_cast<size_t>(costCodeLength());
    // With a length of 5, "100001" has the one extra character and becomes "10000L"; a code of
    // another length is returned as typed, without trailing blanks.
    if (charCount(code) != length + 1) return code;
    static constexpr std::pair<char, char> kTypeDigits[] = {{'1', 'L'}, {'2', 'M'}, {'3', 'S'},
                                                            {'.', 'E'}, {'6', 'G'}, {'9', 'B'}};
    for (auto [digit, letter] : kTypeDigits)
        if (code.back() == digit) code.back() = letter;
    return code;
}

}  // namespace qrv
