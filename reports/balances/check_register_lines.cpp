/*
 * Turns a saved set into the register's rows: the ticked ranges, statuses and switches become
 * filter clauses with bound values, the reader gathers the matching lines, and they are sorted in
 * the set's order. The range clauses are shared with the cash disbursements selection, so a change
 * to them affects both reports. The remaining functions are plain rules on a single line or check
 * number, which the register applies while printing. Rows view texts owned elsewhere, so a caller
 * must keep the shared texts for as long as it uses the rows.
 */
#include "reports/balances/check_register_lines.h"

#include <limits>

#include "reports/transactions/detail_gathering.h"
#include "runtime/reports/row_order.h"
#include "runtime/values/text.h"
#include "suite/services/limit_ranges.h"

namespace qrv {

namespace {

// The limits the register and the cash disbursements journal share.
std::vector<std::vector<std::string>> checkingAccountLimits(const GLLIMITSRecord& s, LineSelectionBuilder& b) {
    // Each piece is a group of clauses, added only for a range that is switched on. Values are
    // bound in the builder passed in, so the text is usable only with that builder's selection.
    std::vector<std::vector<std::string>> pieces;
    if (s.SELECTEDFP) pieces.push_back(b.range("GLT:FiscalPeriod", periodRange(s), false));
    if (s.SELECTEDDATES) pieces.push_back(b.range("GLT:TransDate", dateRange(s), false));
    if (s.SELECTEDAMOUNTS) pieces.push_back(b.range("GLT:Amount", amountRange(s), false));
    if (s.SELECTEDCHECKS) pieces.push_back(b.range("GLT:CheckNo", checkNumberRange(s), true));
    return pieces;
}

// The statuses ticked: all or none selects every line; one ticked selects that status alone
// (Outstanding: 'N'); two ticked leave out the third status (without Outstanding: not 'N', so a
// line with a blank status stays).
std::optional<std::string> statusClause(const GLLIMITSRecord& s, LineSelectionBuilder& b) {
    const bool cleared = s.INCLUDECLEARED, marked = s.INCLUDEMARKED, outstanding = s.INCLUDEOUTSTANDING;
    const int ticked = int(cleared) + int(marked) + int(outstanding);
    if (ticked == 0 || ticked == 3) return std::nullopt;
    // With two ticked, the letter is that of the one left out: Cleared and Outstanding ticked
    // gives "M" with "<>", which drops the marked lines alone.
    const char* letter = ticked == 1 ? (cleared ? "C" : marked ? "M" : "N") : (!cleared ? "C" : !marked ? "M" : "N");
    return std::string("UPPER(GLT:ClearedStatus)") + (ticked == 1 ? "=" : "<>") + b.bind(Value(std::string(letter)));
}

}  // namespace

LineSelection registerFilter(const GLLIMITSRecord& s) {
    LineSelectionBuilder b;
    b.selection.key = "KEYACCOUNTFP";
    // Both sides are upper-cased, so the case in which the account was typed does not matter.
    std::vector<std::vector<std::string>> pieces{
        {"UPPER(GLT:AccountNumber)=" + b.bind(Value(upper(clip(s.AccountFrom.str()))))}};
    for (std::vector<std::string>& piece : checkingAccountLimits(s, b)) pieces.push_back(std::move(piece));
    if (std::optional<std::string> status = statusClause(s, b)) pieces.push_back({*status});
    // The text is exactly 16 characters long, matching the LEFT; changing one requires changing
    // the other.
    if (s.TYPEG) pieces.push_back({"LEFT(GLT:Description,16)=" + b.bind(Value(std::string("Instant Check to")))});
    b.selection.text = joinedFilterClauses(pieces);
    return std::move(b.selection);
}

LineSelection checkLineSelection(const GLLIMITSRecord& s) {
    LineSelectionBuilder b;
    // The first two clauses stand without a comparison and test that the field is filled. Statuses
    // and the instant-check switch play no part here.
    std::vector<std::vector<std::string>> pieces{
        {"GLT:Posted", "GLT:CheckNo", "GLT:AccountNumber=" + b.bind(Value(clip(s.AccountFrom.str())))}};
    for (std::vector<std::string>& piece : checkingAccountLimits(s, b)) pieces.push_back(std::move(piece));
    b.selection.text = joinedFilterClauses(pieces);
    return std::move(b.selection);
}

std::string registerCheckKey(std::string_view checkNo) {
    std::string work = clip(checkNo);
    // Only a colon second from the end is cut, so "1005:2" becomes "1005" and the parts of a split
    // check sort together. Zero-filling then makes text order agree with number order, with 999
    // ahead of 1000.
    if (work.size() >= 2 && work[work.size() - 2] == ':') work.resize(work.size() - 2);
    return checkSortKey(work);
}

std::vector<LedgerLineRow> registerLines(const GLLIMITSRecord& set, std::shared_ptr<const LedgerLineTexts>& texts) {
    std::vector<LedgerLineRow> rows;
    LedgerLineReader reader(registerFilter(set), set.SKIPZEROBALANCE != 0);
    texts = reader.texts();
    reader.read([&](LedgerLineRow&& row) { rows.push_back(std::move(row)); });
    // Lines with equal leading keys fall back on a second one: the check number within a day, the
    // date within a check number. An unknown order sorts by check number.
    switch (static_cast<RegisterOrder>(set.TYPES)) {
        case RegisterOrder::EntryOrder: sortRowsBy(rows, [](const LedgerLineRow& r) { return r.recordId; }); break;
        case RegisterOrder::CheckDate:
            sortRowsBy(rows, [](const LedgerLineRow& r) { return std::pair(r.date.day, registerCheckKey(r.checkNo)); });
            break;
        case RegisterOrder::Journal:
            sortRowsBy(rows, [](const LedgerLineRow& r) {
                return std::tuple(upper(clip(r.journalId)), r.journalNo, r.lineNo, registerCheckKey(r.checkNo));
            });
            break;
        default:
            sortRowsBy(rows, [](const LedgerLineRow& r) { return std::pair(registerCheckKey(r.checkNo), r.date.day); });
            break;
    }
    return rows;
}

bool isCheckLine(const LedgerLineRow& row) {
    const std::string journal = upper(clip(row.journalId));
    // The journal decides before the number is looked at, so a receipt stays a deposit even when
    // it carries the customer's check number.
    if (journal == "A/P" || journal == "P/R") return true;
    if (journal == "C/R" || journal == "S/J") return false;
    return isNumeric(clip(row.checkNo)) && !clip(row.checkNo).empty();
}

// Builds the payee part from the details that fit the line's journal, then adds the line's own
// description. A sales line for customer 7, "Hill", bill 88, described "Framing" gives "(7) Hill
// (Bill#88) - Framing". Names are cut to 13 characters to leave room for the rest within the 50.
std::string registerDescription(const LedgerLineRow& line) {
    const LedgerLineDetails& row = line.details();
    const std::string journal = upper(clip(line.journalId));
    const std::string own = clip(line.description);
    std::string text;
    if (journal == "A/P") {
        if (row.vendorId) text = "(" + std::to_string(row.vendorId) + ") " + cutToChars(row.vendorName, 13);
        // Without a vendor the text would begin with the blank before the bracket, which
        // leftJustify removes.
        if (row.apInvoiceId)
            text = leftJustify(clip(text) +
                               (row.apInvoiceNo.empty() ? " (Unnumbered Invoice)" : " (Inv#" + row.apInvoiceNo + ")"));
        if (own == "Void Check" && clip(text) != "Void Check") text = "Void Check " + clip(text);
    } else if (journal == "A/R" || journal == "S/J" || journal == "C/R") {
        if (row.customerId) text = "(" + std::to_string(row.customerId) + ") " + cutToChars(row.customerName, 13);
        if (row.arInvoiceId)
            text = leftJustify(clip(text) +
                               (row.arInvoiceNo.empty() ? " (Unnumbered Billing)" : " (Bill#" + row.arInvoiceNo + ")"));
    } else if (journal == "P/R" && row.employeeId && !row.lastName.empty()) {
        text = "(" + std::to_string(row.employeeId) + ") " + row.lastName + " " + cutToChars(row.firstName, 1);
    }
    // With no payee found, the line's description stands alone, without the dash.
    text = clip(text).empty() ? std::string(line.description) : clip(text) + " - " + own;
    return clip(cutToChars(text, 50));
}

// Reads digits up to the first other character, so "1005:2" gives 1005 and "A12" gives 0.
long long leadingCheckNumberValue(std::string_view checkNo) {
    size_t i = checkNo.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    long long value = 0;
    for (; i < checkNo.size() && checkNo[i] >= '0' && checkNo[i] <= '9'; ++i) {
        const int digit = checkNo[i] - '0';
        // Tested before multiplying, so the value cannot overflow: the largest value itself is
        // still read exactly, and one more returns the largest.
        if (value > (std::numeric_limits<long long>::max() - digit) / 10) return std::numeric_limits<long long>::max();
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::string> missingChecks(long long previous, long long current) {
    // Equal or falling numbers, as with split checks or other sort orders, are no gap.
    if (previous <= 0 || current <= 0 || current <= previous + 1) return std::nullopt;
    // Exactly one number is missing, as from 1001 to 1003, so it is named alone instead of as a
    // range.
    if (current - 1 == previous + 1) return std::to_string(current - 1);
    return std::to_string(previous + 1) + " TO " + std::to_string(current - 1);
}

}  // namespace qrv
