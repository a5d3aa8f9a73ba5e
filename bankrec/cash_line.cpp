/*
 * Classifies a posted cash line by its journal and side and makes the text shown for it. The
 * journal decides which party ID counts, while the sign, the choice of check or deposit and the
 * void mark read the side through sideOf, so they agree on it. Payee names come through a
 * PayeeNames object that the caller passes in; its maps save repeated file lookups for as long as
 * the same object is used.
 */
#include "bankrec/cash_line.h"

#include "bankrec/line_employee.h"
#include "ledger/kinds.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"

namespace qrv {

namespace {

// An empty result equals neither side, so a line whose side is not recognised keeps its amount's
// sign and is not taken for a credit.
std::optional<DebitCredit> sideOf(const GLTRANSRecord& line) { return kindOf<DebitCredit>(line.CreditDebit.str()); }

// The key must be the one on the field that setId fills. A party not on file is cached as empty
// text, so it is not looked up again either.
template <class R, class Id, class Name>
std::string lookedUp(std::map<uint32_t, std::string>& cache, uint32_t id, const char* key, Id setId, Name name) {
    auto found = cache.find(id);
    if (found != cache.end()) return found->second;
    LocalRecord<R> r;
    setId(r.rec);
    std::string text;
    if (r.file().tryFetch(key) == 0) text = clip(name(r.rec)) + " (" + std::to_string(id) + ")";
    return cache.emplace(id, text).first->second;
}

}  // namespace

CashJournal cashJournalOf(const GLTRANSRecord& line) {
    const std::string journal = clip(line.JournalID.str());
    if (journal == "P/R") return CashJournal::Payroll;
    if (journal == "A/P") return CashJournal::Payables;
    if (journal == "C/R") return CashJournal::CashReceipts;
    return CashJournal::Other;
}

Decimal signedAmount(const GLTRANSRecord& line) {
    const Decimal& amount = line.Amount;
    return sideOf(line) == DebitCredit::Credit ? -amount : amount;
}

bool isCheckLine(const GLTRANSRecord& line) {
    const bool credit = sideOf(line) == DebitCredit::Credit;
    switch (cashJournalOf(line)) {
        case CashJournal::Payroll:
            if (line.EmployeeID > 0) return true;
            break;
        case CashJournal::Payables:
            // For a vendor's debit with APInvoiceID 88, CheckNo "1001" makes it a check and a
            // blank CheckNo a deposit. With VendorID 0 the side alone decides.
            if (line.VendorID > 0) return credit || line.APInvoiceID == 0 || !clip(line.CheckNo.str()).empty();
            break;
        case CashJournal::CashReceipts:
            if (line.CustomerID > 0) return false;
            break;
        case CashJournal::Other: break;
    }
    return credit;
}

std::string PayeeNames::of(const GLTRANSRecord& line) {
    switch (cashJournalOf(line)) {
        case CashJournal::Payroll: {
            if (line.EmployeeID == 0) return {};
            // Employees are read through lineEmployee instead of a keyed fetch, so they do not use
            // lookedUp; the caching is the same, misses included.
            if (auto found = employees_.find(line.EmployeeID); found != employees_.end()) return found->second;
            const std::optional<PREMPRecord> e = lineEmployee(line.EmployeeID);
            const std::string text =
                e ? clip(e->FULLNAME.str()) + " (" + std::to_string(line.EmployeeID) + ")" : std::string();
            return employees_.emplace(line.EmployeeID, text).first->second;
        }
        case CashJournal::Payables:
            if (line.VendorID == 0) return {};
            return lookedUp<APVENDORRecord>(
                vendors_, line.VendorID, "KEYVENDORID", [&](APVENDORRecord& r) { r.VENDORID = line.VendorID; },
                [](const APVENDORRecord& r) { return r.VENDORNAME.str(); });
        case CashJournal::CashReceipts:
            if (line.CustomerID == 0) return {};
            return lookedUp<ARCUSTRecord>(
                customers_, line.CustomerID, "KEYCUSTOMERID", [&](ARCUSTRecord& r) { r.CUSTOMERID = line.CustomerID; },
                [](const ARCUSTRecord& r) { return r.CUSTOMERNAME.str(); });
        case CashJournal::Other: return {};
    }
    return {};
}

std::string cashLineDescription(const GLTRANSRecord& line, size_t width, PayeeNames& payees) {
    std::string text = payees.of(line);
    if (text.empty()) text = clip(sub(line.Description.str(), 1, static_cast<long>(width)));
    const CashJournal journal = cashJournalOf(line);
    // Rests on the ID and not on a name being found, so a voided check of a party not on file is
    // still marked.
    const bool partyLine = (journal == CashJournal::Payroll && line.EmployeeID > 0) ||
                           (journal == CashJournal::Payables && line.VendorID > 0);
    if (partyLine && sideOf(line) == DebitCredit::Debit && !clip(line.CheckNo.str()).empty()) text += " (Void Check)";
    // Cut last, so that the void mark counts towards the width as well.
    return sub(text, 1, static_cast<long>(width));
}

}  // namespace qrv
