#pragma once
// The outside package's journal export (a comma-separated file of transaction number, type, date,
// number, name, memo, account, debit and credit), read by the built-in "GL QB Transaction Import"
// row for the import window's "Import Transactions":
//
//   - the package's heading line (name, memo and account "Name", "Memo", "Account") and its total
//     lines (all three blank) are passed over; every other line goes to journal "G/J", its amount
//     the debit when there is one, else the credit negated;
//   - a line without a transaction number continues the transaction of the line before (its type
//     and date too); each transaction number makes one entry, wherever its lines stand, dated with
//     its first line and put into the first fiscal period that encloses that date (the current
//     period when none does);
//   - the account is the conversion table's for the line's account name; a name the table does
//     not convert is asked about (GetCorrectGLAccount): a skipped one goes to the Missing Accounts
//     account, and a cancel empties the import;
//   - the description is the name, a blank and the memo.
// The lines are not checked against the files as a text file's are (posting deals with an account
// that is not on file); only a column that cannot be read refuses its line.

#include <functional>
#include <optional>
#include <string>

#include "importexport/import_line.h"
#include "importexport/import_source.h"
#include "ledger/fiscal_calendar.h"
#include "runtime/values/result.h"

namespace qrv {

enum class OutsideJournalRun { Stopped, Read };

// The whole step: choosing the file ("Change File?", the file dialog), reading it and asking for
// the accounts the table lacks. Read: `reading` holds the lines and refusals to show.
OutsideJournalRun readOutsideJournal(ImportReading& reading);

// The file dialog for the package's export file, starting at `remembered`.
std::optional<std::string> askOutsideJournalFile(const std::string& remembered);

// Reading a chosen file; `askAccount` answers for a name the table does not convert: an account,
// blank to skip, nothing to cancel. `cancelled` (reading emptied) after a cancel; `read` fails when
// the file cannot be read.
using AccountQuestion = std::function<std::optional<std::string>(const std::string& name)>;
struct OutsideJournalFile {
    Result read;
    bool cancelled = false;
};
OutsideJournalFile readOutsideJournalFile(const std::string& file, const ImportSource& source, ImportReading& reading,
                                          const AccountQuestion& askAccount);

}  // namespace qrv
