/*
 * Translates the bank form's settings between their stored values and what the form shows, and
 * prepares its caption and folder text. Stored values outside the known range fall back to a
 * default.
 */
#include "accounts/bank_information.h"

#include "runtime/values/field_types.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {
constexpr size_t kTraceNumberLength = 8;
constexpr int kDefaultIcd = 2;
bool isIcd(int icd) { return icd >= 1 && icd <= 9; }
}  // namespace

bool isValidTraceNumber(std::string_view traceNumber) {
    std::string_view clipped = clipView(traceNumber);
    return clipped.empty() || charCount(clipped) == kTraceNumberLength;
}

int icdFromStored(std::string_view storedIcd) {
    // Blanks are dropped at both ends: " 7 " reads as 7, while "12" and "0" read as 2.
    std::string_view clipped = clipView(storedIcd);
    while (!clipped.empty() && clipped.front() == ' ') clipped.remove_prefix(1);
    return clipped.size() == 1 && isIcd(clipped[0] - '0') ? clipped[0] - '0' : kDefaultIcd;
}

std::string icdToStored(int icd) { return std::to_string(isIcd(icd) ? icd : kDefaultIcd); }

OffsetLineChoice offsetLineFromStored(int offsetLine) {
    if (offsetLine == 1) return {true, OffsetRouting::AbaRoutingNumber};
    if (offsetLine == 2) return {true, OffsetRouting::CompanyIdFromBank};
    return {};
}

int offsetLineToStored(const OffsetLineChoice& choice) {
    // The enum's numbers are the stored values 1 and 2, so they must not be renumbered. A clear
    // box stores 0 and the routing choice is not kept.
    return choice.includeOffset ? static_cast<int>(choice.routing) : 0;
}

std::string achFolderAsStored(std::string_view chosenFolder) {
    std::string folder = clip(chosenFolder);
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

std::string bankInformationCaption(std::string_view account) {
    return "Bank Information for Account: " + clip(account);
}

bool isReportFileLayout(std::string_view layout) { return sameText(layout, "Sheetcraft"); }

}  // namespace qrv
