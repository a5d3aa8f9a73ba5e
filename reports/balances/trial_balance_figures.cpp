#include "reports/balances/trial_balance_figures.h"

#include <map>
#include <set>

#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "ledger/balance_table.h"
#include "ledger/kinds.h"
#include "ledger/posted_activity.h"
#include "reports/balances/statement_format_choice.h"
#include "reports/limits/account_selection.h"
#include "runtime/reports/keyed_rows.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/row_order.h"
#include "runtime/values/text.h"

namespace qrv {

void TrialBalanceTotals::add(const TrialBalanceLine& l) {
    starting += l.starting;
    debits += l.debits;
    credits += l.credits;
    ending += l.ending;
    change += l.change;
}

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
        const std::string description =
            p.file().tryFetch("KEYFISCALPERIODDOWN") == 0 ? clip(p.rec.Description.str()) : "";
        return description + " (FP " + std::to_string(period) + ")";
    };
    return to == from ? describe(from) : describe(from) + " - " + describe(to);
}

namespace {

struct Account {
    std::string description;
    bool active = false;
    Decimal beginning;
};

class Gathering {
public:
    Gathering(const GLLIMITSRecord& set, int from, int to, const std::optional<SYSTEMSRecord>& company)
        : set_(set), from_(from), to_(to), company_(company), selection_(set, company) {}

    // The balance rows up to the last period, the posted lines of the periods and the accounts.
    Result read() {
        if (Result read = BalanceTable::read({.first = std::nullopt, .last = to_}, balances_); read.failed())
            return read;
        if (Result read = PostedActivity::read({.first = from_, .last = to_}, activity_); read.failed()) return read;
        LocalRecord<GLFISCALRecord> first;
        first.rec.FiscalPeriod = static_cast<uint16_t>(from_);
        fromLocked_ = first.file().tryFetch("KEYFISCALPERIODDOWN") == 0 &&
                      kindOf<PeriodStatus>(first.rec.Status.str()) == PeriodStatus::Locked;
        LocalRecord<GLMASTERRecord> a;
        a.file().set("KEYACCOUNT");
        while (a.file().tryNext() == 0)
            accounts_.try_emplace(
                clip(a.rec.AccountNumber.str()),
                Account{clip(a.rec.Description.str()), a.rec.Active == 1, a.rec.BeginningBalance.value()});
        return {};
    }

    Result byAccount(TrialBalanceFigures& figures) const {
        TrialBalanceFigures f = start(TrialBalanceOrder::Account);
        for (const auto& [number, account] : accounts_) {
            std::optional<TrialBalanceLine> line;
            if (Result read = lineOf(number, account, 0, true, line); read.failed()) return read;
            if (line) f.lines.push_back(std::move(*line));
        }
        figures = finish(std::move(f));
        return {};
    }

    Result byStatement(TrialBalanceFigures& figures) const {
        TrialBalanceFigures f = start(TrialBalanceOrder::Statement);
        f.format = wantedStatementFormat(set_.TYPES, company_);
        const std::optional<std::string> department = selectedDepartment(set_, company_);
        KeyedRows<std::pair<uint16_t, std::string>, TrialBalanceLine> lines;
        std::set<std::string> printed, skipped;
        LocalRecord<GLGROUPRecord> item;
        item.file().set("KeySortID");
        while (item.file().tryNext() == 0) {
            const GLGROUPRecord& g = item.rec;
            if (g.StatementID != f.format) continue;
            if (department && clip(g.DepartmentID.str()) != clip(set_.CheckFrom.str())) continue;
            const auto kind = kindOf<LineItemKind>(g.TYPE.str());
            if (kind != LineItemKind::SingleAccount && kind != LineItemKind::Master) continue;
            bool any = false;
            for (const std::string& member : membersOf(g.GROUPID)) {
                auto account = accounts_.find(member);
                if (account == accounts_.end()) continue;
                if (TrialBalanceLine* existing = lines.find({g.GROUPID, member})) {
                    existing->note = " in GLMaster File.  Account " + member + " has been duplicated.";
                    continue;
                }
                std::optional<TrialBalanceLine> line;
                if (Result read = lineOf(member, account->second, g.GROUPID, false, line); read.failed()) return read;
                if (!line) {
                    skipped.insert(member);
                    continue;
                }
                lines.rowFor({g.GROUPID, member}, [&] { return std::move(*line); });
                printed.insert(member);
                any = true;
            }
            if (any) f.groups.push_back({g.GROUPID, clip(g.Description.str()), g.SortID});
        }
        f.lines = lines.take();
        std::map<uint16_t, size_t> groupPlace;
        for (size_t i = 0; i < f.groups.size(); ++i) groupPlace[f.groups[i].id] = i;
        sortRowsBy(f.lines, [&](const TrialBalanceLine& l) { return std::pair(groupPlace.at(l.group), l.account); });
        // Accounts met on no gathered line item are listed whatever the set's limits.
        for (const auto& [number, account] : accounts_) {
            if (printed.contains(number) || skipped.contains(number)) continue;
            TrialBalanceLine line;
            if (Result read = unassignedLine(number, account, line); read.failed()) return read;
            f.unassigned.push_back(std::move(line));
        }
        figures = finish(std::move(f));
        return {};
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

    static TrialBalanceFigures finish(TrialBalanceFigures f) {
        for (const TrialBalanceLine& l : f.lines) f.totals.add(l);
        return f;
    }

    static std::vector<std::string> membersOf(uint16_t item) {
        std::vector<std::string> members;
        LocalRecord<GLGRPMEMRecord> m;
        m.rec.GROUPID = item;
        m.file().setAt("KEYGROUPID");
        while (m.file().tryNext() == 0 && m.rec.GROUPID == item)
            if (kindOf<MemberKind>(m.rec.TYPE.str()) != MemberKind::LineItem)
                members.push_back(clip(m.rec.MemberAccount.str()));
        return members;
    }

    // The account's line, or none when the limits or "Skip Accounts with No Activity" leave it out.
    Result lineOf(const std::string& number, const Account& account, uint16_t group, bool departmentApplies,
                  std::optional<TrialBalanceLine>& line) const {
        line.reset();
        if (!selection_.choiceSelects(number)) return {};
        if (departmentApplies && !selection_.departmentSelects(number)) return {};
        if (selection_.skipsInactive() && !account.active) return {};
        const PeriodBalance* row = balances_.row(number, to_);
        const DebitCreditTotals sides = debitsAndCredits(number, row);
        if (set_.SKIPZEROBALANCE && sides.none()) return {};
        TrialBalanceLine l{.group = group, .account = number, .description = account.description};
        l.debits = sides.debits;
        l.credits = sides.credits;
        l.change = sides.debitCreditDifference();
        if (row) {
            l.ending = row->closing;
        } else {
            if (Result read = endingWithoutRow(number, account, l.ending); read.failed()) return read;
            l.note = missingRowNote(number);
        }
        l.starting = l.ending - l.change;
        line = std::move(l);
        return {};
    }

    // The posted lines of the range; for a single locked period its net activity alone, on the side
    // it falls on (a zero net gives nothing on either side).
    DebitCreditTotals debitsAndCredits(const std::string& number, const PeriodBalance* row) const {
        if (!fromLocked_ || from_ != to_) return activity_.of(number);
        const Decimal net = row ? row->activity : activity_.of(number).debitCreditDifference();
        DebitCreditTotals sides;
        if (net.isNegative()) sides.credits = -net;
        else sides.debits = net;
        return sides;
    }

    // An account of no gathered line item: its balance at the end of the last period and that
    // period's net activity.
    Result unassignedLine(const std::string& number, const Account& account, TrialBalanceLine& line) const {
        line = {.account = number, .description = account.description};
        if (const PeriodBalance* row = balances_.row(number, to_)) {
            line.ending = row->closing;
            line.change = row->activity;
            return {};
        }
        if (Result read = endingWithoutRow(number, account, line.ending); read.failed()) return read;
        if (!lastPeriod_) {
            lastPeriod_.emplace();
            if (Result read = PostedActivity::read({.first = to_, .last = to_}, *lastPeriod_); read.failed()) {
                lastPeriod_.reset();
                return read;
            }
        }
        line.change = lastPeriod_->of(number).debitCreditDifference();
        line.note = missingRowNote(number);
        return {};
    }

    std::string missingRowNote(const std::string& number) const {
        return "Record Not Found Reading GLBal File.  Account " + number +
               " balance does not exist for Fiscal Period " + std::to_string(to_);
    }

    // The balance at the end of the last period of an account without its row: its latest earlier
    // row's (else its beginning balance) and the posted lines after it.
    Result endingWithoutRow(const std::string& number, const Account& account, Decimal& ending) const {
        Decimal base = account.beginning;
        std::optional<int> after;
        if (const std::map<int, PeriodBalance>* rows = balances_.rowsOf(number)) {
            auto it = rows->lower_bound(to_);
            if (it != rows->begin()) {
                --it;
                base = it->second.closing;
                after = it->first + 1;
            }
        }
        PostedActivity later;
        if (Result read = PostedActivity::read({.first = after, .last = to_}, later); read.failed()) return read;
        ending = base + later.of(number).debitCreditDifference();
        return {};
    }

    const GLLIMITSRecord& set_;
    int from_, to_;
    const std::optional<SYSTEMSRecord>& company_;
    AccountSelection selection_;
    BalanceTable balances_;
    PostedActivity activity_;
    mutable std::optional<PostedActivity> lastPeriod_;  // the last period's lines, read when first needed
    bool fromLocked_ = false;
    std::map<std::string, Account> accounts_;
};

}  // namespace

Result gatherTrialBalance(const GLLIMITSRecord& set, int from, int to, const std::optional<SYSTEMSRecord>& company,
                          TrialBalanceFigures& figures) {
    Gathering g(set, from, to, company);
    if (Result read = g.read(); read.failed()) return read;
    return set.COMPAREPERIOD == 2 ? g.byStatement(figures) : g.byAccount(figures);
}

}  // namespace qrv
