#pragma once
// Importing the bank's statement file into the statement line file for the reconciliation in
// progress. The file is read whole first, and the statement of the reconciliation's bank account
// taken from it (the file's other statements are left out, and the user told so; where the id the
// reconciliation keeps fits several, the user says which is the account's): an answer that stops
// the import changes nothing. Then, in one unit of work, this run's earlier import and matches are
// undone and the statement's new transactions are added as lines imported in this run (a line of
// the same account, date and transaction id is already there and is skipped). Last, the statement
// period and figures of the reconciliation are worked out from the file's ledger balance (0 when it
// gives none, and the user is told so before anything is written). A file that cannot be read, a statement of the account that cannot be, or one whose
// transactions add up past what a statement figure holds, is refused: this run's earlier import is
// undone all the same, and the period and figures are worked out from no statement.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bankrec/statement_file_reader.h"
#include "data/glrec.h"
#include "runtime/values/decimal.h"

namespace qrv {

// What the import read from the file (the wizard's statement tab shows it).
struct StatementFileFigures {
    std::string accountId;  // 20 characters
    std::string accountType;
    Date start, end, asOf;
    Decimal ledgerBalance;  // BALAMT: the file's, rolled back to the end of the statement period
    Decimal beginningBalance;  // BEGBAL
    Decimal totalChecks, totalDeposits;
};

// The questions the import asks the user.
struct ImportQuestions {
    // The file's account differs from the reconciliation's: import it all the same?
    std::function<bool(const std::string& fileAccount, const std::string& reconciliationAccount)> importOtherAccount;
    // ... and make it the reconciliation's account?
    std::function<bool(const std::string& fileAccount)> makeDefaultAccount;
    // The file's transactions end before the day it was made: go on?
    std::function<bool(Date asOf, Date end)> continueWithEarlyEnd;
    // Transactions of the statement cannot be read (each with its line and reason): import the
    // others? Without this question the others are imported.
    std::function<bool(const std::vector<StatementFileError>& skipped)> importWithoutSkipped;
};

// Something the user is told once the file is imported.
struct ImportNote {
    std::string title;
    std::string text;
};

struct ImportOutcome {
    bool imported = false;
    // The statement period and figures were worked out again: after an import, and from no
    // statement after a refused file (whose refusal undid this run's earlier import as well).
    bool figured = false;
    std::string readError;  // shown first: how the file ran out while its header was looked for
    std::string refusal;  // shown to the user when the file could not be read ("ERROR - ...")
    std::vector<ImportNote> notes;
    int added = 0;  // lines added
    int skipped = 0;  // transactions already on file
    std::vector<StatementFileError> unread;  // transactions left out, with their lines and reasons
};

// Imports the statement file at `path` for the reconciliation in `reconciliation` (its account,
// bank account id, cut-off and statement dates; the figures it sets). The reconciliation record is
// written (its new bank account id) only when it is stored already and the user made the file's
// account its default.
ImportOutcome importStatement(const std::string& path, GLRECRecord& reconciliation, StatementFileFigures& figures,
                              const ImportQuestions& ask);

// The statement figures over the lines of the statement period once it changed on the wizard's
// statement tab: the totals, and the ending balance from the beginning balance. Figures that would
// pass what their fields hold are refused (the user is told) and nothing changes.
[[nodiscard]] bool refreshStatementFigures(GLRECRecord& reconciliation, StatementFileFigures& figures);

// The account id as the reconciliation keeps it (its first 20 characters).
std::string statementAccountId(const std::string& accountId);

}  // namespace qrv
