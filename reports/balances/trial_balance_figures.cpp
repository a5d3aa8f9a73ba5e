/*
 * Works out the figures of a trial balance before a line is printed. A set's From and To are first
 * resolved to a period range; then one pass reads the last period's balances, the range's posted
 * lines and the accounts into memory. From these the lines are built either straight down the
 * accounts or through the line items of the statement formats, and both ways share one routine
 * that applies the limits and computes an account's amounts. A closing step adds the totals and
 * the notes on accounts without a balance, and the caller receives the result only when all
 * reading succeeded.
 */
#include "reports/balances/trial_balance_figures.h"

#include <map>
#include <set>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "ledger/balance_table.h"
#include "ledger/kinds.h"
#include "ledger/posted_activity.h"
#include "reports/limits/account_selection.h"
#include "runtime/reports/keyed_rows.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/row_order.h"
#include "runtime/values/text.h"

namespace qrv {

// Adds without checking for repeats; finish makes sure an account is passed in once.
void TrialBalanceTotals::add(const TrialBalanceLine& l) {
    starting += l.starting;
    debits += l.debits;
    credits += l.credits;
    ending += l.ending;
    change += l.change;
}

// Fills in missing periods. With current period 9, From 0 and To 0 give 9 to 9; 0 and 5 give 5 to
// 5 with storeFrom set; 3 and 0 give 3 to 3; 3 and 5 stay as they are. Only the second case asks
// for the From to be stored.
TrialBalancePeriods trialBalancePeriods(const GLLIMITSRecord& set, int currentPeriod) {
    TrialBalancePeriods p{static_cast<int>(set.FPFROM.value().toLong()), static_cast<int>(set.FPTO.value().toLong()),
                          false};
    if (p.from == 0 && p.to == 0) return {currentPeriod, currentPeriod, false};
    if (p.from == 0) return {p.to, p.to, true};
    if (p.to == 0) p.to = p.from;
    return p;
}

std::string trialBalancePeriodText(int from, int to) {
    auto describe = [](int period) {
        LocalRecord<GLFISCALRecord> p;
        p.rec.FiscalPeriod = static_cast<uint16_t>(period);
        // A period that cannot be fetched gives an empty description, and its number is still
        // shown.
        const std::string description =
            p.file().tryFetch("KEYFISCALPERIODDOWN") == 0 ? clip(p.rec.Description.str()) : "";
        return description + " (FP " + std::to_string(period) + ")";
    };
    // A single period is named once; a range reads like "March (FP 3) - May (FP 5)".
    return to == from ? describe(from) : describe(from) + " - " + describe(to);
}

namespace {

struct Account {
    std::string description;
    bool active = false;
};

// What becomes of one account met by the gathering.
enum class Met { Line, LeftOut, WithoutBalance };

// Meant for one use: read() first, then either byAccount or byStatement. It keeps references to
// the set and the company record, so both must outlive it.
class Gathering {
public:
    Gathering(const GLLIMITSRecord& set, int from, int to, const std::optional<SYSTEMSRecord>& company)
        : set_(set), from_(from), to_(to), company_(company), selection_(set, company) {}

    // The balance rows of the last period, the posted lines of the periods and the accounts.
    Result read() {
        // Balances are read for the last period only, as the ending balance comes from there; the
        // activity covers the whole range.
        if (Result read = BalanceTable::read({.first = to_, .last = to_}, balances_); read.failed()) return read;
        if (Result read = PostedActivity::read({.first = from_, .last = to_}, activity_); read.failed()) return read;
        LocalRecord<GLFISCALRecord> first;
        first.rec.FiscalPeriod = static_cast<uint16_t>(from_);
        // Stays false when the period has no record, so the posted lines are then used.
        fromLocked_ = first.file().tryFetch("KEYFISCALPERIODDOWN") == 0 &&
                      kindOf<PeriodStatus>(first.rec.Status.str()) == PeriodStatus::Locked;
        LocalRecord<GLMASTERRecord> a;
        a.file().set("KEYACCOUNT");
        while (a.file().tryNext() == 0)
            accounts_.try_emplace(clip(a.rec.AccountNumber.str()),
                                  Account{clip(a.rec.Description.str()), a.rec.Active == 1});
        return {};
    }

    // Follows the map's order, which compares account numbers as text: "1000" comes before "200".
    // The department limit is applied to each account here.
    void byAccount(TrialBalanceFigures& figures) {
        TrialBalanceFigures f = start(TrialBalanceOrder::Account);
        for (const auto& [number, account] : accounts_) {
            TrialBalanceLine line;
            if (lineOf(number, account, 0, true, line) == Met::Line) f.lines.push_back(std::move(line));
        }
        figures = finish(std::move(f));
    }

    void byStatement(TrialBalanceFigures& figures) {
        TrialBalanceFigures f = start(TrialBalanceOrder::Statement);
        f.format = set_.TYPES;
        const std::optional<std::string> department = selectedDepartment(set_, company_);
        // Keyed by line item and account together: an account under two items gets two rows, while
        // a second mention within one item finds the first row and only marks it with a note.
        KeyedRows<std::pair<uint16_t, std::string>, TrialBalanceLine> lines;
        // Both sets keep accounts out of the unassigned list: those that have a line, and those on
        // an item that the limits left out.
        std::set<std::string> printed, skipped;
        LocalRecord<GLGROUPRecord> item;
        item.file().set("KeySortID");
        while (item.file().tryNext() == 0) {
            const GLGROUPRecord& g = item.rec;
            if (f.format != 0 && g.StatementID != f.format) continue;
            if (department && clip(g.DepartmentID.str()) != clip(set_.CheckFrom.str())) continue;
            const auto kind = kindOf<LineItemKind>(g.TYPE.str());
            if (kind != LineItemKind::SingleAccount && kind != LineItemKind::Master) continue;
            bool any = false;
            for (const std::string& member : membersOf(g.GROUPID)) {
                auto account = accounts_.find(member);
                // A member that is no account in the master file is passed over without a note.
                if (account == accounts_.end()) continue;
                if (TrialBalanceLine* existing = lines.find({g.GROUPID, member})) {
                    existing->note = " in GLMaster File.  Account " + member + " has been duplicated.";
                    continue;
                }
                TrialBalanceLine line;
                // The department limit is off here because it was already applied to the line item
                // above.
                const Met met = lineOf(member, account->second, g.GROUPID, false, line);
                // An account without a balance row enters neither set. It comes up again in the
                // last loop, where its note is merged by the set.
                if (met == Met::LeftOut) skipped.insert(member);
                if (met != Met::Line) continue;
                lines.rowFor({g.GROUPID, member}, [&] { return std::move(line); });
                printed.insert(member);
                any = true;
            }
            // Only items with at least one line become groups, so no bare group title is printed.
            if (any) f.groups.push_back({g.GROUPID, clip(g.Description.str()), g.SortID});
        }
        f.lines = lines.take();
        // Records the place of each item as read by sort order. If item 7 was read before item 3,
        // the lines of 7 come first, and accounts are in order within each. Printing walks groups
        // and lines together and relies on this. Each line's item is present, since a line makes
        // its item a group.
        std::map<uint16_t, size_t> groupPlace;
        for (size_t i = 0; i < f.groups.size(); ++i) groupPlace[f.groups[i].id] = i;
        sortRowsBy(f.lines, [&](const TrialBalanceLine& l) { return std::pair(groupPlace.at(l.group), l.account); });
        // Accounts met on no gathered line item are listed whatever the set's limits, when they have
        // a balance row for the last period (else noted).
        for (const auto& [number, account] : accounts_) {
            if (printed.contains(number) || skipped.contains(number)) continue;
            const PeriodBalance* row = balances_.row(number, to_);
            if (!row) {
                withoutBalance_.insert(number);
                continue;
            }
            // The change is the last period's activity alone, unlike lineOf, which takes the whole
            // range. These entries stay out of the totals.
            f.unassigned.push_back({.account = number,
                                    .description = account.description,
                                    .ending = row->closing,
                                    .change = row->activity});
        }
        figures = finish(std::move(f));
    }

private:
    TrialBalanceFigures start(TrialBalanceOrder order) const {
        TrialBalanceFigures f;
        f.order = order;
        f.fromPeriod = from_;
        f.toPeriod = to_;
        f.periodText = trialBalancePeriodText(from_, to_);
        return f;
    }

    // The totals, each account once however many line items it prints under, and the notes of the
    // accounts without a balance row.
    TrialBalanceFigures finish(TrialBalanceFigures f) const {
        // An account with debits of 50 under two line items adds 50, not 100. Its rows carry equal
        // amounts, so it does not matter which one is counted.
        std::set<std::string> counted;
        for (const TrialBalanceLine& l : f.lines)
            if (counted.insert(l.account).second) f.totals.add(l);
        for (const std::string& number : withoutBalance_)
            f.missingBalances.push_back("Record Not Found Reading GLBal File.  Account " + number +
                                        " balance does not exist for Fiscal Period " + std::to_string(to_));
        return f;
    }

    static std::vector<std::string> membersOf(uint16_t item) {
        std::vector<std::string> members;
        LocalRecord<GLGRPMEMRecord> m;
        m.rec.GROUPID = item;
        // Starts at the item's first member and stops at the first record of another item. Members
        // that are themselves line items are skipped, not expanded.
        m.file().setAt("KEYGROUPID");
        while (m.file().tryNext() == 0 && m.rec.GROUPID == item)
            if (kindOf<MemberKind>(m.rec.TYPE.str()) != MemberKind::LineItem)
                members.push_back(clip(m.rec.MemberAccount.str()));
        return members;
    }

    // The account's line; none when the limits or "Skip Accounts with No Activity" leave it out, or
    // when it has no balance row for the last period (then noted).
    Met lineOf(const std::string& number, const Account& account, uint16_t group, bool departmentApplies,
               TrialBalanceLine& line) {
        // The limits are tested before the balance is looked up, so an account they leave out gets
        // no note about a missing balance.
        if (!selection_.choiceSelects(number)) return Met::LeftOut;
        if (departmentApplies && !selection_.departmentSelects(number)) return Met::LeftOut;
        if (selection_.skipsInactive() && !account.active) return Met::LeftOut;
        const PeriodBalance* row = balances_.row(number, to_);
        if (!row) {
            withoutBalance_.insert(number);
            return Met::WithoutBalance;
        }
        const DebitCreditTotals sides = debitsAndCredits(number, *row);
        // Looks at debits and credits, not at the balance: with the option on, an account with an
        // ending balance but no activity is still left out.
        if (set_.SKIPZEROBALANCE && sides.none()) return Met::LeftOut;
        line = {.group = group, .account = number, .description = account.description};
        line.debits = sides.debits;
        line.credits = sides.credits;
        line.change = sides.debitCreditDifference();
        line.ending = row->closing;
        // Worked back from the ending balance, so a line agrees with itself: ending 500 with
        // debits 300 and credits 100 gives a change of 200 and a starting balance of 300.
        line.starting = line.ending - line.change;
        return Met::Line;
    }

    // The posted lines of the range; for a single locked period its net activity alone, on the side
    // it falls on (a zero net gives nothing on either side).
    DebitCreditTotals debitsAndCredits(const std::string& number, const PeriodBalance& row) const {
        // Both conditions are needed: a range of several periods uses the posted lines even if its
        // first period is locked. For a single locked period an activity of -75 becomes credits of
        // 75 and no debits.
        if (!fromLocked_ || from_ != to_) return activity_.of(number);
        DebitCreditTotals sides;
        if (row.activity.isNegative()) sides.credits = -row.activity;
        else sides.debits = row.activity;
        return sides;
    }

    const GLLIMITSRecord& set_;
    int from_, to_;
    const std::optional<SYSTEMSRecord>& company_;
    AccountSelection selection_;
    BalanceTable balances_;
    PostedActivity activity_;
    bool fromLocked_ = false;
    std::map<std::string, Account> accounts_;
    // A set, so an account met under several line items is noted once, and the notes come out in
    // account order.
    std::set<std::string> withoutBalance_;
};

}  // namespace

Result gatherTrialBalance(const GLLIMITSRecord& set, int from, int to, const std::optional<SYSTEMSRecord>& company,
                          TrialBalanceFigures& figures) {
    Gathering g(set, from, to, company);
    // A failed read returns before figures is assigned, so the caller's earlier contents stay as
    // they were.
    if (Result read = g.read(); read.failed()) return read;
    if (set.COMPAREPERIOD == 2) g.byStatement(figures);
    else g.byAccount(figures);
    return {};
}

}  // namespace qrv
