/*
 * Tests the routing number check from the sum upwards: first the weighted sum, then the verdict on
 * typed text, the last digit and the messages. A number of nine digits is valid when the digits,
 * weighted 3, 7, 1 in turn, add up to a multiple of 10.
 */
#include <gtest/gtest.h>

#include <string>

#include "accounts/aba_routing.h"

using namespace qrv;

// In 011000015 the digits 1, 1, 1 and 5 meet the weights 7, 1, 7 and 1, giving 7 + 1 + 7 + 5 = 20.
// The last three numbers put a single 1 under each weight.
TEST(AbaRouting, WeightsThreeSevenOne) {
    EXPECT_EQ(abaWeightedSum("011000015"), 20);
    EXPECT_EQ(abaWeightedSum("123456780"), 150);
    EXPECT_EQ(abaWeightedSum("100000000"), 3);
    EXPECT_EQ(abaWeightedSum("010000000"), 7);
    EXPECT_EQ(abaWeightedSum("001000000"), 1);
}

TEST(AbaRouting, ChecksTypedNumbers) {
    struct Case {
        const char* typed;
        RoutingNumberCheck expected;
    };
    const Case cases[] = {
        {"011000015", RoutingNumberCheck::Valid},
        {"021000021", RoutingNumberCheck::Valid},
        {"123456780", RoutingNumberCheck::Valid},
        {"011000015     ", RoutingNumberCheck::Valid},  // trailing blanks of the field
        {"", RoutingNumberCheck::Blank},
        {"          ", RoutingNumberCheck::Blank},
        {"01100001", RoutingNumberCheck::NotNineDigits},  // eight digits
        {"0110000155", RoutingNumberCheck::NotNineDigits},  // ten digits
        {"0110A0015", RoutingNumberCheck::NotNineDigits},  // a letter
        {" 11000015", RoutingNumberCheck::NotNineDigits},  // a leading blank
        {"+11000015", RoutingNumberCheck::NotNineDigits},  // numeric, but a sign is no digit
        {"0110000.5", RoutingNumberCheck::NotNineDigits},
        {"0110 0015", RoutingNumberCheck::NotNineDigits},
        {"011000016", RoutingNumberCheck::BadChecksum},
    };
    // The quotes around the typed text make leading and trailing blanks visible when a case fails.
    for (const Case& c : cases) EXPECT_EQ(checkAbaRoutingNumber(c.typed), c.expected) << '"' << c.typed << '"';
}

// The first eight digits add up to 15 and the last has weight 1, so the sums run from 15 to 24; 5
// gives 20, the one multiple of 10 among them.
TEST(AbaRouting, OnlyOneLastDigitCompletesANumber) {
    for (char last = '0'; last <= '9'; ++last) {
        std::string number = std::string("01100001") + last;
        EXPECT_EQ(checkAbaRoutingNumber(number),
                  last == '5' ? RoutingNumberCheck::Valid : RoutingNumberCheck::BadChecksum)
            << number;
    }
}

TEST(AbaRouting, Messages) {
    EXPECT_EQ(routingNumberMessage(RoutingNumberCheck::NotNineDigits),
              "The ABA Routing Number must be 9 numeric digits in length");
    EXPECT_EQ(routingNumberMessage(RoutingNumberCheck::BadChecksum), "The ABA Routing Number is invalid.");
    // A blank field is no error, so like a valid number it has no message.
    EXPECT_EQ(routingNumberMessage(RoutingNumberCheck::Valid), "");
    EXPECT_EQ(routingNumberMessage(RoutingNumberCheck::Blank), "");
    EXPECT_EQ(kRoutingNumberMessageTitle, "Invalid Number");
}
