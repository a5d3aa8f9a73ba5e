#pragma once
// The lines of the check register and their rules: the posted lines of the set's account that
// its ranges, statuses and instant-check switch select (every value a bound name of the filter), in
// the set's order; whether a line counts as a check; the payee description; the check number's
// sort key and value; and the gaps in the numbering.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/line_selection.h"
#include "reports/transactions/ledger_line_row.h"
#include "suite/records/limits.h"

namespace qrv {

enum class RegisterOrder { CheckNumber = 0, EntryOrder = 1, CheckDate = 2, Journal = 3 };

// The selection of the set's lines (open "To" bounds open).
LineSelection registerFilter(const GLLIMITSRecord& set);

// The cash disbursements journal's: the posted lines with a check number of the set's account (its
// text as typed), within the set's periods, dates, amounts and check numbers as the register has them.
LineSelection checkLineSelection(const GLLIMITSRecord& set);

// The set's lines in its order; `texts` receives what the rows' texts view.
std::vector<LedgerLineRow> registerLines(const GLLIMITSRecord& set, std::shared_ptr<const LedgerLineTexts>& texts);

// A payables or payroll line is a check, a receipt or sales line a deposit, any other a check when
// its check number is a number.
bool isCheckLine(const LedgerLineRow& row);

// "(12) Riverside Lum (Inv#456) - Void Check": the payee, its invoice or bill, then the line's own
// description, cut to 50 characters.
std::string registerDescription(const LedgerLineRow& row);

// The sort key of a check number: a split check's ":n" cut off, a number zero-filled to 15 places.
std::string registerCheckKey(std::string_view checkNo);

// The number a check number stands for: its leading digits (after blanks), 0 when it has none;
// numbers too large to hold count as the largest.
long long leadingCheckNumberValue(std::string_view checkNo);

// The gap between the previous printed check number and this one ("1003 TO 1004", "1002"): only
// when both are numbers and this one lies more than one above the previous.
std::optional<std::string> missingChecks(long long previous, long long current);

}  // namespace qrv
