// The report floor's shared stages: rows sorted on small keys (stable, each row moved once, a
// row that cannot be copied included), runs of rows that belong together, and rows gathered under
// a key in the order their keys came.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/reports/keyed_rows.h"
#include "runtime/reports/row_order.h"
#include "runtime/reports/row_runs.h"

namespace {

using namespace qrv;

// The unique_ptr makes the row impossible to copy, so a sort that copied rows would not compile.
struct Line {
    std::string account;
    int period = 0;
    int record = 0;
    std::unique_ptr<int> heavy;  // a row that can only be moved
};

// The record number is stored twice, once in the row and once behind the pointer, so a test can
// tell whether both parts moved together.
std::vector<Line> lines(std::initializer_list<std::tuple<const char*, int, int>> specs) {
    std::vector<Line> out;
    for (auto [a, p, r] : specs) out.push_back({a, p, r, std::make_unique<int>(r)});
    return out;
}

// Reads through the pointer and not from record, so a row left empty by a move would not pass
// unnoticed.
std::vector<int> records(const std::vector<Line>& rows) {
    std::vector<int> out;
    for (const Line& l : rows) out.push_back(*l.heavy);
    return out;
}

TEST(RowOrder, SortsOnKeysStablyMovingRowsWithTheirContents) {
    std::vector<Line> rows = lines({{"4000", 2, 1}, {"1000", 3, 2}, {"4000", 1, 3}, {"1000", 3, 4}, {"1000", 1, 5}});
    // Ranks follow the sorted order of the distinct accounts, so a small number can replace the
    // string in the sort key.
    const auto accounts = valueRanks(rows, [](const Line& l) -> const std::string& { return l.account; });
    EXPECT_EQ(accounts.at("1000"), 0u);
    EXPECT_EQ(accounts.at("4000"), 1u);
    // The keys are (1,2), (0,3), (1,1), (0,3) and (0,1) for records 1 to 5, which sorts to 5, 2,
    // 4, 3, 1.
    sortRowsBy(rows, [&](const Line& l) { return std::pair(accounts.at(l.account), l.period); });
    EXPECT_EQ(records(rows), (std::vector<int>{5, 2, 4, 3, 1}));  // 2 before 4: equal keys keep their order
    for (const Line& l : rows) EXPECT_EQ(*l.heavy, l.record);

    sortRowsBy(
        rows, [](const Line& l) { return l.record; }, std::greater<>());
    EXPECT_EQ(records(rows), (std::vector<int>{5, 4, 3, 2, 1}));
    std::vector<Line> none;
    sortRowsBy(none, [](const Line& l) { return l.record; });
    EXPECT_TRUE(none.empty());
}

TEST(RowOrder, AppliesAnOrderOfPlacesWithCycles) {
    std::vector<std::string> rows = {"a", "b", "c", "d", "e"};
    // This order holds two cycles: places 0, 4 and 1 pass rows round among themselves, and places
    // 2 and 3 swap.
    applyRowOrder(rows, {4, 0, 3, 2, 1});  // place i takes the row at order[i]
    EXPECT_EQ(rows, (std::vector<std::string>{"e", "a", "d", "c", "b"}));
}

TEST(RowRuns, FindsEachRunOfRowsThatBelongTogether) {
    const std::vector<Line> rows =
        lines({{"1000", 1, 1}, {"1000", 2, 2}, {"4000", 1, 3}, {"5000", 1, 4}, {"5000", 3, 5}});
    auto sameAccount = [](const Line& a, const Line& b) { return a.account == b.account; };
    // The end is one past the run's last row; starting at the row count gives the count back.
    EXPECT_EQ(runEnd(rows, 0, sameAccount), 2u);
    EXPECT_EQ(runEnd(rows, 2, sameAccount), 3u);
    EXPECT_EQ(runEnd(rows, 5, sameAccount), 5u);
    std::vector<std::pair<size_t, size_t>> runs;
    forEachRun(rows, sameAccount, [&](size_t first, size_t end) { runs.emplace_back(first, end); });
    EXPECT_EQ(runs, (std::vector<std::pair<size_t, size_t>>{{0, 2}, {2, 3}, {3, 5}}));
    std::vector<Line> none;
    // With no rows the callback must not run at all, not even for an empty run.
    forEachRun(none, sameAccount, [](size_t, size_t) { ADD_FAILURE(); });
}

TEST(KeyedRows, MergesUnderAKeyAndKeepsTheOrderKeysCameIn) {
    struct Distribution {
        std::string text;
        int amount = 0;
    };
    KeyedRows<std::string, Distribution> rows;
    for (auto [text, amount] :
         std::vector<std::pair<std::string, int>>{{"J 100", 5}, {"Rent", 7}, {"J 100", 3}, {"Fuel", 1}}) {
        // The lambda supplies the row for a key not seen before; a known key gives back its
        // existing row, so the amounts add up.
        auto [row, added] = rows.rowFor(text, [&] { return Distribution{text, 0}; });
        row.amount += amount;
        // "J 100" is new at 5 and known the second time, when its amount has become 5 + 3 = 8.
        EXPECT_EQ(added, text != "J 100" || row.amount == 5);
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.rows()[0].text, "J 100");
    EXPECT_EQ(rows.rows()[0].amount, 8);
    EXPECT_EQ(rows.rows()[1].text, "Rent");
    EXPECT_EQ(rows.rows()[2].text, "Fuel");
    EXPECT_TRUE(rows.contains("Fuel"));
    EXPECT_EQ(rows.find("Gas"), nullptr);
    // take hands over the rows and clears the keys with them, so a lookup cannot find a row that
    // has left.
    const std::vector<Distribution> taken = rows.take();
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(rows.contains("Rent"));
}

}  // namespace
