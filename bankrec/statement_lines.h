#pragma once
// The imported bank statement lines of one account (GLRECDET) and the moves of their matching
// states (ledger/statement_line_state.h) as the reconciliation writes them. Every write goes into
// the caller's unit of work.

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/records/unit_of_work.h"
#include "data/glrec.h"
#include "ledger/statement_line_state.h"
#include "runtime/values/decimal.h"

namespace qrv {

// The account's lines in the statement line file's account order.
std::vector<GLRECDETRecord> statementLinesOf(std::string_view account);

// Moves every line of the account by the event (deleting those it deletes).
[[nodiscard]] Result moveStatementLines(std::string_view account, StatementLineEvent event);
// Moves one line by the event and writes it; a line the event leaves alone is not written.
[[nodiscard]] Result moveStatementLine(GLRECDETRecord& line, StatementLineEvent event);

// Whether an adjusting batch line made for one of the account's lines is still unposted.
bool hasUnpostedBatchLines(std::string_view account);

// The statement's totals over the lines of a period that no completed reconciliation cleared, as
// the import takes them (a positive amount a deposit; a zero or negative one a check when it carries
// a check number, else another charge) or as the statement-line list sums the lines it shows (a
// numbered line a check with its sign, so a positive one lowers the checks; an unnumbered positive
// one a deposit, a negative one another charge). Checks and other charges are kept positive.
enum class StatementTotalling { Import, List };
struct StatementPeriodTotals {
    Decimal deposits, checks, other;
    Decimal net() const { return deposits - checks - other; }  // the lines' sum
};
StatementPeriodTotals periodTotals(const std::vector<GLRECDETRecord>& lines, Date start, Date end,
                                   StatementTotalling totalling);

}  // namespace qrv
