#pragma once
// The marking list of a reconciliation: one entry per posted line of the account that is offered
// for marking (status 'N' or 'M') and inside the cut-off, with the running totals of the marked
// checks and marked deposits (signed sums: checks are negative). Marks live here until the work
// is saved or finished; nothing is written by marking.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/glrec.h"
#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct MarkingEntry {
    uint32_t recordId = 0;  // GLT:RecordID
    std::string checkNo;
    Date date;
    std::string description;  // the line's description or its payee (40 characters)
    std::string periodLabel;
    bool isCheck = false;  // joins the marked checks, else the marked deposits
    Decimal amount;  // signed
    bool marked = false;
    std::string sortCheckNo;
    size_t fillOrder = 0;  // its place in the order the list was filled in
};

// Marks carried over a change of cut-off, by ledger line.
using SavedMarks = std::map<uint32_t, bool>;

enum class MarkingColumn { CheckNo, Date, Unmarked, Marked, Description, Period, RecordId };
enum class MarkingSearch { CheckNo, Date, Amount, Description, Period, RecordId };

class MarkingList {
public:
    // Loads the account's lines; a line's mark is its stored status, or the saved mark when one is
    // given for it. Sorted by check number (lines without one first), date and description.
    void fill(const GLRECRecord& reconciliation, const SavedMarks* saved = nullptr);
    void clear();

    const std::vector<MarkingEntry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const MarkingEntry& operator[](size_t i) const { return entries_.at(i); }

    Decimal clearedChecks() const { return clearedChecks_; }
    Decimal clearedDeposits() const { return clearedDeposits_; }
    bool nothingMarked() const { return clearedChecks_.isZero() && clearedDeposits_.isZero(); }

    // Marks or unmarks one entry, keeping its running total.
    void toggle(size_t i);
    void mark(size_t i);
    // Marks every entry from `from` to `to` (either order) not yet marked; marks outside stay.
    void markRange(size_t from, size_t to);
    void markAll();
    void unmarkAll();
    // Marks each unmarked entry whose check number read as a number lies in [low, high]; the
    // entries marked, in list order.
    std::vector<size_t> markCheckNumbers(uint64_t low, uint64_t high);

    // The marks as they stand, by ledger line.
    SavedMarks marks() const;

    void sortBy(MarkingColumn column, bool descending);
    void restoreFillOrder();
    // The index of the entry for a ledger line.
    std::optional<size_t> find(uint32_t recordId) const;
    // The next entry after `from` that matches, going round to `from` itself; none when none does.
    std::optional<size_t> search(MarkingSearch type, const std::string& text, Date date, const Decimal& amount,
                                 uint32_t recordId, size_t from) const;
    std::optional<size_t> firstCheck() const;

private:
    void addToTotal(const MarkingEntry& e, int sign);
    std::vector<MarkingEntry> entries_;
    Decimal clearedChecks_, clearedDeposits_;
};

}  // namespace qrv
