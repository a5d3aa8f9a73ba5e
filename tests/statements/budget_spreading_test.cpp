// Spreading an annual budget over the periods of the budget range, by a table of cases.

#include <gtest/gtest.h>

#include <cmath>

#include "statements/budget_spreading.h"

namespace qrvtest {
namespace {

using qrv::Decimal;

// Amounts are compared as text with two decimals, so a failed case prints readable figures instead
// of raw Decimal values.
std::vector<std::string> texts(const std::vector<Decimal>& v) {
    std::vector<std::string> out;
    for (const Decimal& d : v) out.push_back(d.toString(2));
    return out;
}

// Each period but the last gets the annual amount divided by the number of periods, rounded to the
// cent, and the last gets what is left. 1000.00 over 3 gives 333.33 twice and 1000.00 - 666.66 =
// 333.34. The last can also be the smallest: 100.00 over 7 rounds up to 14.29, six of them make
// 85.74, and 14.26 remains.
TEST(BudgetSpreading, EvenlyTheLastPeriodTakesTheRemainder) {
    const struct {
        const char* annual;
        size_t periods;
        std::vector<std::string> budgets;
    } cases[] = {
        {"1000.00", 3, {"333.33", "333.33", "333.34"}},
        {"1000.00",
         12,
         {"83.33", "83.33", "83.33", "83.33", "83.33", "83.33", "83.33", "83.33", "83.33", "83.33", "83.33", "83.37"}},
        {"100.00", 7, {"14.29", "14.29", "14.29", "14.29", "14.29", "14.29", "14.26"}},
        {"-500.00", 3, {"-166.67", "-166.67", "-166.66"}},
        {"250.00", 1, {"250.00"}},
        {"0.00", 2, {"0.00", "0.00"}},
        {"0.01", 2, {"0.01", "0.00"}},  // half a cent is given once: the budgets add up to the amount
    };
    // The percentages are doubles, so their sum is held to 100 within a tolerance, while the
    // budgets must match to the cent.
    for (const auto& c : cases) {
        const std::vector<qrv::SpreadPeriod> spread = qrv::spreadEvenly(Decimal::fromString(c.annual), c.periods);
        std::vector<Decimal> budgets;
        double percents = 0;
        for (const qrv::SpreadPeriod& p : spread) budgets.push_back(p.budget), percents += p.percent;
        EXPECT_EQ(texts(budgets), c.budgets) << c.annual << " over " << c.periods;
        EXPECT_NEAR(percents, 100.0, 1e-9) << c.annual << " over " << c.periods;
    }
    // The percentages stay equal shares and do not follow the rounded budgets: the last period's
    // 333.34 would be 33.334 percent, outside the tolerance here.
    const std::vector<qrv::SpreadPeriod> thirds = qrv::spreadEvenly(Decimal(1000), 3);
    EXPECT_NEAR(thirds[0].percent, 33.333333, 1e-5);
    EXPECT_NEAR(thirds[2].percent, 33.333333, 1e-5);
}

// The last percentage does not decide its budget. With 25, 25, 25 and 20 percent of 1000.00 the
// last period gets the remaining 250.00, not 200.00, so percentages that miss 100 still spread the
// whole amount.
TEST(BudgetSpreading, ByPercentagesTheLastPeriodTakesWhatTheOthersLeave) {
    const struct {
        const char* annual;
        std::vector<double> percents;
        std::vector<std::string> budgets;
    } cases[] = {
        {"1200.00", {10, 20, 30, 40}, {"120.00", "240.00", "360.00", "480.00"}},
        {"1000.00", {25, 25, 25, 20}, {"250.00", "250.00", "250.00", "250.00"}},
        {"-900.00", {50, 50}, {"-450.00", "-450.00"}},
        {"100.00", {33.333, 33.333, 33.334}, {"33.33", "33.33", "33.34"}},
        {"0.01", {50, 50}, {"0.01", "0.00"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(qrv::spreadByPercentages(Decimal::fromString(c.annual), c.percents)), c.budgets) << c.annual;
}

// Amounts near the largest a budget holds spread to the cent, the periods adding up to the annual
// amount exactly (worked in floating point, the first of these lost a cent and the third gave the
// third period 296.29).
TEST(BudgetSpreading, LargeAmountsSpreadExactly) {
    const Decimal annual = Decimal::fromString("9876543210987.65");
    const std::vector<qrv::SpreadPeriod> even = qrv::spreadEvenly(annual, 12);
    std::vector<Decimal> budgets;
    for (const qrv::SpreadPeriod& p : even) budgets.push_back(p.budget);
    std::vector<std::string> expected(11, "823045267582.30");
    expected.push_back("823045267582.35");
    EXPECT_EQ(texts(budgets), expected);

    const std::vector<std::string> twelve(12, "1000.00");
    budgets.clear();
    for (const qrv::SpreadPeriod& p : qrv::spreadEvenly(Decimal(12000), 12)) budgets.push_back(p.budget);
    EXPECT_EQ(texts(budgets), twelve);

    // Ten percent is 987654321098.765 and thirty percent 2962962963296.295; both half cents round
    // up, so the last period gets 3950617284395.05, a cent below its own rounded forty percent.
    EXPECT_EQ(
        texts(qrv::spreadByPercentages(annual, {10, 20, 30, 40})),
        (std::vector<std::string>{"987654321098.77", "1975308642197.53", "2962962963296.30", "3950617284395.05"}));
    // A quarter is 2499999999999.9975, which rounds up three times to 7500000000000.00 in all and
    // leaves the last period a cent less.
    EXPECT_EQ(
        texts(qrv::spreadByPercentages(Decimal::fromString("9999999999999.99"), {25, 25, 25, 25})),
        (std::vector<std::string>{"2500000000000.00", "2500000000000.00", "2500000000000.00", "2499999999999.99"}));
}

// Each percentage is the budget's share of the sum of all budgets, here 300 of 600 and 100 of 600.
TEST(BudgetSpreading, PercentagesFollowBudgetsChangedByHand) {
    const std::vector<double> p = qrv::budgetPercentages({Decimal(300), Decimal(100), Decimal(100), Decimal(100)});
    EXPECT_DOUBLE_EQ(p[0], 50.0);
    EXPECT_NEAR(p[1], 16.6667, 1e-4);
    // Budgets that cancel out sum to zero and have no shares, so every percentage is exactly 0.
    EXPECT_EQ(qrv::budgetPercentages({Decimal(100), Decimal(-100)}), (std::vector<double>{0.0, 0.0}));
}

}  // namespace
}  // namespace qrvtest
