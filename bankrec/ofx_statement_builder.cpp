#include "bankrec/ofx_statement_builder.h"

#include <algorithm>
#include <array>

#include "bankrec/ofx_values.h"
#include "runtime/text.h"

namespace qrv {

namespace {

constexpr size_t kMaxDepth = 64;

std::string inQuotes(std::string_view s) {
    constexpr size_t kShown = 40;
    std::string shown(s.substr(0, kShown));
    return "\"" + shown + (s.size() > kShown ? "...\"" : "\"");
}

}  // namespace

bool isOfxValueTag(std::string_view tag) {
    static constexpr std::array<std::string_view, 34> kValues = {
        "TRNTYPE",  "DTPOSTED", "DTUSER",   "DTAVAIL",  "TRNAMT", "FITID",  "CORRECTFITID", "CORRECTACTION", "SRVRTID",
        "CHECKNUM", "REFNUM",   "SIC",      "PAYEEID",  "NAME",   "MEMO",   "ACCTID",       "ACCTTYPE",      "BANKID",
        "BRANCHID", "ACCTKEY",  "DTSTART",  "DTEND",    "BALAMT", "DTASOF", "CURDEF",       "TRNUID",        "CODE",
        "SEVERITY", "MESSAGE",  "DTSERVER", "LANGUAGE", "ORG",    "FID",    "CURRATE"};
    return std::find(kValues.begin(), kValues.end(), tag) != kValues.end();
}

OfxStatementBuilder::Context OfxStatementBuilder::contextOf(std::string_view tag) {
    if (tag == "STMTRS" || tag == "CCSTMTRS") return Context::Statement;
    if (tag == "BANKACCTFROM" || tag == "CCACCTFROM") return Context::AccountFrom;
    if (tag == "BANKTRANLIST") return Context::TransactionList;
    if (tag == "STMTTRN") return Context::Transaction;
    if (tag == "PAYEE") return Context::Payee;
    if (tag == "LEDGERBAL") return Context::LedgerBalance;
    return Context::Other;
}

OfxStatementBuilder::Context OfxStatementBuilder::innermost() const {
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
    if (!error_) error_ = StatementFileError{line, std::move(reason)};
}

void OfxStatementBuilder::open(std::string_view tag, int line) {
    if (error_) return;
    if (stack_.size() >= kMaxDepth) return fail(line, "the elements are nested more than 64 deep.");
    const Context c = contextOf(tag);
    if (c == Context::Statement) {
        statementOpen_ = false;
        statement(line);
    } else if (c == Context::Transaction) {
        if (transaction_) endTransaction(line);
        statement(line);
        transaction_ = PendingTransaction{};
        transaction_->t.line = line;
    }
    stack_.push_back({std::string(tag), c, line});
}

void OfxStatementBuilder::value(std::string_view tag, std::string text, int line) {
    if (error_) return;
    const Context here = innermost();
    if (here == Context::Transaction && transaction_) {
        StatementTransaction& t = transaction_->t;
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
        if (tag == "BALAMT" && s.balance.empty()) s.balance = std::move(text);
        else if (tag == "DTASOF" && s.balanceDate.empty()) s.balanceDate = std::move(text);
    }
}

void OfxStatementBuilder::close(std::string_view tag, int line) {
    if (error_) return;
    auto match = std::find_if(stack_.rbegin(), stack_.rend(), [&](const Open& o) { return o.tag == tag; });
    if (match == stack_.rend()) return;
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
        case Context::LedgerBalance: {
            PendingStatement& s = statement(o.line);
            if (s.hasBalance) return;
            std::optional<Decimal> amount = ofxAmount(s.balance);
            if (!amount) return fail(o.line, "the ledger balance " + inQuotes(s.balance) + " is not an amount.");
            std::optional<Date> asOf = ofxDate(s.balanceDate);
            if (!asOf)
                return fail(o.line, "the date of the ledger balance " + inQuotes(s.balanceDate) + " is not a date.");
            s.s.ledgerBalance = *amount;
            s.s.ledgerBalanceDate = *asOf;
            s.hasBalance = true;
            return;
        }
        case Context::Statement: return endStatement(line);
        default: return;
    }
}

void OfxStatementBuilder::endTransaction(int line) {
    if (!transaction_) return;
    PendingTransaction p = std::move(*transaction_);
    transaction_.reset();
    StatementTransaction& t = p.t;
    (void)line;
    std::optional<Date> posted = ofxDate(p.posted);
    if (!posted) return fail(t.line, "the posting date " + inQuotes(p.posted) + " of the transaction is not a date.");
    std::optional<Decimal> amount = ofxAmount(p.amount);
    if (!amount) return fail(t.line, "the amount " + inQuotes(p.amount) + " of the transaction is not an amount.");
    if (clip(t.fitId).empty()) return fail(t.line, "the transaction has no transaction id (FITID).");
    t.posted = *posted;
    t.timeDigits = ofxTimeDigits(p.posted);
    t.amount = *amount;
    if (!p.hasName) t.name = std::move(p.payeeName);
    statement(t.line).s.transactions.push_back(std::move(t));
}

void OfxStatementBuilder::endStatement(int line) {
    (void)line;
    statementOpen_ = false;
}

std::optional<StatementFileError> OfxStatementBuilder::finish(int lastLine, StatementFile& file) {
    if (!error_ && transaction_)
        fail(transaction_->t.line, "the file ends inside the transaction that begins on this line.");
    while (!error_ && !stack_.empty()) {
        const Open o = stack_.back();
        stack_.pop_back();
        if (o.context == Context::LedgerBalance) closed(o, lastLine);
    }
    if (!error_ && statements_.empty()) fail(lastLine, "the file holds no bank statement.");
    for (PendingStatement& s : statements_) {
        if (error_) break;
        if (!s.hasBalance) {
            fail(s.line, "the statement of account " + inQuotes(s.s.accountId) + " has no ledger balance (LEDGERBAL).");
            break;
        }
        std::optional<Date> start = ofxDate(s.start), end = ofxDate(s.end);
        if (!start || !end) {
            fail(s.line,
                 "the statement of account " + inQuotes(s.s.accountId) + " has no period (DTSTART and DTEND dates).");
            break;
        }
        s.s.start = *start;
        s.s.end = *end;
        file.statements.push_back(std::move(s.s));
    }
    return error_;
}

}  // namespace qrv
