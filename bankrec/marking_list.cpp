/*
 * Holds the entries in memory with two running totals and keeps both in step. The fill builds them
 * from the ledger lines; after that a mark changes through toggle, or in unmarkAll, which resets
 * marks and totals together. Indexes are positions in the current order, so sorting, restoring the
 * order or filling again makes earlier ones stale; a record id looked up again with find still
 * leads to its entry.
 */
#include "bankrec/marking_list.h"

#include <algorithm>

#include "bankrec/account_lines.h"
#include "bankrec/cash_line.h"
#include "bankrec/check_number.h"
#include "ledger/cleared_status.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr size_t kMarkingDescriptionWidth = 40;

bool fillOrderLess(const MarkingEntry& a, const MarkingEntry& b) {
    if (a.sortCheckNo != b.sortCheckNo) return a.sortCheckNo < b.sortCheckNo;
    if (a.date != b.date) return a.date < b.date;
    return a.description < b.description;
}

}  // namespace

void MarkingList::clear() {
    entries_.clear();
    clearedChecks_ = Decimal();
    clearedDeposits_ = Decimal();
}

void MarkingList::fill(const GLRECRecord& reconciliation, const SavedMarks* saved) {
    clear();
    PayeeNames payees;
    forEachAccountLine(reconciliation.AccountNumber.str(), [&](const GLTRANSRecord& line) {
        const std::optional<ClearedStatus> status = kindOf<ClearedStatus>(line.ClearedStatus.str());
        if (!offeredForMarking(status) || afterCutoff(line, reconciliation)) return true;
        MarkingEntry e;
        e.recordId = line.RecordID;
        e.checkNo = clip(line.CheckNo.str());
        e.date = line.TransDate;
        e.description = cashLineDescription(line, kMarkingDescriptionWidth, payees);
        e.periodLabel = clip(line.FiscalPeriodLabel.str());
        e.isCheck = isCheckLine(line);
        e.amount = signedAmount(line);
        e.marked = status == ClearedStatus::Marked;
        // A saved mark overrides the stored status both ways: an entry the user unmarked stays
        // unmarked though its line is stored as marked.
        if (saved) {
            auto found = saved->find(line.RecordID);
            if (found != saved->end()) e.marked = found->second;
        }
        e.sortCheckNo = markingSortForm(e.checkNo);
        entries_.push_back(std::move(e));
        return true;
    });
    // Places are numbered after the sort, so restoreFillOrder returns to this order and not to the
    // one the lines were read in.
    std::stable_sort(entries_.begin(), entries_.end(), fillOrderLess);
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].fillOrder = i;
        if (entries_[i].marked) addToTotal(entries_[i], +1);
    }
}

void MarkingList::addToTotal(const MarkingEntry& e, int sign) {
    // The side is chosen by isCheck, not by the sign. Marking a check of -50.00 takes the marked
    // checks from 0 to -50.00; unmarking it adds 50.00 back.
    Decimal& total = e.isCheck ? clearedChecks_ : clearedDeposits_;
    total += sign > 0 ? e.amount : -e.amount;
}

void MarkingList::toggle(size_t i) {
    MarkingEntry& e = entries_.at(i);
    e.marked = !e.marked;
    addToTotal(e, e.marked ? +1 : -1);
}

void MarkingList::mark(size_t i) {
    // Toggling a marked entry would unmark it and take its amount out, so this test is what lets
    // ranges and markAll run over entries already marked.
    if (!entries_.at(i).marked) toggle(i);
}

void MarkingList::markRange(size_t from, size_t to) {
    if (from > to) std::swap(from, to);
    // Both ends are included and an end past the list is cut off: 2 to 9 in a list of five marks
    // entries 2, 3 and 4.
    for (size_t i = from; i <= to && i < entries_.size(); ++i) mark(i);
}

void MarkingList::markAll() {
    for (size_t i = 0; i < entries_.size(); ++i) mark(i);
}

void MarkingList::unmarkAll() {
    for (MarkingEntry& e : entries_) e.marked = false;
    clearedChecks_ = Decimal();
    clearedDeposits_ = Decimal();
}

std::vector<size_t> MarkingList::markCheckNumbers(uint64_t low, uint64_t high) {
    std::vector<size_t> marked;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Entries marked before are left out of the result, which holds just the ones this call
        // changed.
        if (entries_[i].marked) continue;
        const uint64_t number = checkNumberValue(entries_[i].checkNo);
        if (number < low || number > high) continue;
        mark(i);
        marked.push_back(i);
    }
    return marked;
}

SavedMarks MarkingList::marks() const {
    SavedMarks m;
    // Unmarked entries are stored as false, so that a later fill can tell them from lines that
    // have no saved mark.
    for (const MarkingEntry& e : entries_) m[e.recordId] = e.marked;
    return m;
}

void MarkingList::sortBy(MarkingColumn column, bool descending) {
    auto key = [column](const MarkingEntry& a, const MarkingEntry& b) -> int {
        auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
        const Decimal zero;
        switch (column) {
            case MarkingColumn::CheckNo: return cmp(a.sortCheckNo, b.sortCheckNo);
            case MarkingColumn::Date: return cmp(static_cast<int32_t>(a.date), static_cast<int32_t>(b.date));
            // A marked entry counts as zero in this column, so it sorts between the negative and
            // the positive amounts.
            case MarkingColumn::Unmarked: return cmp(a.marked ? zero : a.amount, b.marked ? zero : b.amount);
            case MarkingColumn::Marked: return cmp(a.marked ? a.amount : zero, b.marked ? b.amount : zero);
            case MarkingColumn::Description: return cmp(a.description, b.description);
            case MarkingColumn::Period: return cmp(a.periodLabel, b.periodLabel);
            case MarkingColumn::RecordId: return cmp(a.recordId, b.recordId);
        }
        return 0;
    };
    // The stable sort leaves ties in their previous order: sorting by date and then by description
    // keeps equal descriptions in date order.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const MarkingEntry& a, const MarkingEntry& b) {
        const int c = key(a, b);
        return descending ? c > 0 : c < 0;
    });
}

void MarkingList::restoreFillOrder() {
    std::sort(entries_.begin(), entries_.end(),
              [](const MarkingEntry& a, const MarkingEntry& b) { return a.fillOrder < b.fillOrder; });
}

std::optional<size_t> MarkingList::find(uint32_t recordId) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].recordId == recordId) return i;
    return std::nullopt;
}

std::optional<size_t> MarkingList::search(MarkingSearch type, const std::string& text, Date date, const Decimal& amount,
                                          uint32_t recordId, size_t from) const {
    const std::string wanted = clip(text);
    auto matches = [&](const MarkingEntry& e) {
        switch (type) {
            case MarkingSearch::CheckNo: return !wanted.empty() && sameText(wanted, e.checkNo);
            case MarkingSearch::Date: return date != 0 && e.date == date;
            // Signs are ignored, so 50.00 also finds a check of -50.00.
            case MarkingSearch::Amount: return !amount.isZero() && amount.abs() == e.amount.abs();
            case MarkingSearch::Description:
                return !wanted.empty() && upper(clip(e.description)).find(upper(wanted)) != std::string::npos;
            case MarkingSearch::Period: return !wanted.empty() && sameTextNoCase(wanted, e.periodLabel);
            case MarkingSearch::RecordId: return recordId != 0 && e.recordId == recordId;
        }
        return false;
    };
    const size_t n = entries_.size();
    // Starting at step 1 tries `from` last: in a list of five, from 3, the order is 4, 0, 1, 2, 3.
    // An empty list never reaches the division by n.
    for (size_t step = 1; step <= n; ++step) {
        const size_t i = (from + step) % n;
        if (matches(entries_[i])) return i;
    }
    return std::nullopt;
}

std::optional<size_t> MarkingList::firstCheck() const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].checkNo.empty()) return i;
    return std::nullopt;
}

}  // namespace qrv
