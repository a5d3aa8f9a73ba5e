// The statement source's rows per account: kept in period order whatever order they come in, a
// repeated period replacing its row, looked up by period and by range.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "statements/statement_source.h"

namespace qrv {
namespace {

Decimal d(const char* text) { return Decimal::fromString(text); }

// A source filled by hand: (account, period, activity) in the order given.
class HandSource : public StatementSource {
public:
    HandSource(const std::vector<std::tuple<std::string, int, const char*>>& rows, size_t periods) {
        expectPeriods(periods);
        addAccount({"1000", "Cash", AccountType::Cash, ""});
        for (const auto& [account, period, activity] : rows) addFigures(account, period, {d(activity), {}, {}});
    }
    std::map<std::string, Decimal> postedAfter(int, Date) const override { return {}; }
};

std::vector<std::pair<int, std::string>> activities(const StatementSource& s, const char* account, int from, int to) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& [period, f] : s.rows(account, from, to)) out.emplace_back(period, f->activity.toString());
    return out;
}

TEST(StatementSource, KeepsEachAccountsRowsInPeriodOrder) {
    struct Case {
        const char* what;
        std::vector<std::tuple<std::string, int, const char*>> rows;
        size_t periods;
        std::vector<std::pair<int, std::string>> expected;  // account 1000, periods 1 to 12
    };
    const std::vector<Case> cases = {
        {"ascending",
         {{"1000", 1, "1.00"}, {"1000", 2, "2.00"}, {"1000", 3, "3.00"}},
         3,
         {{1, "1.00"}, {2, "2.00"}, {3, "3.00"}}},
        {"out of order, fewer periods expected than come",
         {{"1000", 5, "5.00"}, {"1000", 1, "1.00"}, {"1000", 3, "3.00"}, {"1000", 12, "12.00"}},
         2,
         {{1, "1.00"}, {3, "3.00"}, {5, "5.00"}, {12, "12.00"}}},
        {"a repeated period replaces its row, also before the last",
         {{"1000", 1, "1.00"}, {"1000", 2, "2.00"}, {"1000", 1, "-7.50"}, {"1000", 2, "9.00"}},
         0,
         {{1, "-7.50"}, {2, "9.00"}}},
        {"accounts interleaved; letter case and trailing blanks are one account",
         {{"1000", 2, "2.00"}, {"2000", 1, "4.00"}, {"1000  ", 1, "1.00"}, {"2000", 2, "8.00"}},
         12,
         {{1, "1.00"}, {2, "2.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HandSource s(c.rows, c.periods);
        EXPECT_EQ(activities(s, "1000", 1, 12), c.expected);
        EXPECT_EQ(s.balanceRows(), static_cast<long long>(c.rows.size()));
    }
}

TEST(StatementSource, LooksRowsUpByPeriodAndRange) {
    const HandSource s({{"1000", 3, "3.00"}, {"1000", 1, "1.00"}, {"1000", 6, "6.00"}, {"2000", 2, "20.00"}}, 12);
    ASSERT_NE(s.figures("1000", 3), nullptr);
    EXPECT_EQ(s.figures("1000", 3)->activity.toString(), "3.00");
    EXPECT_EQ(s.figures("1000", 2), nullptr);  // a period between two rows
    EXPECT_EQ(s.figures("1000", 7), nullptr);  // after the last
    EXPECT_EQ(s.figures("3000", 1), nullptr);  // no such account
    EXPECT_EQ(activities(s, "1000", 2, 5), (std::vector<std::pair<int, std::string>>{{3, "3.00"}}));
    EXPECT_EQ(activities(s, "1000", 7, 12), (std::vector<std::pair<int, std::string>>{}));
    EXPECT_EQ(activities(s, "1000", 6, 1), (std::vector<std::pair<int, std::string>>{}));  // an empty range
    EXPECT_EQ(s.activity("1000", 1, 6).toString(), "10.00");
    EXPECT_EQ(s.activity("2000", 1, 12).toString(), "20.00");
    EXPECT_EQ(s.account("2000"), nullptr);  // rows of an account not in the chart are kept, not listed
}

}  // namespace
}  // namespace qrv
