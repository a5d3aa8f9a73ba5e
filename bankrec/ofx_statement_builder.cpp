/*
 * Collects scanned elements into statements with their account, period, balance and transactions.
 * A stack of open elements is kept by open and close, and the innermost one decides what a value
 * means. Values wait as raw text: a transaction or balance is converted when its element ends, a
 * period in finish. Call finish once, after the last element, because it settles what is still
 * open and moves the statements out. An error in error_ refuses the whole file and makes later
 * calls do nothing, while a statement's fault leaves just that statement unread.
 */
#include "bankrec/ofx_statement_builder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <tuple>

#include "bankrec/ofx_values.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

// The file is refused when an element would open inside 64 others.
constexpr size_t kMaxDepth = 64;

std::string inQuotes(std::string_view s) {
    constexpr size_t kShown = 40;
    std::string shown(s.substr(0, kShown));
    return "\"" + shown + (s.size() > kShown ? "...\"" : "\"");
}

std::string amountFault(std::string_view amount) {
    const std::string what = "the amount " + inQuotes(amount) + " of the transaction ";
    // Called for an amount ofxAmount has already refused, so it only looks for the reason to tell.
    switch (ofxAmountFault(amount)) {
        case OfxAmountFault::FractionOfCent:
            return what + "is not an amount of whole cents: it has a fraction of a cent.";
        case OfxAmountFault::TooLarge: return what + "is not an amount: it has more than 13 digits before the point.";
        default: return what + "is not an amount.";
    }
}

// The identity of a transaction the bank gave none: its date, then a hash (FNV-1a) of its amount,
// its payee and its place among the statement's transactions of that date, amount and payee. The
// same transaction downloaded again gets the same identity, short enough to be stored and compared
// whole.
std::string madeTransactionId(const StatementTransaction& t, int place) {
    const YMD d = splitDate(t.posted);
    // A change to this key, be it the two decimals, the separators or the order, would give
    // transactions downloaded earlier a different identity.
    const std::string key = t.amount.toString(2) + "\n" + t.name + "\n" + std::to_string(place);
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
    char text[40];
    std::snprintf(text, sizeof text, "~%04d%02d%02d-%016llx", d.year, d.month, d.day,
                  static_cast<unsigned long long>(hash));
    return text;
}

void nameUnnamedTransactions(std::vector<StatementTransaction>& transactions) {
    std::map<std::tuple<int32_t, std::string, std::string>, int> places;
    for (StatementTransaction& t : transactions) {
        // A transaction with an id of its own is left alone and takes no place in the count.
        if (!clip(t.fitId).empty()) continue;
        // Places count from 1: two charges of 5.00 to one payee on the same day get places 1 and
        // 2, so their keys differ.
        const int place = ++places[{t.posted, t.amount.toString(2), t.name}];
        t.fitId = madeTransactionId(t, place);
        t.fitIdMade = true;
    }
}

}  // namespace

// The scanner asks this about a tag without text, to keep an empty value from opening as an
// aggregate. Names are compared in upper case, as the scanner passes them.
bool isOfxValueTag(std::string_view tag) {
    // Raise the size with each name added: too small does not compile, and too large leaves empty
    // entries that match an empty tag.
    static constexpr std::array<std::string_view, 34> kValues = {
        "TRNTYPE",  "DTPOSTED", "DTUSER",   "DTAVAIL",  "TRNAMT", "FITID",  "CORRECTFITID", "CORRECTACTION", "SRVRTID",
        "CHECKNUM", "REFNUM",   "SIC",      "PAYEEID",  "NAME",   "MEMO",   "ACCTID",       "ACCTTYPE",      "BANKID",
        "BRANCHID", "ACCTKEY",  "DTSTART",  "DTEND",    "BALAMT", "DTASOF", "CURDEF",       "TRNUID",        "CODE",
        "SEVERITY", "MESSAGE",  "DTSERVER", "LANGUAGE", "ORG",    "FID",    "CURRATE"};
    return std::find(kValues.begin(), kValues.end(), tag) != kValues.end();
}

// Follows contextOf, so a tag given a context there also opens when the body has no closing tag
// for it.
bool OfxStatementBuilder::isStatementAggregate(std::string_view tag) { return contextOf(tag) != Context::Other; }

OfxStatementBuilder::Context OfxStatementBuilder::contextOf(std::string_view tag) {
    // An investment statement is read as a bank statement: its account, period and bank transactions.
    if (tag == "STMTRS" || tag == "CCSTMTRS" || tag == "INVSTMTRS") return Context::Statement;
    if (tag == "BANKACCTFROM" || tag == "CCACCTFROM" || tag == "INVACCTFROM") return Context::AccountFrom;
    if (tag == "BANKTRANLIST" || tag == "INVTRANLIST") return Context::TransactionList;
    if (tag == "STMTTRN") return Context::Transaction;
    if (tag == "PAYEE") return Context::Payee;
    if (tag == "LEDGERBAL") return Context::LedgerBalance;
    return Context::Other;
}

OfxStatementBuilder::Context OfxStatementBuilder::innermost() const {
    // An element without a known context gives Other as well, so values inside it are dropped and
    // not credited to the element around it.
    return stack_.empty() ? Context::Other : stack_.back().context;
}

bool OfxStatementBuilder::inside(Context c) const {
    return std::any_of(stack_.begin(), stack_.end(), [c](const Open& o) { return o.context == c; });
}

OfxStatementBuilder::PendingStatement& OfxStatementBuilder::statement(int line) {
    // Elements outside any statement aggregate belong to one of their own.
    if (!statementOpen_ || statements_.empty()) {
        statements_.push_back({});
        statements_.back().line = line;
        statementOpen_ = true;
    }
    return statements_.back();
}

void OfxStatementBuilder::fail(int line, std::string reason) {
    // The first error stays; a later one would often be a mere consequence of it.
    if (!error_) error_ = StatementFileError{line, std::move(reason)};
}

void OfxStatementBuilder::open(std::string_view tag, int line) {
    if (error_) return;
    if (stack_.size() >= kMaxDepth) return fail(line, "the elements are nested more than 64 deep.");
    const Context c = contextOf(tag);
    if (c == Context::Statement) {
        // Clearing the flag first makes statement() begin a new entry even when the previous
        // statement was never closed.
        statementOpen_ = false;
        statement(line).s.creditCard = tag == "CCSTMTRS";
    } else if (c == Context::Transaction) {
        // A transaction still pending here had no closing tag; storing it now keeps its fields
        // from being lost to the new one.
        if (transaction_) endTransaction(line);
        statement(line);
        transaction_ = PendingTransaction{};
        transaction_->t.line = line;
    }
    stack_.push_back({std::string(tag), c, line});
}

void OfxStatementBuilder::value(std::string_view tag, std::string text, int line, bool endsTheFile) {
    if (error_) return;
    const Context here = innermost();
    if (here == Context::Transaction && transaction_) {
        StatementTransaction& t = transaction_->t;
        // The first text that is not empty stays when an element is repeated. NAME goes by hasName
        // instead, so an empty NAME also counts as given.
        auto first = [](std::string& field, std::string& v) {
            if (field.empty()) field = std::move(v);
        };
        if (tag == "TRNTYPE") first(t.type, text);
        else if (tag == "DTPOSTED") first(transaction_->posted, text);
        else if (tag == "TRNAMT") first(transaction_->amount, text);
        else if (tag == "FITID") first(t.fitId, text);
        else if (tag == "CHECKNUM") first(t.checkNumber, text);
        else if (tag == "MEMO") first(t.memo, text);
        else if (tag == "NAME" && !transaction_->hasName) {
            t.name = std::move(text);
            transaction_->hasName = true;
        }
    } else if (here == Context::Payee && transaction_ && tag == "NAME") {
        if (transaction_->payeeName.empty()) transaction_->payeeName = std::move(text);
    } else if (here == Context::AccountFrom) {
        PendingStatement& s = statement(line);
        if (tag == "ACCTID" && s.s.accountId.empty()) s.s.accountId = std::move(text);
        else if (tag == "ACCTTYPE" && s.s.accountType.empty()) s.s.accountType = std::move(text);
    } else if (here == Context::TransactionList) {
        PendingStatement& s = statement(line);
        if (tag == "DTSTART" && s.start.empty()) s.start = std::move(text);
        else if (tag == "DTEND" && s.end.empty()) s.end = std::move(text);
    } else if (here == Context::LedgerBalance) {
        PendingStatement& s = statement(line);
        if (tag == "BALAMT" && s.balance.empty()) {
            s.balance = std::move(text);
            s.balanceEndsTheFile = endsTheFile;
        } else if (tag == "DTASOF" && s.balanceDate.empty()) s.balanceDate = std::move(text);
    }
}

void OfxStatementBuilder::close(std::string_view tag, int line) {
    if (error_) return;
    auto match = std::find_if(stack_.rbegin(), stack_.rend(), [&](const Open& o) { return o.tag == tag; });
    // A closing tag with no open element is ignored. That is the usual case for value elements,
    // whose closing tags arrive here though they were never put on the stack.
    if (match == stack_.rend()) return;
    // The number of elements that stay open. With STMTRS, BANKTRANLIST and STMTTRN on the stack,
    // closing BANKTRANLIST gives 1, and the loop ends STMTTRN before BANKTRANLIST, so an unclosed
    // transaction is stored first.
    const size_t keep = static_cast<size_t>(stack_.rend() - match) - 1;
    while (stack_.size() > keep && !error_) {
        const Open o = stack_.back();
        stack_.pop_back();
        closed(o, line);
    }
}

void OfxStatementBuilder::closed(const Open& o, int line) {
    switch (o.context) {
        case Context::Transaction: return endTransaction(line);
        case Context::LedgerBalance: return takeLedgerBalance(statement(o.line), o.line);
        case Context::Statement: return endStatement(line);
        default: return;
    }
}

void OfxStatementBuilder::endTransaction(int line) {
    // Nothing is pending when open has already stored this transaction on meeting the next one;
    // its element is still on the stack and ends here later.
    if (!transaction_) return;
    // Taken out before any check, so that each return below leaves no transaction pending.
    PendingTransaction p = std::move(*transaction_);
    transaction_.reset();
    StatementTransaction& t = p.t;
    (void)line;
    PendingStatement& s = statement(t.line);
    std::optional<Date> posted = ofxDate(p.posted);
    // A transaction that cannot be read is set aside with its line and the reason, and the rest of
    // the statement is still read.
    if (!posted)
        return s.s.skipped.push_back(
            {t.line, "the posting date " + inQuotes(p.posted) + " of the transaction is not a date."});
    std::optional<Decimal> amount = ofxAmount(p.amount);
    if (!amount) return s.s.skipped.push_back({t.line, amountFault(p.amount)});
    t.posted = *posted;
    t.timeDigits = ofxTimeDigits(p.posted);
    t.amount = *amount;
    // The name inside PAYEE serves only when the transaction has no NAME element of its own.
    if (!p.hasName) t.name = std::move(p.payeeName);
    s.s.transactions.push_back(std::move(t));
}

// An empty balance is none: the statement then has no ledger balance, as one without the element; a
// balance without its date is dated none.
void OfxStatementBuilder::takeLedgerBalance(PendingStatement& s, int line) {
    if (s.hasBalance || clip(s.balance).empty()) return;
    std::optional<Decimal> amount = ofxAmount(s.balance);
    if (!amount) return s.unreadable(line, "the ledger balance " + inQuotes(s.balance) + " is not an amount.");
    std::optional<Date> asOf = ofxDate(s.balanceDate);
    if (!asOf && !clip(s.balanceDate).empty())
        return s.unreadable(line, "the date of the ledger balance " + inQuotes(s.balanceDate) + " is not a date.");
    s.s.ledgerBalance = *amount;
    s.s.ledgerBalanceDate = asOf.value_or(Date());
    s.hasBalance = true;
}

// A period date the file leaves out (or empty) is none; one that is not a date leaves the statement unread.
void OfxStatementBuilder::takePeriod(PendingStatement& s) {
    const std::optional<Date> start = ofxDate(s.start), end = ofxDate(s.end);
    // No date comes back for empty text as well as for bad text, so the raw text is checked to
    // tell the two apart.
    if ((!clip(s.start).empty() && !start) || (!clip(s.end).empty() && !end))
        return s.unreadable(s.line, "the statement of account " + inQuotes(s.s.accountId) +
                                        " has a period (DTSTART and DTEND) that is not two dates.");
    s.s.start = start.value_or(Date());
    s.s.end = end.value_or(Date());
}

void OfxStatementBuilder::endStatement(int line) {
    (void)line;
    // The data stays in statements_ until finish; clearing the flag only makes the next element
    // that needs a statement begin a new one.
    statementOpen_ = false;
}

std::optional<StatementFileError> OfxStatementBuilder::finish(int lastLine, StatementFile& file) {
    // Failing here also keeps the loop below from running, so the stack is left as it is.
    if (!error_ && transaction_)
        fail(transaction_->t.line, "the file ends inside the transaction that begins on this line.");
    // A ledger balance the file ends in stands as far as it was read; one cut off before its amount,
    // or with the file ending in the amount (cut short, it may have lost digits), gives none, and the
    // file is refused as one cut off inside a transaction is.
    while (!error_ && !stack_.empty()) {
        const Open o = stack_.back();
        stack_.pop_back();
        // Other elements left open need no work, since their values already stand in the pending
        // statement.
        if (o.context != Context::LedgerBalance) continue;
        const PendingStatement& s = statement(o.line);
        if (clip(s.balance).empty() || s.balanceEndsTheFile)
            fail(o.line, "the file ends inside the ledger balance that begins on this line.");
        else closed(o, lastLine);
    }
    // An account or a period alone does not keep a statement. This runs before the periods are
    // read, so an empty statement with a bad period is dropped and not reported as a fault.
    std::erase_if(statements_, [](const PendingStatement& s) {
        return !s.fault && !s.hasBalance && s.s.transactions.empty() && s.s.skipped.empty();
    });
    if (!error_ && statements_.empty()) fail(lastLine, "the file holds no bank statement.");
    if (error_) return error_;
    for (PendingStatement& s : statements_)
        if (!s.fault) takePeriod(s);
    const auto read =
        std::find_if(statements_.begin(), statements_.end(), [](const PendingStatement& s) { return !s.fault; });
    // The file is refused only when no statement in it could be read, and then with the first
    // one's fault; otherwise the unread ones are passed on beside the others.
    if (read == statements_.end()) return statements_.front().fault;
    for (PendingStatement& s : statements_) {
        s.s.hasLedgerBalance = s.hasBalance;
        if (s.fault) {  // of a statement unread only its account is told
            s.s.transactions.clear();
            s.s.skipped.clear();
            s.s.unread = std::move(s.fault);
        }
        // Names are made once the statement's transactions are complete, because places depend on
        // their order; the count starts again at 1 in each statement.
        nameUnnamedTransactions(s.s.transactions);
        file.statements.push_back(std::move(s.s));
    }
    return std::nullopt;
}

}  // namespace qrv
