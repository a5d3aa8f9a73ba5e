/*
 * Pins the arithmetic and wording used when percentages of sub accounts are split, totalled and
 * judged before a save. The functions build on one another: equal shares are summed, the sum and
 * the row count give a finding, and the finding and the sum give the message to show, or none at
 * exactly 100. Values are exact decimals built from text, since a total off by a hundredth changes
 * the finding. The tests call plain functions, with no form, folder or stored record behind them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/sub_account_percentages.h"

using namespace qrv;

namespace {
Decimal d(const char* text) { return Decimal::fromString(text); }

// Formatting to one decimal pins trailing zeros such as 25.0 but could hide further digits; the
// test of the totals compares each share with its rounded value to catch those.
std::vector<std::string> texts(const std::vector<Decimal>& values) {
    std::vector<std::string> out;
    for (const Decimal& v : values) out.push_back(v.toString(1));
    return out;
}
}  // namespace

TEST(SubAccountPercentages, ApportionsWithOneDecimalTheLastTakingTheRest) {
    using V = std::vector<std::string>;
    EXPECT_EQ(texts(apportionPercentagesEqually(0)), V{});
    EXPECT_EQ(texts(apportionPercentagesEqually(1)), (V{"100.0"}));
    // The values fit a share being the rest divided by the rows left: 100 / 3 gives 33.3, 66.7 / 2
    // = 33.35 gives 33.4, and the last row takes the remaining 33.3.
    EXPECT_EQ(texts(apportionPercentagesEqually(3)), (V{"33.3", "33.4", "33.3"}));
    EXPECT_EQ(texts(apportionPercentagesEqually(4)), (V{"25.0", "25.0", "25.0", "25.0"}));
    // 57.1 / 4 = 14.275 and 28.5 / 2 = 14.25 round half up, exactly.
    EXPECT_EQ(texts(apportionPercentagesEqually(7)), (V{"14.3", "14.3", "14.3", "14.3", "14.3", "14.3", "14.2"}));
    EXPECT_EQ(texts(apportionPercentagesEqually(6)), (V{"16.7", "16.7", "16.7", "16.6", "16.7", "16.6"}));
}

TEST(SubAccountPercentages, ApportionedSharesAlwaysTotalExactlyHundred) {
    // Steps through 1 to 40 one by one, then by 37 up to 1187. From 1002 rows on, an equal share
    // is below 0.1, so rounding up too often would overdraw the hundred and leave a negative last
    // share.
    for (size_t n = 1; n <= 1200; n += (n < 40 ? 1 : 37)) {
        std::vector<Decimal> shares = apportionPercentagesEqually(n);
        ASSERT_EQ(shares.size(), n);
        for (const Decimal& s : shares) {
            ASSERT_FALSE(s.isNegative()) << n;
            ASSERT_EQ(s, s.rounded(1)) << n;
        }
        EXPECT_EQ(percentageTotal(shares), Decimal(100)) << n;
        EXPECT_EQ(checkPercentageTotal(n, percentageTotal(shares)), PercentageFinding::Hundred) << n;
    }
}

TEST(SubAccountPercentages, TotalIsExact) {
    // A thousand tenths would drift off 100 in binary floating point, and the total would then be
    // judged below or above it.
    std::vector<Decimal> tenths(1000, d("0.1"));
    EXPECT_EQ(percentageTotal(tenths), Decimal(100));
    EXPECT_EQ(percentageTotal({d("33.33"), d("33.33"), d("33.34")}), Decimal(100));
    EXPECT_EQ(percentageTotal({}).toString(), "0.00");
    EXPECT_EQ(percentageTotal({d("50"), d("49.99")}).toString(), "99.99");
}

TEST(SubAccountPercentages, Findings) {
    struct Case {
        size_t rows;
        const char* total;
        PercentageFinding finding;
    };
    // The row count is judged before the total: no rows with a total of 100 is still
    // NoSubAccounts. With rows, exactly zero is NoPercentages, while -10 counts as BelowHundred.
    const Case cases[] = {
        {0, "0", PercentageFinding::NoSubAccounts},     {0, "100", PercentageFinding::NoSubAccounts},
        {2, "0", PercentageFinding::NoPercentages},     {2, "0.01", PercentageFinding::BelowHundred},
        {2, "99.99", PercentageFinding::BelowHundred},  {2, "-10", PercentageFinding::BelowHundred},
        {2, "100", PercentageFinding::Hundred},         {2, "100.00", PercentageFinding::Hundred},
        {2, "100.01", PercentageFinding::AboveHundred},
    };
    for (const Case& c : cases) EXPECT_EQ(checkPercentageTotal(c.rows, d(c.total)), c.finding) << c.total;
}

TEST(SubAccountPercentages, PercentsInMessagesFillSevenCharacters) {
    EXPECT_EQ(percentInMessage(d("99.99")), " 99.99%");
    EXPECT_EQ(percentInMessage(d("0.01")), "  0.01%");
    EXPECT_EQ(percentInMessage(d("5")), "  5.00%");
    EXPECT_EQ(percentInMessage(d("100.01")), "100.01%");
    // The width is a minimum: a longer number is written whole, here in eight characters.
    EXPECT_EQ(percentInMessage(d("1234.5")), "1234.50%");
}

TEST(SubAccountPercentages, MessagesForTheSaveChecks) {
    struct Case {
        PercentageFinding finding;
        const char* total;
        const char* title;
        bool isQuestion;
        const char* text;
    };
    // The double spaces in the expected texts come from the seven-character percents. The
    // remainder is 100 - 99.99 = 0.01. A total above 100 is no question, so it offers no way to
    // proceed.
    const Case cases[] = {
        {PercentageFinding::BelowHundred, "99.99", "Percentages Do Not Equal 100", true,
         "It has been determined that the percentages for this distribution account's sub accounts total only  "
         "99.99%.  If you continue and save this account,  99.99% of all amounts posted to this account will be "
         "distributed, the remaining   0.01% will be posted to this account.  Do you wish to proceed anyway?"},
        {PercentageFinding::AboveHundred, "100.01", "Percentages Greater Than 100", false,
         "It has been determined that the percentages for this distribution account's sub accounts total "
         "100.01%.  This total must not be more than 100%.  Please modify the percentages of the sub accounts."},
        {PercentageFinding::NoSubAccounts, "0", "No Percentages Entered", true,
         "It has been determined that no sub accounts have been entered for this distribution account.  If you "
         "continue and save this account, no distribution will occur, and all amounts will be posted to this "
         "account.  Do you wish to proceed anyway?"},
        {PercentageFinding::NoPercentages, "0", "No Percentages Entered", true,
         "It has been determined that no percentages have been entered for this distribution account's sub "
         "accounts.  If you continue and save this account, no distribution will occur, and all amounts will be "
         "posted to this account.  Do you wish to proceed anyway?"},
    };
    for (const Case& c : cases) {
        auto message = percentageMessage(c.finding, d(c.total));
        ASSERT_TRUE(message.has_value()) << c.title;
        EXPECT_EQ(message->title, c.title);
        EXPECT_EQ(message->isQuestion, c.isQuestion) << c.title;
        EXPECT_EQ(message->text, c.text);
    }
    EXPECT_FALSE(percentageMessage(PercentageFinding::Hundred, Decimal(100)).has_value());
    EXPECT_EQ(kApportionTitle, "Distribute?");
}
