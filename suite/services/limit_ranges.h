#pragma once
// The ranges and choices of a saved limit set as the reports and the footer lines read them.
// A range's bounds are inclusive; a "To" left 0 or blank is open (no upper bound), and so is a
// "From" left 0 or blank at its end: a set whose form left "To" empty selects from "From" on.

#include <optional>
#include <string>
#include <vector>

#include "runtime/records/record.h"
#include "suite/records/limits.h"

namespace qrv {

// The set a report is given in REPORTFILTER: its identifier written as digits (blanks around them
// allowed); none when the text holds no such number.
std::optional<uint32_t> limitIdFromText(std::string_view text);

struct LimitRange {
    std::optional<Value> from;  // none: no lower bound
    std::optional<Value> to;  // none: no upper bound
    bool single() const { return from && to && *from == *to; }
};

// Each range as the set holds it, whether or not its "Select" switch is on.
LimitRange periodRange(const GLLIMITSRecord& s);
LimitRange dateRange(const GLLIMITSRecord& s);
LimitRange referenceRange(const GLLIMITSRecord& s);
LimitRange amountRange(const GLLIMITSRecord& s);
LimitRange accountRange(const GLLIMITSRecord& s);
LimitRange jobRange(const GLLIMITSRecord& s);
LimitRange costCodeRange(const GLLIMITSRecord& s);
LimitRange equipmentRange(const GLLIMITSRecord& s);
LimitRange categoryRange(const GLLIMITSRecord& s);
LimitRange journalNumberRange(const GLLIMITSRecord& s);
LimitRange checkNumberRange(const GLLIMITSRecord& s);

// Whether a value lies in the range (texts compared clipped and regardless of letter case, numbers
// and dates by value).
bool inRange(const LimitRange& r, const Value& v);

// The account choice of GLL:SELECTEDACCOUNTS.
enum class AccountChoice { All, Range, List };
AccountChoice accountChoice(const GLLIMITSRecord& s);

// The set's account list: its LIMLIST rows ("GLLimits", the set, "GLAccount") in value order.
std::vector<std::string> limitAccountList(uint32_t limitId);

// Job cost types, in the order the forms show them.
struct CostTypeChoice {
    char letter;  // 'L', 'M', 'S', 'E', 'G', 'B'; 0 for income (cost code of zeros)
    const char* caption;  // "Labor", ...; the user-defined type's caption is the company's
    uint8_t GLLIMITSRecord::*flag;
};
const std::vector<CostTypeChoice>& costTypeChoices();
bool allCostTypesTicked(const GLLIMITSRecord& s);
// The caption of a cost type: UDCOSTTYPE (else "Burden") for the user-defined one.
std::string costTypeCaption(const CostTypeChoice& c);

// The journal codes of GLL:JournalType, written with commas between them ("A/P,C/R"): each code
// but the last is the text up to its comma, the last the three characters after the last comma
// (or the field's first three), leading blanks skipped ("A/P, C/R" gives A/P and C/R). A trailing
// comma gives a blank code, which stands for lines without a journal code.
std::vector<std::string> journalCodes(std::string_view journalType);

}  // namespace qrv
