#pragma once
// Builds the statements of a statement file from the elements its scanners find, whatever its form:
// an aggregate opens and closes around other elements, a value element carries its text. A closing
// tag closes the innermost aggregate of its name and any left open inside it; a closing tag that
// matches no open aggregate (the optional end of a value element) is passed over. The first fault
// stops the building and is kept; a transaction whose date or amount cannot be read is left out and
// listed in its statement instead, and one without an id is given one. A fault in a statement's own
// period or ledger balance leaves that statement unread, and the file is refused only when none of
// its statements can be read. A statement is one that holds a transaction or a ledger balance: an
// account list, or an investment statement without bank transactions, holds neither and is none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bankrec/statement_file.h"

namespace qrv {

class OfxStatementBuilder {
public:
    void open(std::string_view tag, int line);
    // `endsTheFile`: nothing follows the value's text, not even a line end (a file cut short may
    // have cut it).
    void value(std::string_view tag, std::string text, int line, bool endsTheFile = false);
    void close(std::string_view tag, int line);
    void fail(int line, std::string reason);
    bool failed() const { return error_.has_value(); }
    // The statements once the file has ended at `lastLine`, or the first fault.
    std::optional<StatementFileError> finish(int lastLine, StatementFile& file);
    // Whether the tag names an aggregate of a statement (the statement, its account, its
    // transaction list, a transaction, a payee, the ledger balance): it opens even where the file,
    // cut short, never closes it.
    static bool isStatementAggregate(std::string_view tag);

private:
    enum class Context { Statement, AccountFrom, TransactionList, Transaction, Payee, LedgerBalance, Other };
    struct Open {
        std::string tag;
        Context context;
        int line;
    };
    struct PendingTransaction {
        StatementTransaction t;
        std::string posted, amount, payeeName;
        bool hasName = false;
    };
    struct PendingStatement {
        BankStatement s;
        std::string start, end, balance, balanceDate;
        bool balanceEndsTheFile = false;  // the amount may have been cut short with the file
        bool hasBalance = false;
        int line = 0;
        std::optional<StatementFileError> fault;  // the first thing of its own that cannot be read

        void unreadable(int at, std::string reason) {
            if (!fault) fault = StatementFileError{at, std::move(reason)};
        }
    };

    static Context contextOf(std::string_view tag);
    Context innermost() const;
    bool inside(Context c) const;
    PendingStatement& statement(int line);
    void closed(const Open& o, int line);
    void endTransaction(int line);
    void endStatement(int line);
    // The statement's period: DTSTART and DTEND, each none when the file leaves it out.
    static void takePeriod(PendingStatement& s);
    static void takeLedgerBalance(PendingStatement& s, int line);

    std::vector<Open> stack_;
    std::vector<PendingStatement> statements_;
    bool statementOpen_ = false;
    std::optional<PendingTransaction> transaction_;
    std::optional<StatementFileError> error_;
};

// Whether the tag names a value element (it never holds other elements), so that an empty one
// without its closing tag opens nothing.
bool isOfxValueTag(std::string_view tag);

}  // namespace qrv
