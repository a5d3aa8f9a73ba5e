/*
 * Converts entry headers between the unposted record, the posted record and the common
 * EntryHeader. Each record type has one list pairing header fields with its own, and reading and
 * writing both use that list, so the two directions cannot drift apart. An entry moves from one
 * kind of record to the other by being read into an EntryHeader and put out again.
 * takeReversedHeader() works between two EntryHeaders and touches no record.
 */
#include "ledger/entry_header.h"

#include <string>
#include <tuple>

#include "ledger/field_pairs.h"
#include "runtime/values/checked_narrow.h"

namespace qrv {
namespace {

// The fields both records keep, each under the record's own name.
template <class Record>
constexpr auto sharedFields();

template <>
constexpr auto sharedFields<GLTRANSGROUPRecord>() {
    using R = GLTRANSGROUPRecord;
    using E = EntryHeader;
    // A field left out of this list is lost without an error: reading leaves the header's default,
    // and writing leaves whatever the record held.
    return std::make_tuple(
        pairOf(&E::batchId, &R::BATCHID), pairOf(&E::fiscalPeriod, &R::FISCALPERIOD),
        pairOf(&E::fiscalPeriodLabel, &R::FPLABEL), pairOf(&E::date, &R::DATE), pairOf(&E::journalId, &R::JournalID),
        pairOf(&E::journalNo, &R::JOURNALNO), pairOf(&E::credits, &R::CREDITS), pairOf(&E::debits, &R::DEBITS),
        pairOf(&E::statusByte, &R::StatusByte), pairOf(&E::autoAssignJournal, &R::AUTOASSIGNJOURNAL),
        pairOf(&E::instantCheck, &R::INSTANTCHECK), pairOf(&E::checkNumber, &R::CheckNumber),
        pairOf(&E::checkAmount, &R::CHECKAMOUNT), pairOf(&E::checkAccount, &R::CHECKACCOUNT),
        pairOf(&E::payee1, &R::Payee1), pairOf(&E::payee2, &R::PAYEE2), pairOf(&E::payee3, &R::PAYEE3),
        pairOf(&E::payee4, &R::PAYEE4), pairOf(&E::payee5, &R::Payee5), pairOf(&E::employeeId, &R::EmployeeID),
        pairOf(&E::customerId, &R::CustomerID), pairOf(&E::vendorId, &R::VendorID),
        pairOf(&E::checkPrinted, &R::CHECKPRINTED), pairOf(&E::autoDepreciation, &R::AutoDepreciation),
        pairOf(&E::receiptNumber, &R::ReceiptNumber), pairOf(&E::description, &R::Description),
        pairOf(&E::adjustingEntry, &R::ADJUSTINGENTRY), pairOf(&E::sortId, &R::SORTID));
}

template <>
constexpr auto sharedFields<GLTGRPPRecord>() {
    using R = GLTGRPPRecord;
    using E = EntryHeader;
    // Apart from groupId, this names the same header fields as the unposted list. A field added to
    // only one of them would be dropped when an entry passes from one kind of record to the other.
    return std::make_tuple(
        pairOf(&E::groupId, &R::GroupID), pairOf(&E::batchId, &R::BatchID), pairOf(&E::fiscalPeriod, &R::FiscalPeriod),
        pairOf(&E::fiscalPeriodLabel, &R::FPLabel), pairOf(&E::date, &R::Date), pairOf(&E::journalId, &R::JournalID),
        pairOf(&E::journalNo, &R::JournalNo), pairOf(&E::credits, &R::Credits), pairOf(&E::debits, &R::Debits),
        pairOf(&E::statusByte, &R::StatusByte), pairOf(&E::autoAssignJournal, &R::AutoAssignJournal),
        pairOf(&E::instantCheck, &R::InstantCheck), pairOf(&E::checkNumber, &R::CheckNumber),
        pairOf(&E::checkAmount, &R::CheckAmount), pairOf(&E::checkAccount, &R::CheckAccount),
        pairOf(&E::payee1, &R::Payee1), pairOf(&E::payee2, &R::Payee2), pairOf(&E::payee3, &R::Payee3),
        pairOf(&E::payee4, &R::Payee4), pairOf(&E::payee5, &R::Payee5), pairOf(&E::employeeId, &R::EmployeeID),
        pairOf(&E::customerId, &R::CustomerID), pairOf(&E::vendorId, &R::VendorID),
        pairOf(&E::checkPrinted, &R::CheckPrinted), pairOf(&E::autoDepreciation, &R::AutoDepreciation),
        pairOf(&E::receiptNumber, &R::ReceiptNumber), pairOf(&E::description, &R::Description),
        pairOf(&E::adjustingEntry, &R::AdjustingEntry), pairOf(&E::sortId, &R::SortID));
}

}  // namespace

// The unposted entry's number is read and written apart: it is narrower.
EntryHeader entryHeaderOf(const GLTRANSGROUPRecord& unposted) {
    EntryHeader entry;
    readPairs(unposted, entry, sharedFields<GLTRANSGROUPRecord>());
    // Widening the 16-bit number loses nothing, so unlike the way back this needs no check.
    entry.groupId = unposted.GROUPID;
    return entry;
}

EntryHeader entryHeaderOf(const GLTGRPPRecord& posted) {
    EntryHeader entry;
    readPairs(posted, entry, sharedFields<GLTGRPPRecord>());
    return entry;
}

Result putEntryHeader(const EntryHeader& entry, GLTRANSGROUPRecord& unposted) {
    // The number is checked before anything is written, so a refused entry leaves the record
    // untouched. 65535 is the largest that fits; a plain cast would turn 70000 into 4464, the
    // number of a different entry.
    const std::optional<uint16_t> group = narrowed<uint16_t>(entry.groupId);
    if (!group) return Result::failed("Entry " + std::to_string(entry.groupId) + " does not fit an unposted entry.");
    writePairs(entry, unposted, sharedFields<GLTRANSGROUPRecord>());
    unposted.GROUPID = *group;
    return {};
}

void putEntryHeader(const EntryHeader& entry, GLTGRPPRecord& posted) {
    // The entry number is in this list, so it needs no separate step and the function has no
    // failure to return. Record fields outside the list keep their values.
    writePairs(entry, posted, sharedFields<GLTGRPPRecord>());
}

// Copies only part of the posted header. The entry keeps its own number, batch, journal number,
// totals, status, check number, receipt number, description and sort field, as well as its
// automatic journal, instant check and adjusting settings, so the caller must have set those
// itself.
void takeReversedHeader(const EntryHeader& posted, EntryHeader& entry) {
    // Period, label and date are taken together, so the entry's date stays with the period it was
    // posted in.
    entry.fiscalPeriod = posted.fiscalPeriod;
    entry.fiscalPeriodLabel = posted.fiscalPeriodLabel;
    entry.date = posted.date;
    entry.journalId = posted.journalId;
    // The one value that is changed and not copied: a posted check of 250.00 becomes -250.00, and
    // reversing a negative amount makes it positive again.
    entry.checkAmount = -posted.checkAmount.value();
    entry.checkAccount = posted.checkAccount;
    entry.payee1 = posted.payee1;
    entry.payee2 = posted.payee2;
    entry.payee3 = posted.payee3;
    entry.payee4 = posted.payee4;
    entry.payee5 = posted.payee5;
    entry.employeeId = posted.employeeId;
    entry.customerId = posted.customerId;
    entry.vendorId = posted.vendorId;
    entry.checkPrinted = posted.checkPrinted;
    entry.autoDepreciation = posted.autoDepreciation;
}

}  // namespace qrv
