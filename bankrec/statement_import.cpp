#include "bankrec/statement_import.h"

#include <set>
#include <utility>

#include "bankrec/ofx_values.h"
#include "bankrec/statement_lines.h"
#include "runtime/unit_of_work.h"
#include "ledger/statement_line_state.h"
#include "runtime/clock.h"
#include "runtime/local_record.h"
#include "runtime/text.h"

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

// The statement of the reconciliation's bank account, else the file's first.
const BankStatement& chosenStatement(const StatementFile& file, const std::string& bankAccountId) {
    for (const BankStatement& s : file.statements)
        if (!bankAccountId.empty() && statementAccountId(s.accountId) == bankAccountId) return s;
    return file.statements.front();
}

Result addLine(const std::string& account, const StatementTransaction& t) {
    LocalRecord<GLRECDETRecord> line;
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
    return Result::ofWrite(line.file().tryInsert(), "Inserting GLRecDet");
}

Result writeBankAccountId(const GLRECRecord& reconciliation) {
    LocalRecord<GLRECRecord> stored;
    stored.rec.RecordID = reconciliation.RecordID;
    if (reconciliation.RecordID == 0 || stored.file().tryFetch("KEYRECORDID") != 0) return {};
    stored.rec.BankAccountID = reconciliation.BankAccountID;
    return Result::ofWrite(stored.file().tryUpdate(), "Saving GLRec");
}

// The statement figures from the file's ledger balance: the lines after the statement period that
// came from this file are taken off it, and the lines of the period that no completed
// reconciliation cleared give the beginning balance and the totals.
void figuresFromLedgerBalance(GLRECRecord& r, StatementFileFigures& f, const std::set<LineKey>& fromFile) {
    const std::vector<GLRECDETRecord> lines = statementLinesOf(r.AccountNumber.str());
    r.StatementLedgerBalance = f.ledgerBalance;
    const Date horizon = today() + 1000;
    for (const GLRECDETRecord& line : lines) {
        if (line.Date <= r.AutoEndDate || line.Date > horizon) continue;
        if (!fromFile.count(keyOf(line.Date, line.FitID.str()))) continue;
        f.ledgerBalance -= line.AMOUNT;
    }
    const StatementPeriodTotals t = periodTotals(lines, r.AutoStartDate, r.AutoEndDate);
    f.beginningBalance = f.ledgerBalance - t.net();
    r.STATEMENTTOTALDEPOSITS = t.deposits;
    r.STATEMENTTOTALCHECKS = t.checks;
    r.STATEMENTTOTALOTHER = t.other;
    r.STATEMENTENDINGBALANCE = f.ledgerBalance;
    r.STATEMENTBEGINNINGBALANCE = f.beginningBalance;
    f.totalDeposits = t.deposits;
    f.totalChecks = t.checks + t.other;
}

}  // namespace

std::string statementAccountId(const std::string& accountId) {
    return clip(sub(accountId, 1, static_cast<long>(kAccountIdChars)));
}

ImportOutcome importStatement(const std::string& path, GLRECRecord& reconciliation, StatementFileFigures& figures,
                              const ImportQuestions& ask) {
    ImportOutcome outcome;
    const StatementReading reading = readStatementFileAt(path);
    if (!reading.ok()) {
        outcome.refusal = reading.error.reason == kNotAStatementFile
                              ? "ERROR - " + std::string(kNotAStatementFile)
                              : "ERROR - The statement file cannot be read.|" + reading.error.text();
        return outcome;
    }
    const std::string known = clip(reconciliation.BankAccountID.str());
    const BankStatement& statement = chosenStatement(reading.file, known);
    const std::string fileAccount = statementAccountId(statement.accountId);
    bool newDefault = false;
    if (known.empty()) {
        reconciliation.BankAccountID = fileAccount;
    } else if (known != fileAccount) {
        if (!ask.importOtherAccount || !ask.importOtherAccount(fileAccount, known)) return outcome;
        newDefault = ask.makeDefaultAccount && ask.makeDefaultAccount(fileAccount);
    }
    if (statement.end < statement.ledgerBalanceDate && ask.continueWithEarlyEnd &&
        !ask.continueWithEarlyEnd(statement.ledgerBalanceDate, statement.end))
        return outcome;

    const std::string account = clip(reconciliation.AccountNumber.str());
    GLRECRecord updated = reconciliation;
    if (newDefault) updated.BankAccountID = fileAccount;
    std::set<LineKey> fromFile;
    {
        const Result written =
            UnitOfWork({&GLRECDETRecord::descriptor(), &GLRECRecord::descriptor()}, "Insert").run([&]() -> Result {
                if (Result r = moveStatementLines(account, StatementLineEvent::RunUndone); r.failed()) return r;
                std::set<LineKey> onFile;
                for (const GLRECDETRecord& line : statementLinesOf(account))
                    onFile.insert(keyOf(line.Date, line.FitID.str()));
                for (const StatementTransaction& t : statement.transactions) {
                    const LineKey key = keyOf(t.posted, t.fitId);
                    fromFile.insert(key);
                    if (!onFile.insert(key).second) {
                        ++outcome.skipped;
                        continue;
                    }
                    if (Result r = addLine(account, t); r.failed()) return r;
                    ++outcome.added;
                }
                if (newDefault) return writeBankAccountId(updated);
                return {};
            });
        if (written.failed()) return ImportOutcome{};
    }
    reconciliation = updated;
    outcome.imported = true;

    figures = {};
    figures.accountId = fileAccount;
    figures.accountType = sub(statement.accountType, 1, static_cast<long>(kAccountIdChars));
    figures.start = statement.start;
    figures.end = statement.end;
    figures.asOf = statement.ledgerBalanceDate;
    figures.ledgerBalance = statement.ledgerBalance;
    if (statement.end != reconciliation.STATEMENTENDDATE) {
        reconciliation.STATEMENTENDDATE = statement.end;
        reconciliation.AutoStartDate = statement.start;
        reconciliation.AutoEndDate = reconciliation.CutoffDate != 0 ? reconciliation.CutoffDate : statement.end;
    }
    figuresFromLedgerBalance(reconciliation, figures, fromFile);
    return outcome;
}

void refreshStatementFigures(GLRECRecord& r, StatementFileFigures& f) {
    const StatementPeriodTotals t =
        periodTotals(statementLinesOf(r.AccountNumber.str()), r.AutoStartDate, r.AutoEndDate);
    f.totalDeposits = t.deposits;
    f.totalChecks = t.checks + t.other;
    f.ledgerBalance = f.beginningBalance + t.net();
    r.STATEMENTENDINGBALANCE = f.ledgerBalance;
    r.STATEMENTTOTALCHECKS = t.checks;
    r.STATEMENTTOTALDEPOSITS = t.deposits;
    r.STATEMENTTOTALOTHER = t.other;
}

}  // namespace qrv
