#pragma once
// The rules of the bank information form that need no window: the trace number, the identification
// code designator, the offset line setting, the ACH folder and the check layout choices.

#include <string>
#include <string_view>

namespace qrv {

// A new bank record's reference code.
inline constexpr std::string_view kDefaultReferenceCode = "Quorvel";

// Trace number: blank, or exactly eight characters once trailing blanks are dropped.
bool isValidTraceNumber(std::string_view traceNumber);
inline constexpr std::string_view kTraceNumberMessage =
    "The Trace Number field must either be eight|characters long or be left blank.";
inline constexpr std::string_view kTraceNumberTitle = "Invalid Entry";

// The ICD spin box (1 to 9) from the stored text: its number, or 2 when blank or not a digit 1 to 9.
int icdFromStored(std::string_view storedIcd);
// The stored text of the spin box's value: one digit (2 for a value out of range).
std::string icdToStored(int icd);

// GLBK:OffsetLine as the form shows it: a check box and, while it is ticked, the choice of the number
// the offset line carries.
enum class OffsetRouting { AbaRoutingNumber = 1, CompanyIdFromBank = 2 };
struct OffsetLineChoice {
    bool includeOffset = false;
    OffsetRouting routing = OffsetRouting::AbaRoutingNumber;
};
// 0 box clear (option 1), 1 ticked with the routing number, 2 ticked with the company identifier;
// any other stored value reads as 0.
OffsetLineChoice offsetLineFromStored(int offsetLine);
int offsetLineToStored(const OffsetLineChoice& choice);

// The chosen folder as stored: without one trailing backslash.
std::string achFolderAsStored(std::string_view chosenFolder);

// "Bank Information for Account: " and the account without trailing blanks.
std::string bankInformationCaption(std::string_view account);

// The check layouts offered (the stored value is the chosen text) and the one kept as a report file.
inline constexpr std::string_view kPayablesCheckLayouts =
    "Default|9020|9021|9022|9022W|9024|9025|9039|9039L|9039(b)|9085|9085(b)|9099|9099(b)|9209|Custom|Magnetic|"
    "Sheetcraft";
inline constexpr std::string_view kPayrollCheckLayouts =
    "Default|9000|9000M|9001|9002|9004M|9020|9022|9022M|9024|9024M|9025|9025M|9039|9039M|9039(b)|9039M(b)|9085|"
    "9085M|9085(b)|9085M(b)|9099|9099M|9099(b)|9099M(b)|9209|9209M|9085(NGN)|Custom|Magnetic|Magnetic-M|Sheetcraft";
// Whether the layout's file name row is shown: the choice is "Sheetcraft".
bool isReportFileLayout(std::string_view layout);

}  // namespace qrv
