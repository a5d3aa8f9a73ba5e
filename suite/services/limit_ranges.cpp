/*
 * Reads the bounds and choices of a saved limit set in one common form. Each range function turns
 * a pair of record fields into a LimitRange, in which a zero or blank field becomes a missing
 * bound, and inRange tests a value against it. Account lists come from the LIMLIST file, and the
 * cost types from one table that pairs each caption with its flag in the record.
 */
#include "suite/services/limit_ranges.h"

#include <charconv>

#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

// Zero cannot serve as a bound of its own: amounts from 0 to 500 have no lower bound, so -20 lies
// in that range too.
std::optional<Value> numberBound(const Decimal& v) {
    if (v.isZero()) return std::nullopt;
    return Value(v);
}
std::optional<Value> numberBound(long long v) {
    if (v == 0) return std::nullopt;
    return Value(v);
}
std::optional<Value> textBound(std::string_view v) {
    std::string clipped = clip(v);
    if (clipped.empty()) return std::nullopt;
    return Value(std::move(clipped));
}

// Gives -1, 0 or 1. If either side is text, both are compared as text, character by character, so
// "1000" comes before "900"; otherwise both are compared as decimals.
int compareValues(const Value& a, const Value& b) {
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b)) {
        std::string x = upper(clip(valueToString(a))), y = upper(clip(valueToString(b)));
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const Decimal x = valueToDecimal(a), y = valueToDecimal(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace

// The whole text must be the number: " 42 " gives 42, while "42a" stops short of the end, "-1" has
// a sign an unsigned number does not take, and 4294967296 is out of range; all three give none.
std::optional<uint32_t> limitIdFromText(std::string_view text) {
    std::string digits = clip(text);
    while (!digits.empty() && digits.front() == ' ') digits.erase(0, 1);
    uint32_t id = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

LimitRange periodRange(const GLLIMITSRecord& s) { return {numberBound(s.FPFROM.value()), numberBound(s.FPTO.value())}; }
// Dates are bounded by their day number, where 0 means no date was given.
LimitRange dateRange(const GLLIMITSRecord& s) { return {numberBound(s.DATEFROM.day), numberBound(s.DATETO.day)}; }
LimitRange referenceRange(const GLLIMITSRecord& s) { return {numberBound(s.REFFROM), numberBound(s.REFTO)}; }
LimitRange amountRange(const GLLIMITSRecord& s) {
    return {numberBound(s.AMOUNTFROM.value()), numberBound(s.AMOUNTTO.value())};
}
LimitRange accountRange(const GLLIMITSRecord& s) { return {textBound(s.AccountFrom), textBound(s.AccountTo)}; }
LimitRange jobRange(const GLLIMITSRecord& s) { return {textBound(s.JobFrom), textBound(s.JobTo)}; }
LimitRange costCodeRange(const GLLIMITSRecord& s) { return {textBound(s.CostCodeFrom), textBound(s.CostCodeTo)}; }
LimitRange equipmentRange(const GLLIMITSRecord& s) { return {textBound(s.EQFrom), textBound(s.EQTo)}; }
LimitRange categoryRange(const GLLIMITSRecord& s) { return {textBound(s.CategoryFrom), textBound(s.CategoryTo)}; }
LimitRange journalNumberRange(const GLLIMITSRecord& s) {
    return {numberBound(s.JOURNALFROM.value()), numberBound(s.JOURNALTO.value())};
}
LimitRange checkNumberRange(const GLLIMITSRecord& s) { return {textBound(s.CheckFrom), textBound(s.CheckTo)}; }

// A missing bound passes every value, so a range open at both ends holds everything.
bool inRange(const LimitRange& r, const Value& v) {
    if (r.from && compareValues(v, *r.from) < 0) return false;
    if (r.to && compareValues(v, *r.to) > 0) return false;
    return true;
}

// Any value other than 1 and 2, including 0, means all accounts.
AccountChoice accountChoice(const GLLIMITSRecord& s) {
    if (s.SELECTEDACCOUNTS == 1) return AccountChoice::Range;
    if (s.SELECTEDACCOUNTS == 2) return AccountChoice::List;
    return AccountChoice::All;
}

std::vector<std::string> limitAccountList(uint32_t limitId) {
    std::vector<std::string> accounts;
    LocalRecord<LIMLISTRecord> row;
    row.rec.FileName = "GLLimits";
    row.rec.LimitID = static_cast<int32_t>(limitId);
    row.rec.ListType = "GLAccount";
    // Positions by the three fields set above. The loop must check them again on each row, because
    // reading goes on into the rows of other sets and list types.
    row.file().setAt("KEYSTRING");
    while (row.file().tryNext() == 0 && row.rec.FileName == "GLLimits" &&
           row.rec.LimitID == static_cast<int32_t>(limitId) && row.rec.ListType == "GLAccount")
        accounts.push_back(clip(row.rec.Value.str()));
    return accounts;
}

// The order here is also the order of the names in the footer's cost type line. allCostTypesTicked
// goes through the same table, so a type added here counts there too.
const std::vector<CostTypeChoice>& costTypeChoices() {
    static const std::vector<CostTypeChoice> choices = {
        {'L', "Labor", &GLLIMITSRecord::TYPEL},       {'M', "Material", &GLLIMITSRecord::TYPEM},
        {'S', "Subcontract", &GLLIMITSRecord::TYPES}, {'E', "Equipment", &GLLIMITSRecord::TYPEE},
        {'B', "Burden", &GLLIMITSRecord::TYPEB},      {'G', "General", &GLLIMITSRecord::TYPEG},
        {0, "Income", &GLLIMITSRecord::TYPEINCOME}};
    return choices;
}

bool allCostTypesTicked(const GLLIMITSRecord& s) {
    for (const CostTypeChoice& c : costTypeChoices())
        if (!(s.*c.flag)) return false;
    return true;
}

// Only the type with letter 'B' can have its own caption; a blank UDCOSTTYPE leaves "Burden".
std::string costTypeCaption(const CostTypeChoice& c) {
    if (c.letter != 'B') return c.caption;
    std::string own = clip(UDCOSTTYPE.get().str());
    return own.empty() ? c.caption : own;
}

// "A/P,C/R" is cut at the comma at index 3 into A/P, and the rest from index 4 gives C/R. A blank
// field gives an empty list, not one blank code.
std::vector<std::string> journalCodes(std::string_view journalType) {
    std::vector<std::string> codes;
    if (clip(journalType).empty()) return codes;
    size_t start = 0;
    while (true) {
        size_t comma = journalType.find(',', start);
        std::string_view part =
            journalType.substr(start, comma == std::string_view::npos ? journalType.npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // Leading blanks are gone by now, so the three characters counted for the last code begin
        // at its text: "A/P, C/R" still gives C/R.
        codes.push_back(comma == std::string_view::npos ? clip(sub(part, 1, 3)) : clip(part));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return codes;
}

}  // namespace qrv
