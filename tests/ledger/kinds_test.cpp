// Each typed kind reads from and writes to the letters its records keep, and nothing else.
#include "ledger/kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qrv;

// Takes each pair of the kind's table from letter to kind and back, and returns the letters joined
// in table order.
template <class Kind>
std::string lettersRoundTrip() {
    std::string letters;
    for (const auto& [kind, letter] : LetterCodes<Kind>::table) {
        EXPECT_EQ(kindOf<Kind>(letter), kind) << letter;
        EXPECT_EQ(letterOf(kind), letter);
        letters += letter;
    }
    return letters;
}

// The expected strings pin the set of letters and their order, so an entry added to a table,
// removed or moved fails here even if it converts both ways.
TEST(Kinds, EachKindHasTheLettersItsRecordsKeep) {
    EXPECT_EQ(lettersRoundTrip<DebitCredit>(), "DC");
    EXPECT_EQ(lettersRoundTrip<AccountType>(), "CVSRPBWU");
    EXPECT_EQ(lettersRoundTrip<LineItemKind>(), "HSMTC");
    EXPECT_EQ(lettersRoundTrip<HeadingKind>(), "CLP");
    EXPECT_EQ(lettersRoundTrip<HeadingFont>(), "LN");
    EXPECT_EQ(lettersRoundTrip<MemberKind>(), "AI");
    EXPECT_EQ(lettersRoundTrip<PeriodStatus>(), "OCL");
    EXPECT_EQ(lettersRoundTrip<BankOwnerKind>(), "G");
    EXPECT_EQ(lettersRoundTrip<CashFlowActivity>(), "OIF");
}

TEST(Kinds, TrailingBlanksAreIgnoredAndOtherTextIsNoKind) {
    EXPECT_EQ(kindOf<LineItemKind>("T "), LineItemKind::Total);
    // A kind is exactly one letter in its own case: a leading blank, a doubled letter or a lower
    // case one gives none.
    for (const char* text : {"", " ", "t", "X", "TT", " T"})
        EXPECT_FALSE(kindOf<LineItemKind>(text)) << '"' << text << '"';
    EXPECT_EQ(letterOf(std::optional<DebitCredit>()), "");
}

}  // namespace
