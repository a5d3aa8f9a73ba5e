// The matching states of bank statement lines and the cleared status of posted lines, as tables.
#include "ledger/statement_line_state.h"

#include <gtest/gtest.h>

#include "ledger/cleared_status.h"

namespace {

using namespace qrv;

// Runs 6 events against 7 states, 42 moves in all, so a changed rule shows up as one named cell.
TEST(StatementLineState, MovesAsTheTableSays) {
    using E = StatementLineEvent;
    // Negative, so that neither marker can be mistaken for one of the states 0 to 6.
    constexpr int kDeleted = -1, kSame = -2;
    // One row per event, one column per state 0 to 6.
    const struct {
        E event;
        // Indexed by the state before the event. In the Matched row, state 0 goes to 3, 4 to 2 and
        // 5 to 6, while 1, 2, 3 and 6 stay.
        int to[7];
    } table[] = {
        {E::Matched, {3, kSame, kSame, kSame, 2, 6, kSame}},
        {E::UnmarkAll, {kSame, kSame, 4, 0, kSame, kSame, 5}},
        {E::RunUndone, {kSame, kSame, kSame, 0, 2, kDeleted, kDeleted}},
        {E::WorkSaved, {kSame, kSame, kSame, 2, 0, 0, 2}},
        {E::Finished, {kSame, kSame, 1, 1, 0, 0, 1}},
        {E::BatchLineMade, {kSame, kSame, kSame, kSame, kSame, 0, kSame}},
    };
    for (const auto& row : table) {
        for (int from = 0; from <= 6; ++from) {
            SCOPED_TRACE("event " + std::to_string(static_cast<int>(row.event)) + " from " + std::to_string(from));
            // Dereferencing the optional is allowed because 0 to 6 all name states; 7 is the first
            // number that gives nullopt, as checked at the end.
            const StatementLineState state = *statementLineState(static_cast<uint8_t>(from));
            const StatementLineMove move = afterEvent(state, row.event);
            if (row.to[from] == kDeleted) {
                EXPECT_TRUE(move.deleted);
            } else {
                EXPECT_FALSE(move.deleted);
                // kSame stands for the starting state: UnmarkAll from 1 expects 1, while from 2 it
                // expects 4.
                EXPECT_EQ(static_cast<int>(move.to), row.to[from] == kSame ? from : row.to[from]);
            }
        }
    }
    EXPECT_EQ(statementLineState(7), std::nullopt);
}

TEST(StatementLineState, EveryWayARunEndsLeavesNoRunState) {
    for (StatementLineEvent end :
         {StatementLineEvent::RunUndone, StatementLineEvent::WorkSaved, StatementLineEvent::Finished})
        for (int from = 0; from <= 6; ++from) {
            const StatementLineMove move = afterEvent(*statementLineState(static_cast<uint8_t>(from)), end);
            // A deleted line has no state left to judge; by the table above this happens for
            // RunUndone from 5 and 6.
            if (!move.deleted) { EXPECT_FALSE(isRunState(move.to)) << from; }
        }
    EXPECT_TRUE(isOpenLine(StatementLineState::Open));
    EXPECT_TRUE(isOpenLine(StatementLineState::UnmarkedThisRun));
    EXPECT_TRUE(isOpenLine(StatementLineState::ImportedOpen));
    EXPECT_FALSE(isOpenLine(StatementLineState::SavedMatched));
}

TEST(ClearedStatus, LifeCycleOfAPostedCashLine) {
    EXPECT_FALSE(offeredForMarking(std::nullopt));  // a blank status is never offered ...
    EXPECT_TRUE(outstandingAtBank(std::nullopt));  // ... yet stays outstanding
    EXPECT_TRUE(offeredForMarking(ClearedStatus::NotMarked));
    EXPECT_TRUE(offeredForMarking(ClearedStatus::Marked));
    EXPECT_FALSE(offeredForMarking(ClearedStatus::Cleared));
    EXPECT_FALSE(outstandingAtBank(ClearedStatus::Cleared));
    // The same mark gives different results: saving keeps it as Marked, finishing turns it into
    // Cleared. An unmarked line becomes NotMarked both ways.
    EXPECT_EQ(statusWhenSaved(true), ClearedStatus::Marked);
    EXPECT_EQ(statusWhenSaved(false), ClearedStatus::NotMarked);
    EXPECT_EQ(statusWhenFinished(true), ClearedStatus::Cleared);
    EXPECT_EQ(statusWhenFinished(false), ClearedStatus::NotMarked);
    EXPECT_EQ(kindOf<ClearedStatus>("M"), ClearedStatus::Marked);
    EXPECT_EQ(letterOf(ClearedStatus::Cleared), "C");
}

}  // namespace
