#pragma once
// The ledger's typed kinds and the one-letter codes its records keep for them. Logic works on the
// kinds; the letters are read from the records and written to them at the edges only:
//
//     if (kindOf<LineItemKind>(GLG.TYPE.str()) == LineItemKind::Total) ...
//     GLG.TYPE = letterOf(LineItemKind::SingleAccount);

#include <optional>
#include <string_view>
#include <utility>

namespace qrv {

// The side an amount stands on, or the side an account or a statement line usually carries:
// GLM:DebitCredit, GLG:CREDITDEBIT, the journal lines' side ('D', 'C').
enum class DebitCredit { Debit, Credit };

// GLM:AccountType ('C', 'V', 'S', 'R', 'P', 'B', 'W', 'U').
enum class AccountType { Cash, CreditCard, Sales, Receivable, Payable, SubcontractsPayable, WorkingCapital, None };

// A statement line item, GLG:TYPE ('H', 'S', 'M', 'T', and 'C' for a consolidation item of a
// departmental statement).
enum class LineItemKind { Heading, SingleAccount, Master, Total, Consolidation };

// How a heading prints, GLG:HEADINGTYPE ('C', 'L', 'P').
enum class HeadingKind { Centered, Left, Page };

// The font of a centered or page heading, GLG:FONT ('L', 'N').
enum class HeadingFont { Large, Normal };

// A member of a line item, GLGM:TYPE: an account ('A') or another line item ('I').
enum class MemberKind { Account, LineItem };

// A fiscal period's status, GLF:Status ('O' open, 'C' closed to new transactions, 'L' locked).
enum class PeriodStatus { Open, Closed, Locked };

// The activity a cash-flow category belongs to, GLCF:CATEGORY ('O' operating, 'I' investing,
// 'F' financing).
enum class CashFlowActivity { Operating, Investing, Financing };

// Whose bank information a GLBANK record holds, GLBK:Kind (and the JOBFIELD handed to the bank
// information form): 'G' a ledger account's.
enum class BankOwnerKind { LedgerAccount };

// The cleared status of a posted cash line, GLT:ClearedStatus ('N' outstanding and offered for
// marking, 'M' marked by reconciliation work saved for later, 'C' cleared by a finished
// reconciliation); a blank status is outstanding but never offered for marking.
enum class ClearedStatus { NotMarked, Marked, Cleared };

// Each kind's letters, one row per kind.
template <class Kind>
struct LetterCodes;

template <>
struct LetterCodes<DebitCredit> {
    static constexpr std::pair<DebitCredit, std::string_view> table[] = {{DebitCredit::Debit, "D"},
                                                                         {DebitCredit::Credit, "C"}};
};
template <>
struct LetterCodes<AccountType> {
    static constexpr std::pair<AccountType, std::string_view> table[] = {
        {AccountType::Cash, "C"},           {AccountType::CreditCard, "V"}, {AccountType::Sales, "S"},
        {AccountType::Receivable, "R"},     {AccountType::Payable, "P"},    {AccountType::SubcontractsPayable, "B"},
        {AccountType::WorkingCapital, "W"}, {AccountType::None, "U"}};
};
template <>
struct LetterCodes<LineItemKind> {
    static constexpr std::pair<LineItemKind, std::string_view> table[] = {{LineItemKind::Heading, "H"},
                                                                          {LineItemKind::SingleAccount, "S"},
                                                                          {LineItemKind::Master, "M"},
                                                                          {LineItemKind::Total, "T"},
                                                                          {LineItemKind::Consolidation, "C"}};
};
template <>
struct LetterCodes<HeadingKind> {
    static constexpr std::pair<HeadingKind, std::string_view> table[] = {
        {HeadingKind::Centered, "C"}, {HeadingKind::Left, "L"}, {HeadingKind::Page, "P"}};
};
template <>
struct LetterCodes<HeadingFont> {
    static constexpr std::pair<HeadingFont, std::string_view> table[] = {{HeadingFont::Large, "L"},
                                                                         {HeadingFont::Normal, "N"}};
};
template <>
struct LetterCodes<MemberKind> {
    static constexpr std::pair<MemberKind, std::string_view> table[] = {{MemberKind::Account, "A"},
                                                                        {MemberKind::LineItem, "I"}};
};
template <>
struct LetterCodes<PeriodStatus> {
    static constexpr std::pair<PeriodStatus, std::string_view> table[] = {
        {PeriodStatus::Open, "O"}, {PeriodStatus::Closed, "C"}, {PeriodStatus::Locked, "L"}};
};

template <>
struct LetterCodes<CashFlowActivity> {
    static constexpr std::pair<CashFlowActivity, std::string_view> table[] = {
        {CashFlowActivity::Operating, "O"}, {CashFlowActivity::Investing, "I"}, {CashFlowActivity::Financing, "F"}};
};

template <>
struct LetterCodes<BankOwnerKind> {
    static constexpr std::pair<BankOwnerKind, std::string_view> table[] = {{BankOwnerKind::LedgerAccount, "G"}};
};

template <>
struct LetterCodes<ClearedStatus> {
    static constexpr std::pair<ClearedStatus, std::string_view> table[] = {
        {ClearedStatus::NotMarked, "N"}, {ClearedStatus::Marked, "M"}, {ClearedStatus::Cleared, "C"}};
};

// The kind a record's letter stands for (trailing blanks ignored, letter case kept); none for a
// blank or unknown letter.
template <class Kind>
constexpr std::optional<Kind> kindOf(std::string_view letter) {
    while (!letter.empty() && letter.back() == ' ') letter.remove_suffix(1);
    for (const auto& [kind, code] : LetterCodes<Kind>::table)
        if (code == letter) return kind;
    return std::nullopt;
}

// The letter a record keeps for the kind; blank for none.
template <class Kind>
constexpr std::string_view letterOf(Kind kind) {
    for (const auto& [k, code] : LetterCodes<Kind>::table)
        if (k == kind) return code;
    return {};
}
template <class Kind>
constexpr std::string_view letterOf(std::optional<Kind> kind) {
    return kind ? letterOf(*kind) : std::string_view();
}

}  // namespace qrv
