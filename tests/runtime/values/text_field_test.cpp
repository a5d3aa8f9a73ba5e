// A text field holds at most its width in characters (never a split character), without trailing
// blanks, whatever it held before: a field assigned again and again keeps its room, not its text.

#include <gtest/gtest.h>

#include <string>

#include "runtime/values/field_types.h"

namespace {

// Each field is filled first and then assigned, because leftovers of a longer old text would only
// show on the second write.
TEST(TextField, AssignedAgainHoldsOnlyTheNewTextCutAndClipped) {
    struct Case {
        std::string before, assigned, held;
    };
    // The cut comes before the trailing blanks are dropped: the first 40 characters of the
    // "Materials" text end in a blank, so 39 are held. The é as 40th character stays although it
    // makes 41 bytes, while as 41st it goes entirely. An unfinished byte sequence is dropped even
    // when the text is within the width.
    const Case cases[] = {
        {"", "Cash", "Cash"},
        {"A long description of forty characters!", "Short", "Short"},
        {"x", "Materials for the north wing job, phase two", "Materials for the north wing job, phase"},
        {"x", "Ends in blanks   ", "Ends in blanks"},
        {"x", "forty characters, the last a two-byte: é", "forty characters, the last a two-byte: é"},
        {"x", "forty characters then a two-byte one: xxé", "forty characters then a two-byte one: xx"},
        {"x", "       ", ""},
        {"x", "Within the width, a two-byte one cut: \xC3", "Within the width, a two-byte one cut:"},
        {"x", "Three-byte one cut short: \xE2\x82", "Three-byte one cut short:"},
        {"x", "Four-byte one cut short: \xF0\x9F\x8F", "Four-byte one cut short:"},
        {"x", "Within the width, whole: \xE2\x82\xAC", "Within the width, whole: \xE2\x82\xAC"},
        {"Something before", "", ""},
    };
    for (const Case& c : cases) {
        qrv::Str<40> field = c.before;
        field = c.assigned;
        EXPECT_EQ(field.str(), c.held) << "'" << c.before << "' then '" << c.assigned << "'";
    }
}

TEST(TextField, AssignedFromItsOwnTextStaysTheSame) {
    qrv::Str<40> field = "Retainage payable on the south job";
    // The source is read from the field being written, so assignment must give the right text even
    // if the two overlap.
    field = field.str();
    EXPECT_EQ(field.str(), "Retainage payable on the south job");
    qrv::Str<10> shorter;
    // Ten characters of the longer field are "Retainage " and the blank is dropped; skipping three
    // of the remaining "Retainage" then leaves "ainage".
    shorter = field;
    shorter = std::string_view(shorter.str()).substr(3);
    EXPECT_EQ(shorter.str(), "ainage");
}

}  // namespace
