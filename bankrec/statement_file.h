#pragma once
// A bank statement file as the bank sent it (OFX 1.x in its SGML form, or its QFX variant), read into
// its statements: one per account the file covers, each with its period, its transactions and its
// ledger balance. Texts are UTF-8 and whole (not yet cut to the sizes of the statement line file);
// amounts are exact, dates checked. A transaction whose date or amount cannot be read is left out of
// its statement and listed with its line and reason. A statement whose period dates or ledger
// balance are given but cannot be read is kept unread, with its line and reason, beside the file's
// statements that can be read; a period date or a ledger balance the file leaves out is none.

#include <optional>
#include <string>
#include <vector>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"

namespace qrv {

struct StatementTransaction {
    std::string type;  // TRNTYPE, as the bank gives it
    Date posted;  // the date of DTPOSTED
    int timeDigits = 0;  // its six time digits (hhmmss) read as a number; 0 when it has none
    Decimal amount;  // TRNAMT: negative money out of the account, positive money in
    std::string fitId;  // the bank's transaction id, or the one made for it when it has none
    bool fitIdMade = false;  // the bank gave none: made from its date, amount, name and position
    std::string checkNumber;  // CHECKNUM as given; empty when absent
    std::string name;  // the payee
    std::string memo;
    int line = 0;  // where the transaction begins in the file
};

// Why a file or one of its transactions cannot be read: the line it went wrong on (1 is the first;
// 0 for the file as a whole) and the reason.
struct StatementFileError {
    int line = 0;
    std::string reason;
    std::string text() const;  // "line 12: ..." or the reason alone
};

struct BankStatement {
    std::string accountId;  // ACCTID of the statement's account
    std::string accountType;  // ACCTTYPE ("CHECKING"; blank for a credit card)
    bool creditCard = false;  // a credit-card statement
    Date start;  // DTSTART and DTEND of the transaction list; none when the file leaves one out
    Date end;
    bool hasLedgerBalance = false;  // the file gave its ledger balance (LEDGERBAL)
    Decimal ledgerBalance;  // BALAMT of the ledger balance; 0 without one
    Date ledgerBalanceDate;  // its DTASOF; none without one
    std::vector<StatementTransaction> transactions;
    std::vector<StatementFileError> skipped;  // transactions left out, in file order
    std::optional<StatementFileError> unread;  // why the statement cannot be read; then only its account is
};

struct StatementFile {
    std::vector<BankStatement> statements;  // in file order; at least one of them read
};

}  // namespace qrv
