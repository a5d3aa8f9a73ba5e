#include "ledger/journal_line.h"

#include <tuple>

namespace qrv {
namespace {

// A line's field and the record's field that holds it.
template <class Record, class LineField, class RecordField>
struct Same {
    LineField JournalLine::*line;
    RecordField Record::*record;
};
template <class Record, class LineField, class RecordField>
constexpr Same<Record, LineField, RecordField> same(LineField JournalLine::*line, RecordField Record::*record) {
    return {line, record};
}

// The fields both records keep, each under the record's own name. The side and the employee
// number are read and written apart: the side is typed, and the unposted line's employee field
// is narrower.
template <class Record>
constexpr auto sharedFields();

template <>
constexpr auto sharedFields<GLTRANSBRecord>() {
    using R = GLTRANSBRecord;
    using L = JournalLine;
    return std::make_tuple(
        same(&L::recordId, &R::RECORDID), same(&L::groupId, &R::GROUPID), same(&L::accountNumber, &R::AccountNumber),
        same(&L::fiscalPeriod, &R::FISCALPERIOD), same(&L::fiscalPeriodLabel, &R::FiscalPeriodLabel),
        same(&L::journalId, &R::JournalID), same(&L::journalNo, &R::JournalNo), same(&L::lineNo, &R::LINENO),
        same(&L::transDate, &R::TRANSDATE), same(&L::posted, &R::Posted), same(&L::postingDate, &R::PostingDate),
        same(&L::postingTime, &R::PostingTime), same(&L::checkNo, &R::CheckNo),
        same(&L::clearedStatus, &R::ClearedStatus), same(&L::detailType, &R::DETAILTYPE),
        same(&L::subsidiaryId, &R::SubsidiaryID), same(&L::subsidiaryCode, &R::SUBSIDIARYCODE),
        same(&L::jobId, &R::JobID), same(&L::codeTypeGroup, &R::CodeTypeGroup), same(&L::costCode, &R::CostCode),
        same(&L::costType, &R::CostType), same(&L::costGroup, &R::CostGroup), same(&L::equipmentId, &R::EquipmentID),
        same(&L::costCategory, &R::CostCategory), same(&L::subsidiaryQuantity, &R::SUBSIDIARYQUANTITY),
        same(&L::subsidiaryUnit, &R::SUBSIDIARYUNIT), same(&L::description, &R::Description),
        same(&L::amount, &R::AMOUNT), same(&L::vendorId, &R::VendorID), same(&L::customerId, &R::CustomerID),
        same(&L::userId, &R::UserID), same(&L::itemId, &R::ItemID), same(&L::locationId, &R::LOCATIONID),
        same(&L::binId, &R::BinID), same(&L::serialId, &R::SerialID));
}

template <>
constexpr auto sharedFields<GLTRANSRecord>() {
    using R = GLTRANSRecord;
    using L = JournalLine;
    return std::make_tuple(
        same(&L::recordId, &R::RecordID), same(&L::groupId, &R::GroupID), same(&L::accountNumber, &R::AccountNumber),
        same(&L::fiscalPeriod, &R::FiscalPeriod), same(&L::fiscalPeriodLabel, &R::FiscalPeriodLabel),
        same(&L::journalId, &R::JournalID), same(&L::journalNo, &R::JournalNo), same(&L::lineNo, &R::LineNo),
        same(&L::transDate, &R::TransDate), same(&L::posted, &R::Posted), same(&L::postingDate, &R::PostingDate),
        same(&L::postingTime, &R::PostingTime), same(&L::checkNo, &R::CheckNo),
        same(&L::clearedStatus, &R::ClearedStatus), same(&L::detailType, &R::DetailType),
        same(&L::subsidiaryId, &R::SubsidiaryID), same(&L::subsidiaryCode, &R::SubsidiaryCode),
        same(&L::jobId, &R::JobID), same(&L::codeTypeGroup, &R::CodeTypeGroup), same(&L::costCode, &R::CostCode),
        same(&L::costType, &R::CostType), same(&L::costGroup, &R::CostGroup), same(&L::equipmentId, &R::EquipmentID),
        same(&L::costCategory, &R::CostCategory), same(&L::subsidiaryQuantity, &R::SubsidiaryQuantity),
        same(&L::subsidiaryUnit, &R::SubsidiaryUnit), same(&L::description, &R::Description),
        same(&L::amount, &R::Amount), same(&L::vendorId, &R::VendorID), same(&L::customerId, &R::CustomerID),
        same(&L::userId, &R::UserID), same(&L::itemId, &R::ITEMID), same(&L::locationId, &R::LOCATIONID),
        same(&L::binId, &R::BINID), same(&L::serialId, &R::SerialID));
}

template <class Record>
JournalLine read(const Record& record, const Str<1>& sideLetter) {
    JournalLine line;
    std::apply([&](auto... f) { ((line.*f.line = record.*f.record), ...); }, sharedFields<Record>());
    line.side = kindOf<DebitCredit>(sideLetter.str());
    line.employeeId = record.EmployeeID;
    return line;
}

template <class Record>
void write(const JournalLine& line, Record& record, Str<1>& sideLetter) {
    std::apply([&](auto... f) { ((record.*f.record = line.*f.line), ...); }, sharedFields<Record>());
    sideLetter = letterOf(line.side);
    record.EmployeeID = static_cast<decltype(record.EmployeeID)>(line.employeeId);
}

}  // namespace

JournalLine journalLineOf(const GLTRANSBRecord& unposted) { return read(unposted, unposted.CREDITDEBIT); }

JournalLine journalLineOf(const GLTRANSRecord& posted) { return read(posted, posted.CreditDebit); }

bool putJournalLine(const JournalLine& line, GLTRANSBRecord& unposted) {
    if (line.employeeId > UINT16_MAX || line.groupId > UINT16_MAX) return false;
    write(line, unposted, unposted.CREDITDEBIT);
    return true;
}

void putJournalLine(const JournalLine& line, GLTRANSRecord& posted) { write(line, posted, posted.CreditDebit); }

}  // namespace qrv
