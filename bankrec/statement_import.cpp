#include "bankrec/statement_import.h"

#include <set>
#include <utility>

#include "bankrec/file_error_box.h"
#include "bankrec/ofx_values.h"
#include "bankrec/statement_lines.h"
#include "data/glmaster.h"
#include "runtime/records/unit_of_work.h"
#include "ledger/kinds.h"
#include "ledger/statement_line_state.h"
#include "runtime/values/clock.h"
#include "runtime/values/decimal_field_limits.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/windows/message_box.h"
#include "runtime/records/file_error.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

constexpr size_t kAccountIdChars = 20;

using LineKey = std::pair<int32_t, std::string>;  // date and transaction id, as stored

LineKey keyOf(Date date, const std::string& fitId) {
    Str<60> stored;
    stored = fitId;
    std::string s = stored.str();
    size_t lead = s.find_first_not_of(' ');
    return {date, lead == std::string::npos ? std::string() : s.substr(lead)};
}

using StatementFigure = Dec<15, 2>;

std::string figureText(const Decimal& v) { return clip(leftJustify(formatPicture(v, "@n-25.2"))); }
std::string largestFigure() { return figureText(largestOfField<StatementFigure>()); }

bool creditCardAccount(const std::string& account) {
    LocalRecord<GLMASTERRecord> m;
    m.rec.AccountNumber = account;
    return m.file().tryFetch("KEYACCOUNT") == 0 &&
           kindOf<AccountType>(m.rec.AccountType.str()) == AccountType::CreditCard;
}

// The statements that are the reconciliation's bank account's, read or not: the one whose whole id
// is the id the reconciliation holds, else those whose id begins with it as far as the
// reconciliation keeps an id (more than one when the ids differ only past that).
std::vector<const BankStatement*> statementsOfAccount(const StatementFile& file, const std::string& bankAccountId) {
    std::vector<const BankStatement*> found;
    if (bankAccountId.empty()) return found;
    for (const BankStatement& s : file.statements)
        if (clip(s.accountId) == bankAccountId) return {&s};
    for (const BankStatement& s : file.statements)
        if (statementAccountId(s.accountId) == bankAccountId) found.push_back(&s);
    return found;
}

// The file's first read statement of the account's kind (bank or credit card), else its first read one.
const BankStatement& statementOfKind(const StatementFile& file, bool creditCard) {
    for (const BankStatement& s : file.statements)
        if (!s.unread && s.creditCard == creditCard) return s;
    for (const BankStatement& s : file.statements)
        if (!s.unread) return s;
    return file.statements.front();
}

// The statement to import: the account's own, else one of the account's kind. Where the id the
// reconciliation keeps fits several of the file's statements, the user is asked of each in turn
// whether it is the one to import, as for another account's file; none when every answer is No.
const BankStatement* chosenStatement(const StatementFile& file, const std::string& bankAccountId, bool creditCard,
                                     const ImportQuestions& ask) {
    const std::vector<const BankStatement*> own = statementsOfAccount(file, bankAccountId);
    if (own.empty()) return &statementOfKind(file, creditCard);
    if (own.size() == 1) return own.front();
    for (const BankStatement* s : own)
        if (ask.importOtherAccount && ask.importOtherAccount(clip(s->accountId), bankAccountId)) return s;
    return nullptr;
}

// The file's statements other than the one imported, each named by its account, or by why it
// cannot be read.
std::optional<ImportNote> statementsLeftOut(const StatementFile& file, const BankStatement& imported) {
    std::string listed;
    for (const BankStatement& s : file.statements) {
        if (&s == &imported) continue;
        listed += "|" + (s.unread ? s.unread->text() : "the statement of account \"" + s.accountId + "\"");
    }
    if (listed.empty()) return std::nullopt;
    return ImportNote{"Statements Left Out",
                      "The statement file also holds statements of other accounts, which are left out:" + listed};
}

// The first transaction at which the statement's sums (its deposits, its checks, its other
// charges, their net, and the beginning balance that net leaves of the ledger balance) pass what a
// statement figure holds; the text naming its line and the limit.
std::optional<std::string> sumPastLimit(const BankStatement& s) {
    Decimal deposits, checks, other, net;
    for (const StatementTransaction& t : s.transactions) {
        if (t.amount > Decimal()) deposits += t.amount;
        else if (statementCheckNumber(t.checkNumber) != kNoCheckNumber) checks -= t.amount;
        else other -= t.amount;
        net += t.amount;
        for (const Decimal& sum : {deposits, checks, other, net, s.ledgerBalance - net}) {
            if (fitsField<StatementFigure>(sum)) continue;
            return "line " + std::to_string(t.line) + ": the transactions up to this line add up to " +
                   figureText(sum) + ", past " + largestFigure() + ", the largest figure a statement holds.";
        }
    }
    return std::nullopt;
}

// A line that cannot be added is told by the form of the file: one element a line, the step's own tag;
// all on one line, the insert's failure (`toldFirst`, told once the import has ended) and then the tag.
Result addLine(const std::string& account, const StatementTransaction& t, bool singleLine, std::string& toldFirst) {
    LocalRecord<GLRECDETRecord> line;
    if (Result numbered = line.file().primed("Autoincrementing GLRecDet"); numbered.failed()) return numbered;
    line.rec.GLACCOUNT = account;
    line.rec.FitID = t.fitId;
    line.rec.CHECKNO = statementCheckNumber(t.checkNumber);
    line.rec.TranType = t.type;
    line.rec.Date = t.posted;
    line.rec.Time = t.timeDigits;
    line.rec.AMOUNT = t.amount;
    line.rec.DESCRIPTION = t.name;
    line.rec.Memo = t.memo;
    line.rec.Marked = static_cast<uint8_t>(StatementLineState::ImportedOpen);
    const Result added = line.file().inserted("Inserting GLRecDet");
    if (added.ok()) return added;
    if (!singleLine)
        return taggedFileError(line.file().failure(""), "|during ACCESS:GLRecDet.Insert, RetrieveRecords09.1");
    toldFirst = added.message();
    return taggedFileError(line.file().failure(""), "|during ADD(GLRecDet), RetrieveRecords09");
}

Result writeBankAccountId(const GLRECRecord& reconciliation) {
    LocalRecord<GLRECRecord> stored;
    stored.rec.RecordID = reconciliation.RecordID;
    if (reconciliation.RecordID == 0 || stored.file().tryFetch("KEYRECORDID") != 0) return {};
    stored.rec.BankAccountID = reconciliation.BankAccountID;
    const Result written = stored.file().updated("");
    if (written.ok()) return written;
    return Result::failed("Write Error" + std::to_string(written.code()) + " on file GLRec, RetrieveRecords11")
        .withCode(written.code());
}

// The statement's figures before they are stored: each must fit its field.
struct FigureSums {
    Decimal ledgerBalance, beginningBalance;
    StatementPeriodTotals totals;
    bool fit() const {
        for (const Decimal& d : {ledgerBalance, beginningBalance, totals.deposits, totals.checks, totals.other,
                                 totals.checks + totals.other})
            if (!fitsField<StatementFigure>(d)) return false;
        return true;
    }
};

// The statement figures from the file's ledger balance: the lines after the statement period (up
// to 1,000 days from today) that came from this file are taken off it, and the lines of the period
// that no completed reconciliation cleared give the beginning balance and the totals.
FigureSums figureSums(const GLRECRecord& r, Decimal ledgerBalance, const std::set<LineKey>& fromFile) {
    const std::vector<GLRECDETRecord> lines = statementLinesOf(r.AccountNumber.str());
    const Date rolledBackTo = today() + 1000;
    FigureSums f;
    f.ledgerBalance = ledgerBalance;
    for (const GLRECDETRecord& line : lines) {
        if (line.Date <= r.AutoEndDate || line.Date > rolledBackTo) continue;
        if (!fromFile.count(keyOf(line.Date, line.FitID.str()))) continue;
        f.ledgerBalance -= line.AMOUNT;
    }
    f.totals = periodTotals(lines, r.AutoStartDate, r.AutoEndDate, StatementTotalling::Import);
    f.beginningBalance = f.ledgerBalance - f.totals.net();
    return f;
}

void takeFigures(GLRECRecord& r, StatementFileFigures& f, const FigureSums& sums, const Decimal& fileBalance) {
    r.StatementLedgerBalance = fileBalance;
    f.ledgerBalance = sums.ledgerBalance;
    f.beginningBalance = sums.beginningBalance;
    r.STATEMENTTOTALDEPOSITS = sums.totals.deposits;
    r.STATEMENTTOTALCHECKS = sums.totals.checks;
    r.STATEMENTTOTALOTHER = sums.totals.other;
    r.STATEMENTENDINGBALANCE = f.ledgerBalance;
    r.STATEMENTBEGINNINGBALANCE = f.beginningBalance;
    f.totalDeposits = sums.totals.deposits;
    f.totalChecks = -(sums.totals.checks + sums.totals.other);  // signed, as the lines are
}

// Why the file is not imported, as the user is told.
std::string refusalOf(const StatementReading& reading) {
    if (reading.firstLineUnread) return reading.error.reason + "|during GET(BankImport,RecNo), RetrieveRecords03";
    if (reading.error.reason == kNotAStatementFile) return "ERROR - " + std::string(kNotAStatementFile);
    return "ERROR - The statement file cannot be read.|" + reading.error.text();
}

// The file ran out while its header line was looked for: what the reading met at its end.
std::string headerRanOutText(const HeaderSearchRanOut& ranOut) {
    constexpr int kEnd = FileErrorCode::RecordNotAvailable;
    if (ranOut.afterEmptyLine)
        return std::string(fileErrorText(kEnd)) + "|during NEXT(BankImport), RetrieveRecords03.1";
    return "Error" + std::to_string(kEnd) + " - during NEXT(BankImport) on Record# " +
           std::to_string(ranOut.linesPassed) + ", RetrieveRecords03.2";
}

// The unit of the import could not begin: another station writes the statement lines.
void tellStatementLinesInUse() {
    message(clip(GNAME.get().str()) +
                " was unable to obtain appropriate access to the GLRecDet file.  Please try again at a later time.",
            "Logout Failed", Icon::Information);
}

Result figuresPastLimit(const std::string& outcome) {
    return Result::failed("The statement's figures over the lines of its period add up past " + largestFigure() +
                          ", the largest figure a statement holds: " + outcome);
}

// What the import writes of a statement, in one unit of work: this run's earlier import and matches
// undone, the statement's new transactions added, the statement period and figures worked out.
// False after the user was told why nothing was written.
bool takeStatement(const BankStatement& statement, const std::string& fileAccount, bool newDefault,
                   GLRECRecord& reconciliation, StatementFileFigures& figures, ImportOutcome& outcome,
                   bool singleLine = false) {
    const std::string account = clip(reconciliation.AccountNumber.str());
    GLRECRecord updated = reconciliation;
    if (!fileAccount.empty() && (clip(reconciliation.BankAccountID.str()).empty() || newDefault))
        updated.BankAccountID = fileAccount;
    if (statement.end != updated.STATEMENTENDDATE) {
        updated.STATEMENTENDDATE = statement.end;
        updated.AutoStartDate = statement.start;
        updated.AutoEndDate = updated.CutoffDate != 0 ? updated.CutoffDate : statement.end;
    }
    std::set<LineKey> fromFile;
    FigureSums sums;
    int added = 0, skipped = 0;
    std::string insertTold;
    Result written = UnitOfWork({&GLRECDETRecord::descriptor(), &GLRECRecord::descriptor()}, "Insert")
                         .attempt(
                             [&]() -> Result {
                                 if (Result r = moveStatementLines(account, StatementLineEvent::RunUndone); r.failed())
                                     return r;
                                 std::set<LineKey> onFile;
                                 for (const GLRECDETRecord& line : statementLinesOf(account))
                                     onFile.insert(keyOf(line.Date, line.FitID.str()));
                                 for (const StatementTransaction& t : statement.transactions) {
                                     const LineKey key = keyOf(t.posted, t.fitId);
                                     fromFile.insert(key);
                                     if (!onFile.insert(key).second) {
                                         ++skipped;
                                         continue;
                                     }
                                     if (Result r = addLine(account, t, singleLine, insertTold); r.failed()) return r;
                                     ++added;
                                 }
                                 sums = figureSums(updated, statement.ledgerBalance, fromFile);
                                 if (!sums.fit()) return figuresPastLimit("the file is not imported.");
                                 if (newDefault) return writeBankAccountId(updated);
                                 return {};
                             },
                             tellStatementLinesInUse);
    if (!insertTold.empty()) (void)tellFileError(Result::failed(insertTold));
    if (tellFileError(written).failed()) return false;
    reconciliation = updated;
    outcome.figured = true;
    outcome.added = added;
    outcome.skipped = skipped;
    figures = {};
    figures.accountId = fileAccount;
    figures.accountType = sub(statement.accountType, 1, static_cast<long>(kAccountIdChars));
    figures.start = statement.start;
    figures.end = statement.end;
    figures.asOf = statement.ledgerBalanceDate;
    takeFigures(reconciliation, figures, sums, statement.ledgerBalance);
    return true;
}

// A file refused still undoes this run's earlier import first, and the statement period and figures
// are worked out from no statement at all; the user is told why once that is written.
ImportOutcome refused(std::string refusal, std::string readError, GLRECRecord& reconciliation,
                      StatementFileFigures& figures) {
    ImportOutcome outcome;
    if (!takeStatement(BankStatement{}, {}, false, reconciliation, figures, outcome)) return ImportOutcome{};
    outcome.refusal = std::move(refusal);
    outcome.readError = std::move(readError);
    return outcome;
}

}  // namespace

std::string statementAccountId(const std::string& accountId) {
    return clip(sub(accountId, 1, static_cast<long>(kAccountIdChars)));
}

ImportOutcome importStatement(const std::string& path, GLRECRecord& reconciliation, StatementFileFigures& figures,
                              const ImportQuestions& ask) {
    const StatementReading reading = readStatementFileAt(path);
    if (!reading.ok())
        return refused(refusalOf(reading), reading.headerRanOut ? headerRanOutText(*reading.headerRanOut) : "",
                       reconciliation, figures);
    const std::string account = clip(reconciliation.AccountNumber.str());
    const std::string known = clip(reconciliation.BankAccountID.str());
    const BankStatement* chosen = chosenStatement(reading.file, known, creditCardAccount(account), ask);
    if (!chosen) return {};
    const BankStatement& statement = *chosen;
    if (statement.unread)
        return refused("ERROR - The statement file cannot be read.|" + statement.unread->text(), "", reconciliation,
                       figures);
    if (std::optional<std::string> past = sumPastLimit(statement))
        return refused("ERROR - The statement file cannot be read.|" + *past, "", reconciliation, figures);
    const std::string fileAccount = statementAccountId(statement.accountId);
    bool newDefault = false;
    if (!known.empty() && known != fileAccount) {
        if (!ask.importOtherAccount || !ask.importOtherAccount(fileAccount, known)) return {};
        newDefault = ask.makeDefaultAccount && ask.makeDefaultAccount(fileAccount);
    }
    ImportOutcome outcome;
    outcome.unread = statement.skipped;
    if (!statement.skipped.empty() && ask.importWithoutSkipped && !ask.importWithoutSkipped(statement.skipped))
        return outcome;
    // Without a ledger balance (a file cut short, or a statement that carries none) the file's balance
    // is 0, dated none, and the user is told it was looked for in vain, whatever the file's form.
    if (!statement.hasLedgerBalance)
        (void)tellFileError(Result::failed(std::string(fileErrorText(FileErrorCode::RecordNotAvailable)) +
                                           "|during GET(BankImport,RecNo), RetrieveRecords10"));
    if (statement.end < statement.ledgerBalanceDate && ask.continueWithEarlyEnd &&
        !ask.continueWithEarlyEnd(statement.ledgerBalanceDate, statement.end))
        return outcome;
    if (!takeStatement(statement, fileAccount, newDefault, reconciliation, figures, outcome, reading.singleLine))
        return ImportOutcome{};
    outcome.imported = true;
    if (std::optional<ImportNote> leftOut = statementsLeftOut(reading.file, statement))
        outcome.notes.push_back(*leftOut);
    return outcome;
}

bool refreshStatementFigures(GLRECRecord& r, StatementFileFigures& f) {
    const StatementPeriodTotals t =
        periodTotals(statementLinesOf(r.AccountNumber.str()), r.AutoStartDate, r.AutoEndDate, StatementTotalling::List);
    const FigureSums sums{f.beginningBalance + t.net(), f.beginningBalance, t};
    if (!sums.fit()) {
        (void)figuresPastLimit("the period is not changed.").report("Statement Period");
        return false;
    }
    const Decimal fileBalance = r.StatementLedgerBalance;
    takeFigures(r, f, sums, fileBalance);
    return true;
}

}  // namespace qrv
