#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/windows/calculator.h"

using namespace qrv;
using Key = Calculator::Key;

namespace {

// Keys written as text: digits . + - * / = %, 'C' clear, 'E' clear entry, 'n' sign; blanks ignored.
void pressAll(Calculator& calc, std::string_view keys) {
    for (const char k : keys) {
        if (k >= '0' && k <= '9') {
            calc.press(Calculator::digitKey(k - '0'));
            continue;
        }
        switch (k) {
            case '.': calc.press(Key::Point); break;
            case '+': calc.press(Key::Add); break;
            case '-': calc.press(Key::Subtract); break;
            case '*': calc.press(Key::Multiply); break;
            case '/': calc.press(Key::Divide); break;
            case '=': calc.press(Key::Equals); break;
            case '%': calc.press(Key::Percent); break;
            case 'C': calc.press(Key::Clear); break;
            case 'E': calc.press(Key::ClearEntry); break;
            case 'n': calc.press(Key::Sign); break;
            case ' ': break;
            default: ADD_FAILURE() << "no key " << k;
        }
    }
}

}  // namespace

TEST(Calculator, KeySequencesGiveDisplayAndResult) {
    struct Case {
        const char* keys;
        const char* display;
        std::optional<const char*> value;  // none: no result
    } cases[] = {
        {"", "0", "0"},
        {"0.1+0.2=", "0.3", "0.3"},
        {"0.1+0.2+0.3=", "0.6", "0.6"},
        {"1/3=", "0.3333333333", "0.3333333333"},
        {"2/3=", "0.6666666667", "0.6666666667"},  // rounded half away from zero
        {"10/4=", "2.5", "2.5"},
        {"2+3*4=", "20", "20"},  // left to right, as keyed
        {"2+3*", "5", "5"},  // the running value shows at the next operator
        {"12.50*3=", "37.5", "37.5"},
        {"12.50", "12.50", "12.5"},  // an entry shows as typed
        {"007", "7", "7"},
        {"1..5", "1.5", "1.5"},
        {".5", "0.5", "0.5"},
        {"5-8=", "-3", "-3"},
        {"2+3==", "8", "8"},  // "=" again repeats + 3
        {"2+3=4=", "7", "7"},  // ... also on a new entry
        {"5*=", "25", "25"},  // "=" after an operator uses the display
        {"9+-3=", "6", "6"},  // the second operator replaces the first
        {"200+10%", "20", "20"},  // % of the running value
        {"200+10%=", "220", "220"},
        {"200-10%=", "180", "180"},
        {"50*10%=", "5", "5"},
        {"50/10%=", "500", "500"},
        {"15%", "0.15", "0.15"},
        {"5n", "-5", "-5"},
        {"5n+2=", "-3", "-3"},
        {"5+2=n", "-7", "-7"},
        {"5*n=", "-25", "-25"},  // sign of the display as the operand
        {"123C", "0", "0"},
        {"2+3C4=", "4", "4"},  // C forgets the pending +
        {"2+3E4=", "6", "6"},  // CE only the entry
        {"2+3E=", "2", "2"},
        {"1234567890123456789", "123456789012345", "123456789012345"},  // 15 digits at most
        {"0.00000000000000001", "0.000000000000000", "0"},  // ... after the point too
        {"7/0=", "Cannot divide by zero", std::nullopt},
        {"7/0=+", "Cannot divide by zero", std::nullopt},  // other keys do nothing
        {"7/0=C", "0", "0"},
        {"7/0=E", "0", "0"},
        {"7/0=4+1=", "5", "5"},  // a digit starts again
        {"0/0=", "Cannot divide by zero", std::nullopt},
        {"999999999999999*999999999999999=", "Overflow", std::nullopt},
        {"999999999999999*999999999999999*5", "5", "5"},  // a digit after the error starts again
    };
    for (const auto& c : cases) {
        Calculator calc;
        pressAll(calc, c.keys);
        EXPECT_EQ(calc.display(), c.display) << c.keys;
        if (c.value) {
            ASSERT_TRUE(calc.value().has_value()) << c.keys;
            EXPECT_EQ(*calc.value(), Decimal::fromString(*c.value)) << c.keys;
        } else {
            EXPECT_FALSE(calc.value().has_value()) << c.keys;
            EXPECT_TRUE(calc.hasError()) << c.keys;
        }
    }
}

TEST(Calculator, TheSumIsExact) {
    Calculator calc;
    pressAll(calc, "0.1+0.2=");
    const Decimal v = *calc.value();
    EXPECT_EQ(v, Decimal::fromParts(3, 1));
    EXPECT_EQ(v.toString(), "0.3");
}

TEST(Calculator, StartsFromTheFieldsText) {
    struct Case {
        const char* seed;
        const char* keys;
        const char* display;
    } cases[] = {
        {"1,234.50", "", "1234.5"},
        {"1,234.50", "+0.5=", "1235"},
        {"(5.00)", "", "-5"},
        {"  42  ", "*2=", "84"},
        {"", "", "0"},
        {"abc", "", "0"},
        {"1,234.50", "7", "7"},  // a digit starts a new entry
    };
    for (const auto& c : cases) {
        Calculator calc(c.seed);
        pressAll(calc, c.keys);
        EXPECT_EQ(calc.display(), c.display) << c.seed << " " << c.keys;
    }
}

TEST(Calculator, AcceptFinishesThePendingOperation) {
    Calculator calc("100");
    pressAll(calc, "+25");
    EXPECT_EQ(calc.accept(), Decimal(125));
    EXPECT_EQ(calc.display(), "125");

    Calculator failed;
    pressAll(failed, "1/0");
    EXPECT_FALSE(failed.accept().has_value());
    EXPECT_EQ(failed.display(), "Cannot divide by zero");
}

TEST(Calculator, ResultsFitTheDisplay) {
    Calculator calc;
    pressAll(calc, "123456789012345*100000000=");  // 23 digits still fit
    EXPECT_EQ(calc.display(), "12345678901234500000000");
    pressAll(calc, "/7=");
    EXPECT_LE(calc.display().size(), Calculator::kMaxDisplayChars);
    EXPECT_EQ(calc.display(), "1763668414462071428571.429");  // fractional digits give way first
}
