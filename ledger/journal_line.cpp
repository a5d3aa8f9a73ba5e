/*
 * Converts journal lines between the unposted and posted record layouts by way of JournalLine.
 * Each record type has a list pairing the line's fields with its own, and the read and write
 * templates run through that list in either direction. The side and the employee number travel
 * outside the lists, so each conversion handles them itself. Writing to an unposted record checks
 * the narrower numbers before it touches the record, while writing to a posted one cannot fail.
 */
#include "ledger/journal_line.h"

#include <string>
#include <tuple>

#include "ledger/field_pairs.h"
#include "runtime/values/checked_narrow.h"

namespace qrv {
namespace {

// The fields both records keep, each under the record's own name. The side and the employee
// number are read and written apart: the side is typed, and the unposted line's employee field
// is narrower.
template <class Record>
constexpr auto sharedFields();

// The return type is deduced, so this list must be defined before the functions below that use it.
// A field added to JournalLine has to be paired both here and in the posted list: one missing from
// either still compiles, but its value is silently lost when a line is carried from one record to
// the other.
template <>
constexpr auto sharedFields<GLTRANSBRecord>() {
    using R = GLTRANSBRecord;
    using L = JournalLine;
    return std::make_tuple(
        pairOf(&L::recordId, &R::RECORDID), pairOf(&L::groupId, &R::GROUPID),
        pairOf(&L::accountNumber, &R::AccountNumber), pairOf(&L::fiscalPeriod, &R::FISCALPERIOD),
        pairOf(&L::fiscalPeriodLabel, &R::FiscalPeriodLabel), pairOf(&L::journalId, &R::JournalID),
        pairOf(&L::journalNo, &R::JournalNo), pairOf(&L::lineNo, &R::LINENO), pairOf(&L::transDate, &R::TRANSDATE),
        pairOf(&L::posted, &R::Posted), pairOf(&L::postingDate, &R::PostingDate),
        pairOf(&L::postingTime, &R::PostingTime), pairOf(&L::checkNo, &R::CheckNo),
        pairOf(&L::clearedStatus, &R::ClearedStatus), pairOf(&L::detailType, &R::DETAILTYPE),
        pairOf(&L::subsidiaryId, &R::SubsidiaryID), pairOf(&L::subsidiaryCode, &R::SUBSIDIARYCODE),
        pairOf(&L::jobId, &R::JobID), pairOf(&L::codeTypeGroup, &R::CodeTypeGroup), pairOf(&L::costCode, &R::CostCode),
        pairOf(&L::costType, &R::CostType), pairOf(&L::costGroup, &R::CostGroup),
        pairOf(&L::equipmentId, &R::EquipmentID), pairOf(&L::costCategory, &R::CostCategory),
        pairOf(&L::subsidiaryQuantity, &R::SUBSIDIARYQUANTITY), pairOf(&L::subsidiaryUnit, &R::SUBSIDIARYUNIT),
        pairOf(&L::description, &R::Description), pairOf(&L::amount, &R::AMOUNT), pairOf(&L::vendorId, &R::VendorID),
        pairOf(&L::customerId, &R::CustomerID), pairOf(&L::userId, &R::UserID), pairOf(&L::itemId, &R::ItemID),
        pairOf(&L::locationId, &R::LOCATIONID), pairOf(&L::binId, &R::BinID), pairOf(&L::serialId, &R::SerialID));
}

// Pairs the same line fields as the unposted list; only the spelling of some record fields
// differs, such as RecordID for RECORDID.
template <>
constexpr auto sharedFields<GLTRANSRecord>() {
    using R = GLTRANSRecord;
    using L = JournalLine;
    return std::make_tuple(
        pairOf(&L::recordId, &R::RecordID), pairOf(&L::groupId, &R::GroupID),
        pairOf(&L::accountNumber, &R::AccountNumber), pairOf(&L::fiscalPeriod, &R::FiscalPeriod),
        pairOf(&L::fiscalPeriodLabel, &R::FiscalPeriodLabel), pairOf(&L::journalId, &R::JournalID),
        pairOf(&L::journalNo, &R::JournalNo), pairOf(&L::lineNo, &R::LineNo), pairOf(&L::transDate, &R::TransDate),
        pairOf(&L::posted, &R::Posted), pairOf(&L::postingDate, &R::PostingDate),
        pairOf(&L::postingTime, &R::PostingTime), pairOf(&L::checkNo, &R::CheckNo),
        pairOf(&L::clearedStatus, &R::ClearedStatus), pairOf(&L::detailType, &R::DetailType),
        pairOf(&L::subsidiaryId, &R::SubsidiaryID), pairOf(&L::subsidiaryCode, &R::SubsidiaryCode),
        pairOf(&L::jobId, &R::JobID), pairOf(&L::codeTypeGroup, &R::CodeTypeGroup), pairOf(&L::costCode, &R::CostCode),
        pairOf(&L::costType, &R::CostType), pairOf(&L::costGroup, &R::CostGroup),
        pairOf(&L::equipmentId, &R::EquipmentID), pairOf(&L::costCategory, &R::CostCategory),
        pairOf(&L::subsidiaryQuantity, &R::SubsidiaryQuantity), pairOf(&L::subsidiaryUnit, &R::SubsidiaryUnit),
        pairOf(&L::description, &R::Description), pairOf(&L::amount, &R::Amount), pairOf(&L::vendorId, &R::VendorID),
        pairOf(&L::customerId, &R::CustomerID), pairOf(&L::userId, &R::UserID), pairOf(&L::itemId, &R::ITEMID),
        pairOf(&L::locationId, &R::LOCATIONID), pairOf(&L::binId, &R::BINID), pairOf(&L::serialId, &R::SerialID));
}

// The side letter is passed separately because the two records name that field differently. The
// line starts from its defaults and shares nothing with the record afterwards.
template <class Record>
JournalLine read(const Record& record, const Str<1>& sideLetter) {
    JournalLine line;
    readPairs(record, line, sharedFields<Record>());
    // A blank or unknown letter leaves the line without a side; writing such a line back stores a
    // blank, so an unknown letter does not survive the round trip.
    line.side = kindOf<DebitCredit>(sideLetter.str());
    line.employeeId = record.EmployeeID;
    return line;
}

// Leaves the employee number unwritten, so each caller must store it after this returns.
template <class Record>
void write(const JournalLine& line, Record& record, Str<1>& sideLetter) {
    writePairs(line, record, sharedFields<Record>());
    sideLetter = letterOf(line.side);
}

}  // namespace

JournalLine journalLineOf(const GLTRANSBRecord& unposted) { return read(unposted, unposted.CREDITDEBIT); }

JournalLine journalLineOf(const GLTRANSRecord& posted) { return read(posted, posted.CreditDebit); }

// Both range checks come before the first write, which is what keeps the record unchanged on
// failure.
Result putJournalLine(const JournalLine& line, GLTRANSBRecord& unposted) {
    // 65535 is the highest number that passes; 65536 is refused instead of wrapping round to 0.
    const std::optional<uint16_t> employee = narrowed<uint16_t>(line.employeeId);
    if (!employee)
        return Result::failed("Employee " + std::to_string(line.employeeId) + " does not fit an unposted line.");
    // Only checked here, since the entry number itself is copied with the shared fields, where a
    // plain assignment would cut it to 16 bits without notice.
    if (!narrowed<uint16_t>(line.groupId))
        return Result::failed("Entry " + std::to_string(line.groupId) + " does not fit an unposted line.");
    write(line, unposted, unposted.CREDITDEBIT);
    unposted.EmployeeID = *employee;
    return {};
}

// The posted employee field takes the line's number as it is, so no check or result is needed.
void putJournalLine(const JournalLine& line, GLTRANSRecord& posted) {
    write(line, posted, posted.CreditDebit);
    posted.EmployeeID = line.employeeId;
}

}  // namespace qrv
