#pragma once
// The matching state of an imported bank statement line (GLRD:Marked, 0 to 6) and how it moves.
// The reconciliation works in runs: a run begins when the wizard opens a reconciliation and ends by
// saving the work for later, by finishing, or by cancelling; the states of "this run" exist only
// inside a run, and every way a run ends moves each of the account's lines out of them.
//
//   event                                   0  1  2  3  4  5        6
//   matched, or removed from the missing    3  -  -  -  2  6        -
//   "Unmark All"                            -  -  4  0  -  -        5
//   run undone, or a new import             -  -  -  0  2  deleted  deleted
//   work saved for later                    -  -  -  2  0  0        2
//   reconciliation finished                 -  -  1  1  0  0        1
//   adjusting batch line made for it        -  -  -  -  -  0        -
//
// Lines in states 0, 4 and 5 are open: only they are matched and only they reach the missing list.

#include <cstdint>
#include <optional>

namespace qrv {

enum class StatementLineState : uint8_t {
    Open = 0,  // stored by an earlier run, not matched
    Cleared = 1,  // cleared by a completed reconciliation (final)
    SavedMatched = 2,  // matched or removed in an earlier run whose work was saved
    MatchedThisRun = 3,  // was 0; matched or removed in this run
    UnmarkedThisRun = 4,  // was 2; unmarked again in this run
    ImportedOpen = 5,  // imported in this run, not matched
    ImportedMatched = 6,  // imported in this run, then matched or removed
};

enum class StatementLineEvent { Matched, UnmarkAll, RunUndone, WorkSaved, Finished, BatchLineMade };

// The state a stored GLRD:Marked value stands for; none for a value outside 0 to 6.
std::optional<StatementLineState> statementLineState(uint8_t marked);

struct StatementLineMove {
    bool deleted = false;
    StatementLineState to;  // when not deleted (unchanged when the event leaves the line alone)
    bool changes(StatementLineState from) const { return deleted || to != from; }
};
StatementLineMove afterEvent(StatementLineState from, StatementLineEvent event);

// Open lines are matched and listed as missing.
bool isOpenLine(StatementLineState state);
// States that exist only inside a run.
bool isRunState(StatementLineState state);

}  // namespace qrv
