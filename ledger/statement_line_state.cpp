/*
 * Holds the transitions of a bank statement line as one pure function of state and event; it reads
 * and writes no record. A caller turns the stored number into a state, asks for the move, and then
 * deletes the line or stores the new state if the move changes anything.
 */
#include "ledger/statement_line_state.h"

namespace qrv {

std::optional<StatementLineState> statementLineState(uint8_t marked) {
    // The cast works because the enumerators equal the stored numbers: 6 becomes ImportedMatched,
    // while 7 gives none instead of a state no branch knows.
    if (marked > 6) return std::nullopt;
    return static_cast<StatementLineState>(marked);
}

StatementLineMove afterEvent(StatementLineState from, StatementLineEvent event) {
    using S = StatementLineState;
    auto to = [](S s) { return StatementLineMove{false, s}; };
    switch (event) {
        case StatementLineEvent::Matched:
            if (from == S::Open) return to(S::MatchedThisRun);
            // Back to 2 and not 3, so a line going 2, 4, 2 within a run still counts as saved
            // work, and undoing the run leaves it matched.
            if (from == S::UnmarkedThisRun) return to(S::SavedMatched);
            if (from == S::ImportedOpen) return to(S::ImportedMatched);
            break;
        case StatementLineEvent::UnmarkAll:
            if (from == S::SavedMatched) return to(S::UnmarkedThisRun);
            if (from == S::MatchedThisRun) return to(S::Open);
            if (from == S::ImportedMatched) return to(S::ImportedOpen);
            break;
        case StatementLineEvent::RunUndone:
            if (from == S::MatchedThisRun) return to(S::Open);
            if (from == S::UnmarkedThisRun) return to(S::SavedMatched);
            // The line did not exist before the run, so undoing removes it; the state given
            // alongside is only a filler.
            if (from == S::ImportedOpen || from == S::ImportedMatched) return {true, from};
            break;
        case StatementLineEvent::WorkSaved:
            if (from == S::MatchedThisRun || from == S::ImportedMatched) return to(S::SavedMatched);
            if (from == S::UnmarkedThisRun || from == S::ImportedOpen) return to(S::Open);
            break;
        case StatementLineEvent::Finished:
            if (from == S::SavedMatched || from == S::MatchedThisRun || from == S::ImportedMatched)
                return to(S::Cleared);
            if (from == S::UnmarkedThisRun || from == S::ImportedOpen) return to(S::Open);
            break;
        case StatementLineEvent::BatchLineMade:
            if (from == S::ImportedOpen) return to(S::Open);
            break;
    }
    // Pairs not listed above end here unchanged: a Cleared line stays Cleared under every event,
    // and changes() is then false.
    return to(from);
}

bool isOpenLine(StatementLineState state) {
    return state == StatementLineState::Open || state == StatementLineState::UnmarkedThisRun ||
           state == StatementLineState::ImportedOpen;
}

bool isRunState(StatementLineState state) {
    return state == StatementLineState::MatchedThisRun || state == StatementLineState::UnmarkedThisRun ||
           state == StatementLineState::ImportedOpen || state == StatementLineState::ImportedMatched;
}

}  // namespace qrv
