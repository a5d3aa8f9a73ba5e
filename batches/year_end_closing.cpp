/*
 * Works out the entry that brings Profit and Loss accounts to zero and writes it to a batch.
 * planClosing walks the chosen statement's line items, reverses each member account's balance at
 * the period and sends the difference to retained earnings; it only reads files. writeClosing then
 * stores that plan in one unit of work. The refusal functions return a message instead of showing
 * it, and belong before those steps: the account set-up before planning, the size check between
 * planning and writing.
 */
#include "batches/year_end_closing.h"

#include <algorithm>
#include <set>

#include "batches/closing_accounts.h"
#include "batches/generated_entry.h"
#include "batches/entry_period.h"
#include "batches/entry_lines.h"
#include "data/glmaster.h"
#include "data/glstmt.h"
#include "data/gltrans.h"
#include "ledger/account_number.h"
#include "ledger/batch_entries.h"
#include "runtime/values/decimal_field_limits.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/records/unit_of_work.h"

namespace qrv {

namespace {

constexpr const char* kJournalId = "G/J";
constexpr const char* kLineDescription = "Year End Closing";
// The entry is numbered and added in one step, so either failure is told as its numbering.
const GeneratedEntrySteps kClosingSteps{"Autoincrementing GLTGroup", "Autoincrementing GLTGroup",
                                        "Autoincrementing GLTransB", "Adding GLTransB"};

// An empty result means the account has no balance row for that period, or that it could not be
// fetched. planClosing treats this like a zero balance and skips the account.
std::optional<Decimal> runningBalance(const std::string& account, uint16_t period) {
    LocalRecord<GLBALRecord> b;
    b.rec.AccountNumber = account;
    b.rec.FiscalPeriod = period;
    if (b.file().tryFetch("KEYACCOUNTFP") != 0) return std::nullopt;
    return b.rec.RunningBalance.value();
}

// Whether a balance row of an account from `low` to `high` carries a balance at the period.
bool balanceInRange(const std::string& low, const std::string& high, uint16_t period) {
    LocalRecord<GLBALRecord> b;
    b.rec.AccountNumber = low;
    b.file().setAt("KEYACCOUNTNUMBER");
    // Rows come in account number order, so the first one beyond high ends the search. The
    // comparison is between strings, which is why the caller pads both bounds to the full account
    // length.
    while (b.file().tryNext() == 0 && clip(b.rec.AccountNumber.str()) <= high)
        if (b.rec.FiscalPeriod == period && !b.rec.RunningBalance.value().isZero()) return true;
    return false;
}

struct SetupPair {
    std::string control;
    std::string priorYears;
    const char* typeWord;  // nullptr: job income
};

// The null test must come first, because std::string cannot be built from a null pointer.
ClosingRefusal missingPriorYears(const char* typeWord) {
    if (!typeWord)
        return {"Invalid Account Setup",
                "In order to maintain billed to date figures in your control|control accounts, you must indicate the "
                "account number|for Prior Years Job Income in Setup > Accounting |Options > Accounts Receivable."};
    return {"Invalid Account Setup",
            "In order to maintain cost to date figures in your control|accounts, you must "
            "indicate the account number for |Prior Years " +
                std::string(typeWord) + " Costs in Setup > Accounting Options|" + "> Job Costing."};
}

// Amounts are stored positive and the side carries the sign: a balance of -250 becomes a debit of
// 250. The net always moves with the totals, so it equals debits less credits after each line. A
// zero balance would produce a debit of zero, so callers filter it out.
void addLine(ClosingEntry& entry, std::string account, const Decimal& balance, Decimal& net) {
    // The reverse of the balance: a positive balance is credited, a negative one debited.
    if (balance > Decimal(0)) {
        entry.lines.push_back({std::move(account), DebitCredit::Credit, balance});
        entry.credits += balance;
        net -= balance;
    } else {
        entry.lines.push_back({std::move(account), DebitCredit::Debit, -balance});
        entry.debits += -balance;
        net += -balance;
    }
}

std::string fiscalLabel(uint16_t period) {
    std::optional<GLFISCALRecord> p = readPeriod(period);
    return p ? p->FPLabel.str() : std::string();
}

}  // namespace

// A blank number is rejected without a lookup. planClosing also passes this function to
// closingTarget as its test for whether an account exists.
bool ledgerAccountExists(const std::string& account) {
    if (clip(account).empty()) return false;
    LocalRecord<GLMASTERRecord> m;
    m.rec.AccountNumber = account;
    return m.file().tryFetch("KEYACCOUNT") == 0;
}

// Needed before planning, since planClosing posts the remainder to this account without checking
// it again.
std::optional<ClosingRefusal> retainedEarningsRefusal(const SYSTEMSRecord& setup) {
    if (ledgerAccountExists(setup.RetainedEarningsAccount.str())) return std::nullopt;
    return ClosingRefusal{"Invalid Account!",
                          "The tailored Retained Earnings account is invalid.  |Please select a valid G/L Account "
                          "number for Retained |Earnings through Accounting Options on the Setup menu."};
}

std::optional<ClosingRefusal> closingTooLargeRefusal(const ClosingEntry& entry) {
    using Total = decltype(GLTRANSGROUPRecord::DEBITS);
    using Amount = decltype(GLTRANSBRecord::AMOUNT);
    // The limits come from the record fields' own types, so widening a field moves the check with
    // it. Both totals are measured against the group's DEBITS type, and each line against AMOUNT.
    bool fits = fitsField<Total>(entry.debits) && fitsField<Total>(entry.credits);
    for (const ClosingLine& line : entry.lines) fits = fits && fitsField<Amount>(line.amount);
    if (fits) return std::nullopt;
    return ClosingRefusal{kAmountTooLargeTitle,
                          "The closing entry's amounts would be larger than an entry can hold (" +
                              clip(leftJustify(formatPicture(largestOfField<Total>(), "@n25.2"))) +
                              ").|No year-end closing transactions were created."};
}

int accountPartLength(const SYSTEMSRecord& s) {
    return accountPartLength(accountNumberLayout(s), s.UseDepartments != 0);
}

// Looks for a control account that carries a balance at the period but has no prior-years account
// to take the closing line. The first such pair is reported, so a user with several gaps meets
// them one at a time.
std::optional<ClosingRefusal> controlSetupRefusal(const SYSTEMSRecord& s, uint16_t period) {
    const int n = accountPartLength(s);
    const int total = accountNumberLayout(s).totalLength();
    const SetupPair pairs[] = {{clip(s.IncomeControl.str()), clip(s.PriorYearsIncome.str()), nullptr},
                               {clip(s.LaborControl.str()), clip(s.PriorYearsLabor.str()), "Labor"},
                               {clip(s.MaterialControl.str()), clip(s.PriorYearsMaterial.str()), "Material"},
                               {clip(s.SubcontractControl.str()), clip(s.PriorYearsSubcontract.str()), "Subcontract"},
                               {clip(s.EquipmentControl.str()), clip(s.PriorYearsEquipment.str()), "Equipment"},
                               {clip(s.GeneralControl.str()), clip(s.PriorYearsGeneral.str()), "General"}};
    for (const SetupPair& p : pairs) {
        // A family without a control account has nothing to keep.
        if (!p.priorYears.empty() || p.control.empty()) continue;
        // Builds the range of all accounts sharing the control's account part. With a part length
        // of 4 and a total of 7, control 1400 gives 1400000 to 1400999. The max calls keep a
        // negative length from turning into a huge unsigned one.
        const std::string part = p.control.substr(0, static_cast<size_t>(std::max(n, 0)));
        const size_t fill = static_cast<size_t>(std::max(total - n, 0));
        if (balanceInRange(part + std::string(fill, '0'), part + std::string(fill, '9'), period))
            return missingPriorYears(p.typeWord);
    }
    return std::nullopt;
}

// Sizes the progress display. The key groups items by statement, so counting stops at the first
// item of another one.
int lineItemCount(uint16_t statementId) {
    LocalRecord<GLGROUPRecord> item;
    item.rec.StatementID = statementId;
    item.file().setAt("KEYSTATEMENTID");
    int count = 0;
    while (item.file().tryNext() == 0 && item.rec.StatementID == statementId) ++count;
    return count;
}

ClosingEntry planClosing(const ClosingRequest& request, const SYSTEMSRecord& setup,
                         const std::function<void()>& walked) {
    ClosingEntry entry;
    Decimal net;
    const int n = accountPartLength(setup);
    const std::vector<ControlFamily> families = controlFamilies(setup);
    // Holds upper-cased numbers, so the same account in different letter case counts as one.
    // Without it, an account named by two line items would be reversed twice.
    std::set<std::string> closed;  // each account once, whichever items name it
    bool started = false;
    LocalRecord<GLGROUPRecord> item;
    // The sort order matters to the result and not just to the display: items before the one
    // marked as the statement start are left out.
    item.file().set("KeySortID");
    while (item.file().tryNext() == 0) {
        if (item.rec.StatementID != request.statementId) continue;
        // Called ahead of the filters below, so headings, totals and balance sheet items advance
        // the progress too, matching what lineItemCount counts.
        walked();
        started = started || item.rec.STATEMENTSTART == 1;  // the balance sheet part comes before
        const std::optional<LineItemKind> kind = kindOf<LineItemKind>(item.rec.TYPE.str());
        if (!started || kind == LineItemKind::Heading || kind == LineItemKind::Total) continue;
        LocalRecord<GLGRPMEMRecord> member;
        member.rec.GROUPID = item.rec.GROUPID;
        member.file().setAt("KEYGROUPID");
        while (member.file().tryNext() == 0 && member.rec.GROUPID == item.rec.GROUPID) {
            const std::string account = clip(member.rec.MemberAccount.str());
            if (account.empty() || closed.count(upper(account)) || !ledgerAccountExists(account)) continue;
            const std::optional<Decimal> balance = runningBalance(account, request.period);
            if (!balance || balance->isZero()) continue;
            // Records the member account, not the target it is posted to, so two accounts that
            // share a target each get their own line.
            closed.insert(upper(account));
            // Without maintainControl the type stays empty, and closingTarget is told of no cost
            // type for the account.
            const auto type = request.maintainControl ? closingCostType(account, n, families) : std::nullopt;
            ClosingTarget target =
                closingTarget(account, type, n, families, setup.SuspenseAccount.str(), ledgerAccountExists);
            addLine(entry, std::move(target.account), *balance, net);
        }
    }
    // Copied because addLine changes net while reading the balance it was given. Example: income
    // of -1000 gives a debit of 1000 and costs of 600 a credit, leaving net at 400. Retained
    // earnings is credited 400, so both sides total 1000 and net returns to zero.
    const Decimal remainder = net;  // debits less credits: a positive net is credited to retained earnings
    if (!remainder.isZero()) addLine(entry, clip(setup.RetainedEarningsAccount.str()), remainder, net);
    return entry;
}

// Returns the new group's number, or nothing when the write failed. It does not repeat the size or
// account checks, so the caller must have made them.
std::optional<uint16_t> writeClosing(const ClosingRequest& request, const ClosingEntry& entry) {
    GeneratedEntry closing{.batch = request.batch,
                           .period = request.period,
                           .periodLabel = fiscalLabel(request.period),
                           .date = request.date,
                           .journalId = kJournalId,
                           .lines = {}};
    for (const ClosingLine& l : entry.lines)
        closing.lines.push_back({.account = l.account,
                                 .side = l.side,
                                 .amount = l.amount,
                                 .date = {},
                                 .checkNo = {},
                                 .description = kLineDescription,
                                 .statementLineId = 0});
    AddedEntry added;
    const Result written =
        UnitOfWork({&GLTRANSGROUPRecord::descriptor(), &GLTRANSBRecord::descriptor()}, "Insert").run([&] {
            return addGeneratedEntry(closing, kClosingSteps, added);
        });
    if (written.failed()) return std::nullopt;  // rolled back
    // Read after the failure test, because added is filled in by the step that may have been
    // rolled back.
    return added.groupId;
}

}  // namespace qrv
