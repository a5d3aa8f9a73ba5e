#include "importexport/import_line_conversion.h"

#include "importexport/import_date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

constexpr size_t kShownCharacters = 30;

// The column as a message shows it: cut when long.
std::string shown(const std::string& text) {
    const std::string t = clip(text);
    return charCount(t) > kShownCharacters ? sub(t, 1, kShownCharacters) + "..." : t;
}

// A number written plainly (an optional minus, digits, at most `decimals` after a point) reads as it
// stands: the picture's reading of any other form would give the same value, only slower, and most
// files write their numbers so.
bool isPlainNumber(std::string_view text, int decimals) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digitsFrom || i > digitsFrom + 18) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    const size_t point = i++;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i == text.size() && i > point + 1 && i - point - 1 <= static_cast<size_t>(decimals);
}

std::optional<Decimal> readNumber(const std::string& text, int decimals) {
    if (Decimal plain; isPlainNumber(text, decimals) && Decimal::parse(text, plain)) return plain.rounded(decimals);
    Value v;
    try {
        if (!deformatPicture(text, "@n-40." + std::to_string(decimals), v)) return std::nullopt;
    } catch (const DecimalOverflow&) { return std::nullopt; }
    return valueToDecimal(v);
}

struct Reader {
    const std::vector<std::string>& texts;
    const ColumnCodes& codes;
    ImportLine& line;
    std::optional<std::string> refusal;

    void refuse(std::string why) {
        if (!refusal) refusal = std::move(why);
    }

    // An identifier of a record the line's checks look up on file (account, job, cost code,
    // equipment, category): refused when it does not fit in text sources, as a cut one could name
    // another record; the outside package's texts are only carried along and are cut.
    void identifier(std::string& field, const std::string& text, size_t width, std::string_view name) {
        const std::string t = clip(text);
        if (charCount(t) > width && !codes.outside) {
            refuse(std::string(name) + " is longer than " + std::to_string(width) + " characters: " + shown(t));
            return;
        }
        field = sub(t, 1, static_cast<long>(width));
    }

    void cut(std::string& field, const std::string& text, size_t width) {
        field = sub(clip(text), 1, static_cast<long>(width));
    }

    // A text line's number that cannot be read refuses the line; the outside package's reads as 0,
    // as the runtime reads it. A number too large for its field refuses either.
    std::optional<Decimal> amount(const std::string& text, std::string_view name) {
        std::optional<Decimal> d = readNumber(text, 2);
        if (!d && codes.outside) d = Decimal();
        if (!d) {
            refuse(std::string(name) + " is not a number: " + shown(text));
        } else if (d->integerDigits() > kAmountIntegerDigits) {
            refuse(std::string(name) + " is too large: " + shown(text));
            d.reset();
        }
        return d;
    }

    // A text line's whole number must be one; the outside package's is read as the runtime reads it
    // (0 for text that is none, a fraction cut off). A number its field cannot hold refuses either.
    std::optional<uint32_t> whole(const std::string& text, std::string_view name, uint32_t most) {
        std::optional<Decimal> d = readNumber(text, 6);
        if (!d && codes.outside) d = Decimal();
        if (d && codes.outside && d->integerDigits() <= 10) d = Decimal(d->toLong());
        if (!d) {
            refuse(std::string(name) + " is not a number: " + shown(text));
            return std::nullopt;
        }
        if (d->isNegative() || *d != d->rounded(0) || d->integerDigits() > 10 ||
            d->toLong() > static_cast<long long>(most)) {
            refuse(std::string(name) + " is not a whole number from 0 to " + std::to_string(most) + ": " + shown(text));
            return std::nullopt;
        }
        return static_cast<uint32_t>(d->toLong());
    }

    void read(const LayoutCode& code, const std::string& text) {
        switch (code.field) {
            case LineField::None: break;
            case LineField::FiscalPeriod:
                if (auto n = whole(text, code.name, 999)) line.fiscalPeriod = static_cast<int>(*n);
                break;
            case LineField::FiscalPeriodLabel: cut(line.fiscalPeriodLabel, text, kLabelWidth); break;
            case LineField::JournalId: cut(line.journalId, text, kJournalWidth); break;
            case LineField::Date:
                if (codes.outside) line.date = constructedImportDate(text, codes.dateFormat);
                else if (std::optional<Date> d = readImportDate(text, codes.dateFormat)) line.date = *d;
                else refuse("Date is not a date of the form " + clip(codes.dateFormat) + ": " + shown(text));
                break;
            case LineField::GLAccount: identifier(line.glAccount, text, kAccountWidth, code.name); break;
            case LineField::JobId: identifier(line.jobId, text, kJobWidth, code.name); break;
            case LineField::CostCode: identifier(line.costCode, text, kCostCodeWidth, code.name); break;
            case LineField::EquipmentId: identifier(line.equipmentId, text, kEquipmentWidth, code.name); break;
            case LineField::Category: identifier(line.category, text, kCategoryWidth, code.name); break;
            case LineField::Description: cut(line.description, text, kDescriptionWidth); break;
            case LineField::CheckNumber: cut(line.checkNumber, text, kCheckNumberWidth); break;
            case LineField::Quantity:
                if (auto q = amount(text, code.name)) {
                    line.quantity += *q;
                    if (line.quantity.integerDigits() > kAmountIntegerDigits)
                        refuse("Quantity is too large: " + shown(text));
                }
                break;
            case LineField::DebitAmount:
                if (auto a = amount(text, code.name)) line.debitAmount = *a;
                break;
            case LineField::CreditAmount:
                if (auto a = amount(text, code.name)) line.creditAmount = *a;
                break;
            case LineField::NegatedCredit:
                if (auto a = amount(text, code.name)) line.creditAmount = -*a;
                break;
            case LineField::Amount:
                if (auto a = amount(text, code.name)) line.amount = *a;
                break;
            case LineField::CreditDebit: line.creditDebit = upper(sub(clip(text), 1, 1)); break;
            case LineField::EmployeeId:
                if (auto n = whole(text, code.name, 4294967295u)) line.employeeId = *n;
                break;
            case LineField::TransactionNumber:
                if (auto n = whole(text, code.name, 4294967295u)) line.transactionNumber = *n;
                break;
            case LineField::Name: cut(line.name, text, kOutsideTextWidth); break;
            case LineField::Memo: cut(line.memo, text, kOutsideTextWidth); break;
            case LineField::OutsideAccount: cut(line.outsideAccount, text, kOutsideTextWidth); break;
        }
    }
};

}  // namespace

std::optional<std::string> convertColumns(const std::vector<std::string>& texts, const std::vector<LayoutCell>& cells,
                                          const ColumnCodes& codes, ImportLine& line) {
    Reader reader{texts, codes, line, std::nullopt};
    for (size_t i = 0; i < cells.size() && i < texts.size() && !reader.refusal; ++i) {
        const LayoutCode* code = codes.outside ? outsideLayoutCode(cells[i].code) : textLayoutCode(cells[i].code);
        if (code) reader.read(*code, texts[i]);
    }
    return reader.refusal;
}

}  // namespace qrv
