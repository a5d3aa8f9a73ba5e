// Re-orderings are planned as new positions and written without two items ever sharing a position:
// a shift, a ring of items taking each other's places, and a failed write that leaves every position
// as it was.
#include "tests/statement_design/statement_design_fixture.h"

#include "runtime/records/write_fault.h"
#include "statement_design/sort_positions.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using qrvtest::StatementDesignTest;

std::vector<ItemPosition> positions(std::initializer_list<std::array<uint16_t, 3>> rows) {
    std::vector<ItemPosition> out;
    for (auto [id, position, format] : rows) out.push_back({id, position, format});
    return out;
}

TEST(SortPositionPlans, EachReorderingMovesOnlyWhatItMust) {
    // items 1..5 at positions 1, 2, 4, 5, 9; item 4 belongs to format 2
    const auto items = positions({{1, 1, 1}, {2, 2, 1}, {3, 4, 1}, {4, 5, 2}, {5, 9, 1}});
    EXPECT_EQ(renumberedByFormat(items), (PositionPlan{{3, 3}, {5, 4}}));  // item 4 stays at 5
    EXPECT_EQ(roomMadeAt(items, 5), (PositionPlan{{4, 6}, {5, 10}}));
    EXPECT_EQ(movedTo(items, 5, 2), (PositionPlan{{5, 2}, {2, 3}, {3, 5}, {4, 6}}));
    EXPECT_EQ(movedTo(items, 1, 4), (PositionPlan{{1, 4}, {2, 1}, {3, 3}}));
    EXPECT_EQ(movedTo(items, 3, 4), PositionPlan{});
    EXPECT_EQ(exchanged(items, 2, 4), (PositionPlan{{2, 5}, {4, 2}}));
    EXPECT_EQ(closedUpFrom(positions({{1, 1, 1}, {3, 4, 1}, {5, 9, 1}}), 2), (PositionPlan{{3, 2}, {5, 3}}));
    // copies 6 and 7 (of items 2 and 3) wait at the end and land right after their sources
    const auto withCopies = positions({{1, 1, 1}, {2, 2, 1}, {3, 4, 1}, {5, 9, 1}, {6, 10, 1}, {7, 11, 1}});
    EXPECT_EQ(placedAfterSources(withCopies, {{6, 2}, {7, 3}}), (PositionPlan{{6, 3}, {3, 5}, {7, 6}, {5, 11}}));
}

class SortPositionWritesTest : public StatementDesignTest {};

TEST_F(SortPositionWritesTest, ARingOfItemsTakingEachOthersPlacesIsWrittenWithoutACollision) {
    addFormat(2, "Second");
    for (uint16_t p = 1; p <= 4; ++p)
        addItem({.format = uint16_t(p % 2 ? 2 : 1), .description = "i" + std::to_string(p), .sort = p});
    ASSERT_TRUE(writePositions(renumberedByFormat(itemPositions())).ok());
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H i2@1", "1:H i4@2", "2:H i1@3", "2:H i3@4"}));
    ASSERT_TRUE(writePositions(roomMadeAt(itemPositions(), 2)).ok());
    EXPECT_EQ(fileOrder(), (std::vector<std::string>{"1:H i2@1", "1:H i4@3", "2:H i1@4", "2:H i3@5"}));
    expectModelHolds();
}

TEST_F(SortPositionWritesTest, AWriteThatFailsLeavesEveryPositionAsItWas) {
    for (uint16_t p = 1; p <= 5; ++p) addItem({.description = "i" + std::to_string(p), .sort = p});
    const auto before = qrvtest::companyContents();
    const int writes = qrvtest::failEachWriteOf(
        [&] {
            const Result written = writePositions(movedTo(itemPositions(), 5, 1));
            EXPECT_EQ(written.failed(), !writeFaultPending());
        },
        [&] { EXPECT_EQ(qrvtest::companyContents(), before); });
    EXPECT_EQ(writes, 6);  // a ring of five: one parked, then each in turn
    EXPECT_EQ(itemsOf(1), (std::vector<std::string>{"H i5", "H i1", "H i2", "H i3", "H i4"}));
}

}  // namespace
