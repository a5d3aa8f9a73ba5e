/*
 * Keeps the cash-flow categories: seeds the nine defaults, lists them, renumbers them after a move
 * and finds a free number in a category. Stored sort ids are decimals; sortHundredths and
 * sortDecimal convert them at the edge, so the rest compares plain integers. A move takes two
 * calls: cashFlowRowsAfterMove works out the new list in memory, and writeCashFlowOrder compares
 * it with the stored rows and writes the differences. Seeding inserts the categories before it
 * touches the line items, which are then pointed at the record ids those inserts gave.
 */
#include "statement_design/cash_flow_categories.h"

#include <array>
#include <map>
#include <set>

#include "data/glmaster.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr int kHundred = 100;

struct DefaultCategory {
    int sort;
    CashFlowActivity activity;
    const char* description;
};
// In the order they are inserted.
constexpr std::array<DefaultCategory, 9> kDefaults = {{
    {100, CashFlowActivity::Operating, "Operating Activities"},
    {101, CashFlowActivity::Operating, "Cash Received for Income"},
    {102, CashFlowActivity::Operating, "Cash Paid for Expenses"},
    {200, CashFlowActivity::Investing, "Investing Activities"},
    {201, CashFlowActivity::Investing, "Purchase or Sale of Assets"},
    {202, CashFlowActivity::Investing, "Loans Made to Suppliers or Received from Customers"},
    {300, CashFlowActivity::Financing, "Financing Activities"},
    {301, CashFlowActivity::Financing, "Proceeds From Issuing Short-term or Long-term Debt"},
    {302, CashFlowActivity::Financing, "Payments of Dividends"},
}};
// Indexes into kDefaults, and so into the ids array that seedCashFlowCategories fills in the same
// order: kLoans = 5 is the row sorted 202. Adding or reordering default rows means changing these
// numbers too.
enum DefaultRow { kIncome = 1, kExpenses = 2, kAssets = 4, kLoans = 5, kDividends = 8 };

Decimal sortDecimal(int hundredths) { return Decimal::fromParts(hundredths, 2); }

int headingOf(CashFlowActivity a) {
    switch (a) {
        case CashFlowActivity::Operating: return 1;
        case CashFlowActivity::Investing: return 2;
        case CashFlowActivity::Financing: return 3;
    }
    return 1;
}

// Looks only at accounts that are direct members; a member that is itself a line item is passed
// over, not searched. An account that cannot be fetched counts as no sales account.
bool holdsSalesAccount(uint16_t groupId) {
    for (const GLGRPMEMRecord& m : membersOf(groupId)) {
        if (memberKind(m) != MemberKind::Account) continue;
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = m.MemberAccount;
        if (a.file().tryFetch("KEYACCOUNT") == 0 && kindOf<AccountType>(a.rec.AccountType.str()) == AccountType::Sales)
            return true;
    }
    return false;
}

// Every line item its default category, each format's income statement starting at its first item
// that begins it.
Result classifyLineItems(const std::array<uint32_t, 9>& ids) {
    std::set<uint16_t> incomeStarted;
    for (const GLGROUPRecord& item : lineItemsInSortOrder()) {
        // The starting item is entered before the test below, so it already counts as income
        // statement. The set is keyed by format because items of several formats pass through this
        // one loop, and each format crosses over at its own item.
        if (item.STATEMENTSTART == 1) incomeStarted.insert(item.StatementID);
        uint32_t category;
        if (incomeStarted.count(item.StatementID)) {
            category = ids[holdsSalesAccount(item.GROUPID) ? kIncome : kExpenses];
        } else {
            const std::string account = item.AccountNumber.str();
            // Account "2100" gives kLoans and "3000" gives kDividends; other numbers, and a blank
            // one, give kAssets.
            category = ids[account.starts_with("2") ? kLoans : account.starts_with("3") ? kDividends : kAssets];
        }
        if (item.CashFlowID == category) continue;
        LocalRecord<GLGROUPRecord> g;
        g.rec.GROUPID = item.GROUPID;
        // An item that cannot be fetched again is skipped and does not fail the seeding.
        if (g.file().tryFetch("KEYGROUPID") != 0) continue;
        g.rec.CashFlowID = category;
        if (Result saved = g.file().updated("Saving GLGroup"); saved.failed()) return saved;
    }
    return {};
}

}  // namespace

// The two places here must match the scale in sortDecimal, so that a sort id survives the round
// trip: 102 is stored as 1.02 and read back as 102.
int sortHundredths(const GLCFLOWRecord& row) { return static_cast<int>(row.SORTID.value().rounded(2).mantissa()); }

bool isCategoryHeading(int sort) { return sort % kHundred == 0; }

std::string cashFlowListText(const GLCFLOWRecord& row) {
    return (isCategoryHeading(sortHundredths(row)) ? "" : "    ") + clip(row.Description.str());
}

std::string_view activityText(CashFlowActivity activity) {
    switch (activity) {
        case CashFlowActivity::Operating: return "Operating Activities";
        case CashFlowActivity::Investing: return "Investing Activities";
        case CashFlowActivity::Financing: return "Financing Activities";
    }
    return {};
}

std::optional<CashFlowActivity> activityOfText(std::string_view text) {
    for (CashFlowActivity a : {CashFlowActivity::Operating, CashFlowActivity::Investing, CashFlowActivity::Financing})
        if (sameText(text, activityText(a))) return a;
    return std::nullopt;
}

std::vector<CashFlowRow> cashFlowRows() {
    std::vector<CashFlowRow> out;
    LocalRecord<GLCFLOWRecord> r;
    r.file().set("KEYSORTID");
    while (r.file().tryNext() == 0)
        out.push_back({r.rec.RECORDID, sortHundredths(r.rec), kindOf<CashFlowActivity>(r.rec.CATEGORY.str()),
                       clip(r.rec.Description.str())});
    return out;
}

// Inserts without looking for existing rows, so call it only while the list is empty.
Result seedCashFlowCategories() {
    std::optional<Result> seeded =
        UnitOfWork({&GLCFLOWRecord::descriptor(), &GLGROUPRecord::descriptor()}, "Insert").attemptNow([] {
            std::array<uint32_t, 9> ids{};
            for (size_t i = 0; i < kDefaults.size(); ++i) {
                LocalRecord<GLCFLOWRecord> r;
                r.rec.SORTID = sortDecimal(kDefaults[i].sort);
                r.rec.CATEGORY = letterOf(kDefaults[i].activity);
                r.rec.Description = kDefaults[i].description;
                if (Result added = r.file().inserted("Inserting GLCFlow"); added.failed()) return added;
                ids[i] = r.rec.RECORDID;
            }
            return classifyLineItems(ids);
        });
    // No value means the write lock was held and nothing was attempted. That is returned as
    // success, so the caller cannot tell from the result whether rows were made.
    return seeded.value_or(Result{});
}

std::vector<CashFlowRow> cashFlowRowsAfterMove(const std::vector<CashFlowRow>& rows, int position, int direction) {
    const int n = static_cast<int>(rows.size());
    if (position < 1 || position > n || isCategoryHeading(rows[position - 1].sort)) return {};
    // Row 1 is the first heading; moving row 2 above it would leave a sub-category under no
    // heading.
    if (direction < 0 && position < 3) return {};
    if (direction > 0 && position == n) return {};
    std::vector<CashFlowRow> moved = rows;
    // The neighbour may be a heading, and that is how a sub-category changes category. With 100,
    // 101, 200, 201, moving the fourth row up gives 100, 101, 201, 200, and the loop below turns
    // 201 into 102 with the operating activity.
    std::swap(moved[position - 1], moved[position - 1 + direction]);
    int heading = 1, next = heading * kHundred + 1;
    std::optional<CashFlowActivity> activity = CashFlowActivity::Operating;
    for (CashFlowRow& r : moved) {
        if (isCategoryHeading(r.sort)) {
            if (r.sort / kHundred > heading) {
                heading = r.sort / kHundred;
                activity = r.activity;
                next = r.sort + 1;
            }
            continue;
        }
        r.sort = next++;
        r.activity = activity;
    }
    return moved;
}

Result writeCashFlowOrder(const std::vector<CashFlowRow>& rows) {
    std::map<uint32_t, const CashFlowRow*> wanted;
    for (const CashFlowRow& r : rows) wanted[r.id] = &r;
    return UnitOfWork({&GLCFLOWRecord::descriptor()}, "Save").run([&] {
        // cashFlowRows returns a finished copy, so changing SORTID in this loop does not disturb a
        // read that runs along the sort key.
        for (const CashFlowRow& stored : cashFlowRows()) {
            auto w = wanted.find(stored.id);
            if (w == wanted.end() || (w->second->sort == stored.sort && w->second->activity == stored.activity))
                continue;
            // cashFlowRowsAfterMove counts on past 99, so a hundredth sub-category under heading 1
            // would get 200, the number of a heading. Failing here gives up the whole save.
            if (!isCategoryHeading(stored.sort) && isCategoryHeading(w->second->sort))
                return Result::failed("The category has no room for another sub-category.");
            LocalRecord<GLCFLOWRecord> r;
            r.rec.RECORDID = stored.id;
            if (r.file().tryFetch("KEYRECORDID") != 0) continue;
            r.rec.SORTID = sortDecimal(w->second->sort);
            r.rec.CATEGORY = letterOf(w->second->activity);
            if (Result saved = r.file().updated("Saving GLCFlow"); saved.failed()) return saved;
        }
        return Result{};
    });
}

// Leaving out `self` lets a row that is being edited keep its own number. With 101, 102 and 104
// taken by others, operating activities gives 103.
std::optional<int> freeSubCategorySort(CashFlowActivity activity, uint32_t self) {
    std::set<int> taken;
    for (const CashFlowRow& r : cashFlowRows())
        if (r.id != self) taken.insert(r.sort);
    const int heading = headingOf(activity) * kHundred;
    for (int sort = heading + 1; sort < heading + kHundred; ++sort)
        if (!taken.count(sort)) return sort;
    return std::nullopt;
}

}  // namespace qrv
