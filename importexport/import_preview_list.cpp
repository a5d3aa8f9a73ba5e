/*
 * Supplies the text of the import preview's cells. A column number selects a LineField, fieldValue
 * fetches that field from the row's line, and controlText formats it with the column's picture.
 * Cells stay blank until both lines and columns are set.
 */
#include "importexport/import_preview_list.h"

#include "runtime/windows/control_picture.h"

namespace qrv {

namespace {

// The line's fields as the file gave them (and the checks completed them); the side rule gives the
// batch its unsigned figures only when the lines are written.
Value fieldValue(const ImportLine& l, LineField field) {
    // There is no default case: a LineField missing here falls through to the empty value at the
    // end.
    switch (field) {
        case LineField::FiscalPeriod: return static_cast<long long>(l.fiscalPeriod);
        case LineField::FiscalPeriodLabel: return l.fiscalPeriodLabel;
        case LineField::JournalId: return l.journalId;
        // Passed as a day number, so the column's picture decides how the date reads.
        case LineField::Date: return static_cast<long long>(l.date.day);
        case LineField::GLAccount: return l.glAccount;
        case LineField::JobId: return l.jobId;
        case LineField::CostCode: return l.costCode;
        case LineField::EquipmentId: return l.equipmentId;
        case LineField::Category: return l.category;
        case LineField::Description: return l.description;
        case LineField::CheckNumber: return l.checkNumber;
        case LineField::Quantity: return l.quantity;
        case LineField::DebitAmount: return l.debitAmount;
        case LineField::CreditAmount: return l.creditAmount;
        // convertColumns stored this figure with its sign turned, so 25.00 in the file shows as
        // -25.00.
        case LineField::NegatedCredit: return l.creditAmount;
        case LineField::Amount: return l.amount;
        case LineField::CreditDebit: return l.creditDebit;
        case LineField::EmployeeId: return static_cast<long long>(l.employeeId);
        case LineField::TransactionNumber: return static_cast<long long>(l.transactionNumber);
        case LineField::Name: return l.name;
        case LineField::Memo: return l.memo;
        case LineField::OutsideAccount: return l.outsideAccount;
        case LineField::None: break;
    }
    return {};
}

}  // namespace

// Rows and columns count from 1. Only the size of `fields` is tested, so `columns` must have an
// entry for each field.
std::string ImportPreviewList::cellText(int row, int column) const {
    if (!columns_ || !lines_ || row < 1 || row > rowCount() || column < 1 ||
        column > static_cast<int>(columns_->fields.size()))
        return {};
    const size_t c = static_cast<size_t>(column - 1);
    const Value v = fieldValue((*lines_)[static_cast<size_t>(row - 1)], columns_->fields[c]);
    // The type follows from what the value holds: text, decimal, or otherwise a whole number,
    // which covers periods, dates and employee numbers.
    const FieldType type = std::holds_alternative<std::string>(v) ? FieldType::String
                           : std::holds_alternative<Decimal>(v)   ? FieldType::Decimal
                                                                  : FieldType::Long;
    return controlText(v, type, columns_->columns[c].picture);
}

}  // namespace qrv
