/*
 * Builds the wording around a statement's figures: descriptions with their macros filled in,
 * column headings, the footer stamp and period texts. The functions share no state. Those for
 * periods look the period up on file, and a period not found gives blank texts rather than an
 * error.
 */
#include "statements/statement_line_text.h"

#include "data/glfiscal.h"
#include "runtime/values/clock.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr std::string_view kHeadingMarker = "[Heading]";
constexpr std::string_view kShortHeadingMarker = "$H1";

// Replaces the first occurrence of the macro: the text before it (its blanks kept), a blank, the
// value, a blank and the text after it.
std::string replaceMacro(const std::string& text, std::string_view macro, const std::string& value) {
    const size_t at = text.find(macro);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + " " + clip(value) + " " + text.substr(at + macro.size());
}

}  // namespace

std::string expandLineMacros(std::string_view description, const LineMacroValues& values, size_t width) {
    const std::string stored(description);
    // The untouched copy is what each macro is searched in, so "[Company] at [Today]" keeps
    // "[Company]" as written and gets just today's date.
    std::string text = stored;
    for (const auto& [macro, value] : {std::pair<std::string_view, const std::string&>{"[Date]", values.date},
                                       {"[Company]", values.company},
                                       {"[Today]", values.today}})
        if (stored.find(macro) != std::string::npos) text = replaceMacro(stored, macro, value);
    // The cut comes before the justifying, so leading blanks use up part of the width.
    return leftJustify(cutToChars(text, width));
}

std::optional<std::string> textBeforeHeadingMarker(std::string_view description) {
    // The long marker is preferred wherever it stands, even when "$H1" comes earlier in the text.
    size_t at = description.find(kHeadingMarker);
    if (at == std::string_view::npos) at = description.find(kShortHeadingMarker);
    if (at == std::string_view::npos) return std::nullopt;
    return leftJustify(description.substr(0, at));
}

std::string dateTimeStamp(bool wanted) {
    if (!wanted) return {};
    return "Printed " + clip(leftJustify(formatPicture(today(), "@d1"))) + " at " +
           clip(leftJustify(formatPicture(now(), "@t3")));
}

PeriodTexts periodTexts(int period) {
    PeriodTexts t;
    // The range test protects the cast below: 65537 would otherwise wrap to period 1 and show that
    // period's texts.
    if (period <= 0 || period > 0xFFFF) return t;
    LocalRecord<GLFISCALRecord> p;
    p.rec.FiscalPeriod = static_cast<uint16_t>(period);
    // The key field must be set before this fetch. Any result but 0 leaves all three texts as
    // constructed.
    if (p.file().tryFetch("KEYFISCALPERIODDOWN") != 0) return t;
    t.description = clip(p.rec.Description.str());
    t.label = clip(p.rec.FPLabel.str());
    t.end = p.rec.EndDate;
    return t;
}

std::string periodRangeHeading(int from, int to) {
    if (from == to) return periodTexts(to).description;
    return periodTexts(from).description + "-" + periodTexts(to).description;
}

}  // namespace qrv
