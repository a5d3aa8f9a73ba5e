/*
 * Copies a department's accounts and line items in one unit of work. offerDuplicationSources fills
 * the queue of departments to choose from; duplicateDepartment then runs a Duplicator for the
 * chosen one. Accounts are copied before line items, because each stage leaves a map from source
 * to copy, and the members and consolidation rows of the new items are written through those maps.
 * A failure in any step is returned up to run and ends the unit of work, while an account that
 * already exists is only noted and reported beside a successful result.
 */
#include "statement_design/department_duplication.h"

#include <algorithm>
#include <map>

#include "data/glmaster.h"
#include "data/glstmt.h"
#include "ledger/balance_rows.h"
#include "runtime/records/numbered_insert.h"
#include "runtime/records/file_error.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "statement_design/design_state.h"
#include "statement_design/line_item_members.h"
#include "statement_design/line_items.h"
#include "statement_design/sort_positions.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr size_t kDescriptionWidth = 40;

// The name is clipped before the suffix is added, so blanks at its end do not come between the
// two.
std::string named(const std::string& prefix, std::string_view name, const std::string& suffix) {
    return leftJustify(clip(prefix) + clip(name) + suffix, kDescriptionWidth);
}

bool accountExists(const std::string& number) {
    LocalRecord<GLMASTERRecord> a;
    a.rec.AccountNumber = number;
    return a.file().tryFetch("KEYACCOUNT") == 0;
}

// Serves a single duplication: the maps and counters start empty and are never reset. It keeps
// references to the request and the layout, so both must outlive it.
class Duplicator {
public:
    Duplicator(const DepartmentDuplication& d, const AccountNumberLayout& layout) : d_(d), layout_(layout) {}

    Result run(DuplicationOutcome& outcome) {
        const Result copied =
            UnitOfWork({&GLMASTERRecord::descriptor(), &GLBALRecord::descriptor(), &GLGROUPRecord::descriptor(),
                        &GLGRPMEMRecord::descriptor(), &GLDEPMEMRecord::descriptor(), &GLDEPRecord::descriptor()},
                       "Insert")
                .attempt([&] {
                    if (d_.createAccounts)
                        if (Result accounts = copyAccounts(); accounts.failed()) return accounts;
                    return d_.createLineItems ? copyLineItems() : Result{};
                });
        // After a failure no account was stored, so the count and the refusals are dropped.
        // itemsExisted_ is passed on either way.
        outcome = {copied.ok() ? newAccounts_ : 0, itemsExisted_, copied.ok() ? refused_ : std::vector<Result>{}};
        return copied;
    }

private:
    bool inScope(const GLGROUPRecord& item) const { return !d_.onlyFormat || item.StatementID == d_.format; }

    Result copyAccounts() {
        if (!departmentSegmentRange(layout_)) return {};
        // The sources are gathered before anything is inserted, so the read through the file does
        // not run into the copies it causes.
        std::vector<GLMASTERRecord> sources;
        {
            LocalRecord<GLMASTERRecord> a;
            a.file().setRecordOrder();
            while (a.file().tryNext() == 0)
                if (sameText(departmentOf(a.rec.AccountNumber.str(), layout_), d_.source)) sources.push_back(a.rec);
        }
        for (const GLMASTERRecord& source : sources) {
            const std::string number = withDepartment(source.AccountNumber.str(), d_.target, layout_);
            // Entered before the existence check, so that members can also be pointed at an
            // account that was already there. The key is clipped and in upper case, and
            // copyMembers must build it the same way.
            accounts_[upper(clip(source.AccountNumber.str()))] = number;
            if (accountExists(number)) {
                refuseAsDuplicates(number);
                continue;
            }
            if (Result failure = insertAccount(source, number); failure.failed()) return failure;
            ++newAccounts_;
        }
        return {};
    }

    // The account exists: it is not made again, nor its balance rows, each of which is there already.
    void refuseAsDuplicates(const std::string& number) {
        const std::string duplicate(fileErrorText(FileErrorCode::DuplicateKey));
        refused_.push_back(Result::failed(duplicate, "Inserting GLMaster"));
        LocalRecord<GLBALRecord> row;
        row.rec.AccountNumber = number;
        // Only the account number is set, so reading starts at that account's rows and stops at
        // the first row of another account.
        row.file().setAt("KEYACCOUNTFP");
        while (row.file().tryNext() == 0 && sameText(row.rec.AccountNumber.str(), number))
            refused_.push_back(Result::failed(duplicate, "Inserting GLBal"));
    }

    Result insertAccount(const GLMASTERRecord& source, const std::string& number) {
        LocalRecord<GLMASTERRecord> a;
        a.rec = source;
        // The source's record id must not be carried over; insertedNumbered gives the copy its
        // own.
        a.rec.RECORDID = 0;
        a.rec.AccountNumber = number;
        a.rec.Description = named(d_.accountPrefix, source.Description.str(), d_.accountSuffix);
        a.rec.BeginningBalance = Decimal(0);  // a copy has no history
        // The statements read an account's department from the account: the copy belongs to the new one.
        if (sameText(source.DepartmentID.str(), d_.source)) a.rec.DepartmentID = d_.target;
        if (Result added = insertedNumbered(a.file(), "Autoincrementing GLMaster", "Inserting GLMaster");
            added.failed())
            return added;
        return addBalanceRowsForAccount(number, Decimal(0));
    }

    Result copyLineItems() {
        std::vector<GLGROUPRecord> sources;
        for (const GLGROUPRecord& item : lineItemsInSortOrder()) {
            if (!inScope(item)) continue;
            // A single item of the target department within the scope stops the copying of all
            // line items. This is still a success, so accounts copied before it stay. The check
            // runs before the first insert, so no partial set of items is left.
            if (sameText(item.DepartmentID.str(), d_.target)) {
                itemsExisted_ = true;
                return {};
            }
            if (sameText(item.DepartmentID.str(), d_.source)) sources.push_back(item);
        }
        std::vector<std::pair<uint16_t, uint16_t>> placed;  // copy, source
        for (const GLGROUPRecord& source : sources) {
            uint16_t copy = 0;
            if (Result failure = insertItem(source, copy); failure.failed()) return failure;
            items_[source.GROUPID] = copy;
            placed.emplace_back(copy, source.GROUPID);
        }
        // The copies were inserted with position 0 and get their real place here, once all of them
        // exist.
        if (Result placedRight = writePositions(placedAfterSources(itemPositions(), placed)); placedRight.failed())
            return placedRight;
        // Members are copied in a second pass because an item may gather one that comes later in
        // the list; by now items_ holds every copy.
        for (const GLGROUPRecord& source : sources)
            if (Result failure = copyMembers(source.GROUPID, items_[source.GROUPID]); failure.failed()) return failure;
        return gatherCopies();
    }

    Result insertItem(const GLGROUPRecord& source, uint16_t& copy) {
        LocalRecord<GLGROUPRecord> g;
        g.rec = source;
        g.rec.GROUPID = 0;
        // Position 0 is only a placeholder until copyLineItems writes the positions.
        g.rec.SortID = 0;
        // A blank account number stays blank; putting a department into it would make a number out
        // of nothing.
        if (departmentSegmentRange(layout_) && !clip(source.AccountNumber.str()).empty())
            g.rec.AccountNumber = withDepartment(source.AccountNumber.str(), d_.target, layout_);
        g.rec.Description = named(d_.itemPrefix, source.Description.str(), d_.itemSuffix);
        g.rec.DepartmentID = d_.target;
        if (Result added = insertedNumbered(g.file(), "Autoincrementing GLGroup", "Inserting GLGroup"); added.failed())
            return added;
        copy = g.rec.GROUPID;
        return releaseLineItemNumber(copy);
    }

    // Rewrites each member through the maps and skips one without an entry, such as a line item of
    // another department. When accounts are not being copied accounts_ is empty, so no account
    // members are copied. A member of any other kind leaves `failure` at its successful default
    // and is passed over.
    Result copyMembers(uint16_t source, uint16_t copy) {
        for (const GLGRPMEMRecord& m : membersOf(source)) {
            Result failure;
            if (memberKind(m) == MemberKind::Account) {
                auto account = accounts_.find(upper(clip(m.MemberAccount.str())));
                if (account == accounts_.end()) continue;
                failure = insertMember(copy, MemberKind::Account, account->second, 0);
            } else if (memberKind(m) == MemberKind::LineItem) {
                auto item = items_.find(m.MEMBERGROUP);
                if (item == items_.end()) continue;
                failure = insertMember(copy, MemberKind::LineItem, "", item->second);
            }
            if (failure.failed()) return failure;
        }
        return {};
    }

    // Every consolidation item that gathers a source item gathers its copy as well.
    Result gatherCopies() {
        std::vector<GLDEPMEMRecord> rows;
        {
            LocalRecord<GLDEPMEMRecord> d;
            d.file().setRecordOrder();
            // count is used here so that a lookup adds no entry. The rows kept all have a copy in
            // items_: if item 40 gathers 12, and 12 was copied as 30, a row for 40 gathering 30 is
            // added.
            while (d.file().tryNext() == 0)
                if (items_.count(d.rec.MemberGroup)) rows.push_back(d.rec);
        }
        for (const GLDEPMEMRecord& row : rows)
            if (Result failure = insertConsolidationRow(row.GROUPID, items_[row.MemberGroup]); failure.failed())
                return failure;
        return {};
    }

    const DepartmentDuplication& d_;
    const AccountNumberLayout& layout_;
    std::map<std::string, std::string> accounts_;  // source account (upper case) -> its copy
    std::map<uint16_t, uint16_t> items_;  // source item -> its copy
    int newAccounts_ = 0;
    bool itemsExisted_ = false;
    std::vector<Result> refused_;
};

}  // namespace

void offerDuplicationSources(std::string_view except) {
    // The lock is held from emptying to the last row, so no other user of the queue sees it half
    // filled.
    auto q = DepartmentQ.lock();
    q->free();
    LocalRecord<GLDEPRecord> d;
    d.file().setRecordOrder();
    while (d.file().tryNext() == 0) {
        const std::string id = clip(d.rec.DepartmentID.str());
        // An empty `except` leaves out only the consolidated department.
        if (id == kConsolidatedDepartment || (!except.empty() && sameText(id, except))) continue;
        q->row.EDQDEPARTMENT = d.rec.DepartmentID;
        q->row.EDQDESCRIPTION = d.rec.Description;
        q->add();
    }
}

Result duplicateDepartment(const DepartmentDuplication& d, const AccountNumberLayout& layout,
                           DuplicationOutcome& outcome) {
    return Duplicator(d, layout).run(outcome);
}

// The sentence about accounts is left out at zero, which also covers a run where every account
// existed already.
std::string duplicationCompleteText(const DepartmentDuplication& d, int newAccounts) {
    std::string text =
        "Department " + clip(d.target) + " has been created as a |duplicate of department " + clip(d.source);
    if (newAccounts == 0) return text + ".";
    return text + ". As part|of this process, " + std::to_string(newAccounts) +
           " new GL Accounts |were added to the chart of accounts.";
}

}  // namespace qrv
