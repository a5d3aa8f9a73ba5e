/*
 * Reads an account's statement lines into a vector, moves their match states and totals them over
 * a period. A move asks afterEvent what the event does to the line's current state, then deletes
 * or rewrites the stored record, tagging a failure with the step it happened in. Nothing here
 * opens a unit of work, so a caller that needs several moves to stand or fall together must hold
 * one around them.
 */
#include "bankrec/statement_lines.h"

#include "bankrec/file_error_box.h"
#include "bankrec/ofx_values.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"

namespace qrv {

std::vector<GLRECDETRecord> statementLinesOf(std::string_view account) {
    std::vector<GLRECDETRecord> lines;
    LocalRecord<GLRECDETRecord> line;
    line.rec.GLACCOUNT = std::string(account);
    // Only the account is set before positioning, so the walk starts at its first line and ends at
    // the first line of another account or any read error.
    line.file().setAt("KEYACCOUNT");
    while (line.file().tryNext() == 0 && sameTextNoCase(line.rec.GLACCOUNT.str(), account)) lines.push_back(line.rec);
    return lines;
}

namespace {

// The tag a failed write of a line names, by the event and the state written.
std::string writeTag(StatementLineEvent event, const StatementLineMove& move) {
    using S = StatementLineState;
    switch (event) {
        case StatementLineEvent::RunUndone:
            if (move.deleted) return "|during DELETE(GLRecDet), CancelGLRecDet03";
            return move.to == S::Open ? "|during PUT(GLRecDet), CancelGLRecDet01"
                                      : "|during PUT(GLRecDet), CancelGLRecDet02";
        case StatementLineEvent::UnmarkAll:
            return move.to == S::UnmarkedThisRun ? "|during PUT(GLRecDet), UnMarkAll01"
                   : move.to == S::Open          ? "|during PUT(GLRecDet), UnMarkAll02"
                                                 : "|during PUT(GLRecDet), UnMarkAll03";
        case StatementLineEvent::WorkSaved:
            return move.to == S::SavedMatched ? "|during PUT(GLRecDet), SaveMarked02"
                                              : "|during PUT(GLRecDet), SaveMarked03";
        case StatementLineEvent::Finished:
            return move.to == S::Cleared ? " saving GLRecDet, Finish02" : " saving GLRecDet, Finish03";
        default: return " Saving GLRecDet";
    }
}

}  // namespace

Result moveStatementLine(GLRECDETRecord& line, StatementLineEvent event) {
    const std::optional<StatementLineState> state = statementLineState(line.Marked);
    // A mark that is no known state is left as it stands and counts as success.
    if (!state) return {};
    const StatementLineMove move = afterEvent(*state, event);
    if (!move.changes(*state)) return {};
    // The record is fetched again by its id so that only the mark changes; other fields of the
    // caller's copy are not written.
    LocalRecord<GLRECDETRecord> stored;
    stored.rec.RECORDID = line.RECORDID;
    if (stored.file().tryFetch("KEYRECORDID") != 0) return {};  // gone meanwhile
    if (move.deleted) return taggedFileError(stored.file().deleted(""), writeTag(event, move));
    stored.rec.Marked = static_cast<uint8_t>(move.to);
    line.Marked = stored.rec.Marked;
    return taggedFileError(stored.file().updated(""), writeTag(event, move));
}

Result moveStatementLines(std::string_view account, StatementLineEvent event) {
    // The loop runs over copies, so deleting records does not disturb it. It stops at the first
    // failure, with earlier moves already written.
    for (GLRECDETRecord& line : statementLinesOf(account))
        if (Result o = moveStatementLine(line, event); !o.ok()) return o;
    return {};
}

bool hasUnpostedBatchLines(std::string_view account) {
    for (const GLRECDETRecord& line : statementLinesOf(account))
        if (line.BatchLineID != 0) return true;
    return false;
}

StatementPeriodTotals periodTotals(const std::vector<GLRECDETRecord>& lines, Date start, Date end,
                                   StatementTotalling totalling) {
    StatementPeriodTotals t;
    for (const GLRECDETRecord& line : lines) {
        // Both end dates belong to the period.
        if (line.Date < start || line.Date > end) continue;
        if (statementLineState(line.Marked) == StatementLineState::Cleared) continue;
        const Decimal& amount = line.AMOUNT;
        // A numbered line of +50 gives deposits 50 under Import but checks -50 under List; net()
        // is 50 either way.
        const bool numbered = clip(line.CHECKNO.str()) != kNoCheckNumber;
        if (totalling == StatementTotalling::List && numbered) t.checks -= amount;
        else if (amount > Decimal()) t.deposits += amount;
        else if (numbered) t.checks -= amount;
        else t.other -= amount;
    }
    return t;
}

}  // namespace qrv
