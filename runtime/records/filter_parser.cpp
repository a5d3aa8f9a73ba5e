/*
 * Turns filter text into a tree of typed nodes by recursive descent. Lexer cuts the text into
 * tokens, and Parser keeps one token of lookahead in tok_ while its functions call each other from
 * the loosest binding, parseOr, down to parsePrimary. Names are resolved as they are met, first
 * against the fields of the files and then against the bindings, so their types are known at once.
 * Two limits apply: a depth count during parsing and a check of the finished tree in parseAll. The
 * first fault ends the parse with a FilterError that carries its position.
 */
#include "runtime/records/filter_parser.h"
#include "runtime/values/digits.h"

#include <strings.h>

#include <cctype>
#include <limits>

namespace qrv {

FilterError::FilterError(const std::string& message, size_t position)
    : std::runtime_error(message + " at position " + std::to_string(position)),
      message_(message),
      position_(position) {}

// A Bound node counts as row independent although its getter may give another value at the next
// evaluation; filter_sql.cpp relies on this to turn such a subtree into one parameter.
bool FilterNode::rowIndependent() const {
    if (op == FilterOp::Field) return false;
    for (const auto& a : args)
        if (!a->rowIndependent()) return false;
    return true;
}

std::string quoteDoubling(std::string_view text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        if (c == quote) out += quote;
        out += c;
    }
    return out + quote;
}

std::string quoteFilterText(std::string_view value) { return quoteDoubling(value, '\''); }

namespace {

enum class Tok { End, Number, Text, Name, LParen, RParen, Comma, Symbol };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // the symbol, the name, or the text literal's value
    size_t position = 1;
};

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// The colon belongs to a name, so GLT:FiscalPeriod is one token, which Parser::name splits at the
// colon. The casts matter because the ctype functions are undefined for negative char values.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string describe(const Token& t) {
    switch (t.kind) {
        case Tok::End: return "end of filter";
        case Tok::Text: return "text '" + t.text + "'";
        default: return "'" + t.text + "'";
    }
}

// Holds only a view, so the text must outlive the lexer. Once the end is reached, each further
// next() gives End again.
class Lexer {
public:
    explicit Lexer(std::string_view s) : s_(s) {}

    Token next() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        Token t;
        t.position = i_ + 1;
        if (i_ >= s_.size()) return t;
        char c = s_[i_];
        // A dot starts a number only before a digit, so .5 is a number and a lone dot is an
        // unexpected character. The loop below takes every digit and dot, which leaves 1.2.3 as
        // one token for numberLiteral to reject whole.
        if (isDigit(c) || (c == '.' && i_ + 1 < s_.size() && isDigit(s_[i_ + 1]))) {
            size_t b = i_;
            while (i_ < s_.size() && (isDigit(s_[i_]) || s_[i_] == '.')) ++i_;
            t.kind = Tok::Number;
            t.text = std::string(s_.substr(b, i_ - b));
            return t;
        }
        if (isNameStart(c)) {
            size_t b = i_;
            while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
            t.kind = Tok::Name;
            t.text = std::string(s_.substr(b, i_ - b));
            return t;
        }
        if (c == '\'') return text(t);
        ++i_;
        t.text = std::string(1, c);
        switch (c) {
            case '(': t.kind = Tok::LParen; return t;
            case ')': t.kind = Tok::RParen; return t;
            case ',': t.kind = Tok::Comma; return t;
            case '=':
            case '+':
            case '-':
            case '*':
            case '/':
            case '&': t.kind = Tok::Symbol; return t;
            case '<':
            case '>':
            case '~':
                t.kind = Tok::Symbol;
                // Longest match: <=, >=, ~= and <> are one token each, while ~ on its own stays a
                // symbol that parseNot reads as NOT.
                if (i_ < s_.size() && (s_[i_] == '=' || (c == '<' && s_[i_] == '>'))) t.text += s_[i_++];
                return t;
            default: break;
        }
        std::string shown = std::isprint(static_cast<unsigned char>(c)) ? std::string(1, c) : "\\x" + hex(c);
        throw FilterError("Unexpected character '" + shown + "'", t.position);
    }

private:
    static std::string hex(char c) {
        const char* digits = "0123456789ABCDEF";
        unsigned char u = static_cast<unsigned char>(c);
        return {digits[u >> 4], digits[u & 15]};
    }

    // Called with i_ on the opening quote and t holding its position, which is where a missing
    // closing quote is reported. A quote followed by another stands for one quote and the text
    // goes on; any other quote ends it, so 'O''Brien' gives O'Brien and '' an empty text.
    Token text(Token t) {
        ++i_;  // opening quote
        t.kind = Tok::Text;
        for (;;) {
            if (i_ >= s_.size()) throw FilterError("Text without its closing quote", t.position);
            char c = s_[i_++];
            if (c == '\'') {
                if (i_ < s_.size() && s_[i_] == '\'') {
                    t.text += '\'';
                    ++i_;
                    continue;
                }
                return t;
            }
            t.text += c;
        }
    }

    std::string_view s_;
    size_t i_ = 0;
};

// Each parse function starts with tok_ on its first token and returns with tok_ on the first token
// it did not take. Files are held by reference and must outlive the parser; names may be null.
class Parser {
public:
    Parser(std::string_view text, const std::vector<FilterFile>& files, const Bindings* names)
        : lex_(text), files_(files), names_(names) {
        advance();
    }

    std::unique_ptr<FilterNode> parseAll() {
        if (tok_.kind == Tok::End) return nullptr;
        auto root = parseOr();
        // parseOr stops at the first token it cannot use; in a=1 b=2 that is the second name,
        // refused here.
        if (tok_.kind != Tok::End) throw FilterError("Unexpected " + describe(tok_), tok_.position);
        checkNesting(*root, 1);
        return root;
    }

private:
    // Parentheses and chains the parser itself follows; deeper text is refused before the stack
    // runs out.
    static constexpr int kMaxDepth = 300;
    // Levels of the parsed condition: SQLite's parser takes some 40 levels of nested parentheses
    // and function calls, and every level of the condition can become one in its SQL.
    static constexpr int kMaxNesting = 32;

    static void checkNesting(const FilterNode& n, int level) {
        // The root is level 1, so a node at level 33 is refused, which also bounds this recursion.
        // Parentheses leave no node and do not count: ((a=1)) has two levels, the comparison and
        // its operands.
        if (level > kMaxNesting) throw FilterError(kNestedTooDeeply, n.position);
        for (const auto& a : n.args) checkNesting(*a, level + 1);
    }

    using Node = std::unique_ptr<FilterNode>;

    void advance() { tok_ = lex_.next(); }
    bool isWord(const char* w) const { return tok_.kind == Tok::Name && sameWord(tok_.text, w); }
    bool isSymbol(const char* s) const { return tok_.kind == Tok::Symbol && tok_.text == s; }

    static Node make(FilterOp op, FilterType type, size_t position) {
        auto n = std::make_unique<FilterNode>();
        n->op = op;
        n->type = type;
        n->position = position;
        return n;
    }
    static Node binary(FilterOp op, FilterType type, Node a, Node b) {
        auto n = make(op, type, a->position);
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    // Counts the recursion in progress; parseOr, parseNot and parseUnary each take one. A pair of
    // parentheses thus costs three, so 99 nested pairs around a name reach exactly 300 and a
    // hundredth is refused. When the constructor throws, its destructor does not run, but the
    // exception ends the parse and depth_ is not read again.
    struct Depth {
        explicit Depth(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxDepth) throw FilterError(kNestedTooDeeply, p_.tok_.position);
        }
        ~Depth() { --p_.depth_; }
        Parser& p_;
    };

    // AND and OR chains become balanced trees: a long list of alternatives stays shallow for the
    // evaluator and for SQLite's limit on expression depth.
    Node parseOr() {
        Depth d(*this);
        std::vector<Node> terms;
        terms.push_back(parseAnd());
        while (isWord("or")) {
            advance();
            terms.push_back(parseAnd());
        }
        return balanced(FilterOp::Or, terms, 0, terms.size());
    }

    Node parseAnd() {
        std::vector<Node> terms;
        terms.push_back(parseNot());
        while (isWord("and")) {
            advance();
            terms.push_back(parseNot());
        }
        return balanced(FilterOp::And, terms, 0, terms.size());
    }

    static Node balanced(FilterOp op, std::vector<Node>& terms, size_t from, size_t to) {
        // The range is never empty, since both callers push a term before their loop. A lone term
        // comes back as it is, without an Or or And node around it.
        if (to - from == 1) return std::move(terms[from]);
        // Splitting keeps the terms in text order: five become two and three, and 500 give nine
        // operator levels instead of 499.
        size_t mid = from + (to - from) / 2;
        Node left = balanced(op, terms, from, mid);
        return binary(op, FilterType::Number, std::move(left), balanced(op, terms, mid, to));
    }

    // Each operator of a left-to-right chain nests the tree one level deeper.
    void deepen(int chain) const {
        // The chain loops use no stack themselves, but their left-leaning tree is freed by nested
        // unique_ptr destructors, so its depth is limited too.
        if (depth_ + chain > kMaxDepth) throw FilterError(kNestedTooDeeply, tok_.position);
    }

    // NOT binds looser than a comparison, so NOT a=b negates the whole a=b. The recursion allows
    // NOT NOT a.
    Node parseNot() {
        Depth d(*this);
        if (isWord("not") || isSymbol("~")) {
            auto n = make(FilterOp::Not, FilterType::Number, tok_.position);
            advance();
            n->args.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }

    // On success tok_ rests on the operator's last token: for NOT= the NOT is consumed here and =
    // remains, so the single advance() in parseCompare serves both forms. On false, tok_ and op
    // are untouched.
    bool comparisonAhead(FilterOp& op) {
        if (tok_.kind == Tok::Name && sameWord(tok_.text, "not")) {
            // "NOT=" is not-equal; a NOT anywhere else here is out of place.
            advance();
            if (!isSymbol("=")) throw FilterError("Expected '=' after NOT", tok_.position);
            op = FilterOp::Ne;
            return true;
        }
        if (tok_.kind != Tok::Symbol) return false;
        static const struct {
            const char* s;
            FilterOp op;
        } ops[] = {
            {"=", FilterOp::Eq},  {"<>", FilterOp::Ne}, {"~=", FilterOp::Ne}, {"<", FilterOp::Lt},
            {"<=", FilterOp::Le}, {">", FilterOp::Gt},  {">=", FilterOp::Ge},
        };
        for (const auto& o : ops)
            if (tok_.text == o.s) {
                op = o.op;
                return true;
            }
        return false;
    }

    Node parseCompare() {
        Node left = parseConcat();
        FilterOp op;
        // Only one comparison is taken: in a=b=c the second = is left over for a caller to refuse.
        if (!comparisonAhead(op)) return left;
        advance();
        return binary(op, FilterType::Number, std::move(left), parseConcat());
    }

    Node parseConcat() {
        Node left = parseSum();
        int chain = 0;
        while (isSymbol("&")) {
            advance();
            deepen(++chain);
            left = binary(FilterOp::Concat, FilterType::Text, std::move(left), parseSum());
        }
        return left;
    }

    Node parseSum() {
        Node left = parseProduct();
        int chain = 0;
        while (isSymbol("+") || isSymbol("-")) {
            FilterOp op = tok_.text == "+" ? FilterOp::Add : FilterOp::Sub;
            advance();
            deepen(++chain);
            // The tree grows to the left, so 10-4-3 groups as (10-4)-3, which is 3.
            left = binary(op, FilterType::Number, std::move(left), parseProduct());
        }
        return left;
    }

    Node parseProduct() {
        Node left = parseUnary();
        int chain = 0;
        while (isSymbol("*") || isSymbol("/")) {
            FilterOp op = tok_.text == "*" ? FilterOp::Mul : FilterOp::Div;
            advance();
            deepen(++chain);
            left = binary(op, FilterType::Number, std::move(left), parseUnary());
        }
        return left;
    }

    Node parseUnary() {
        Depth d(*this);
        if (isSymbol("-") || isSymbol("+")) {
            bool minus = tok_.text == "-";
            size_t position = tok_.position;
            advance();
            Node operand = parseUnary();
            if (minus) {
                auto n = make(FilterOp::Neg, FilterType::Number, position);
                n->args.push_back(std::move(operand));
                return n;
            }
            // A plus on a number adds nothing to the tree. On text it becomes 0 + text, whose type
            // Number makes a later comparison numeric: +'12'='12.0' compares numbers.
            if (operand->type == FilterType::Number) return operand;
            return binary(FilterOp::Add, FilterType::Number, number(0, position),
                          std::move(operand));  // text as a number
        }
        return parsePrimary();
    }

    static Node number(long long v, size_t position) {
        auto n = make(FilterOp::Literal, FilterType::Number, position);
        n->value = v;
        return n;
    }

    Node parsePrimary() {
        Token t = tok_;
        switch (t.kind) {
            case Tok::Number: advance(); return numberLiteral(t);
            case Tok::Text: {
                advance();
                auto n = make(FilterOp::Literal, FilterType::Text, t.position);
                n->value = t.text;
                return n;
            }
            case Tok::LParen: {
                advance();
                Node inner = parseOr();
                expect(Tok::RParen, "')'");
                return inner;
            }
            case Tok::Name:
                advance();
                // NOT (a=1) is not mistaken for a call where a condition may start, since parseNot
                // has taken the NOT already. A keyword in operand place, as in a=not b, is refused
                // just below.
                if (tok_.kind == Tok::LParen) return call(t);
                if (sameWord(t.text, "and") || sameWord(t.text, "or") || sameWord(t.text, "not"))
                    throw FilterError("Unexpected '" + t.text + "'", t.position);
                return name(t);
            default:
                throw FilterError(t.kind == Tok::End ? "Filter ends too soon" : "Unexpected " + describe(t),
                                  t.position);
        }
    }

    void expect(Tok kind, const char* what) {
        if (tok_.kind != kind)
            throw FilterError(std::string("Expected ") + what + ", found " + describe(tok_), tok_.position);
        advance();
    }

    static Node numberLiteral(const Token& t) {
        Decimal d;
        if (t.text.find('.') != t.text.rfind('.') || !Decimal::parse(t.text, d))
            throw FilterError("Not a valid number '" + t.text + "'", t.position);
        auto n = make(FilterOp::Literal, FilterType::Number, t.position);
        Decimal whole = d.normalized();
        // A number token has no sign, as minus is an operator, so only the upper bound needs a
        // test. Whole values become long long, which compareFilterValues can compare directly;
        // others such as 2.5 stay Decimal.
        if (whole.scale() == 0 && whole.mantissa() <= std::numeric_limits<long long>::max())
            n->value = static_cast<long long>(whole.mantissa());
        else n->value = d;
        return n;
    }

    Node call(const Token& t) {
        static const struct {
            const char* name;
            FilterOp op;
            size_t minArgs, maxArgs;
        } functions[] = {
            {"UPPER", FilterOp::Upper, 1, 1},
            {"CLIP", FilterOp::Clip, 1, 1},
            {"SUB", FilterOp::SubStr, 3, 3},
            {"LEFT", FilterOp::Left, 1, 2},
        };
        advance();  // '('
        for (const auto& f : functions) {
            if (!sameWord(t.text, f.name)) continue;
            auto n = make(f.op, FilterType::Text, t.position);
            if (tok_.kind != Tok::RParen) {
                n->args.push_back(parseOr());
                while (tok_.kind == Tok::Comma) {
                    advance();
                    n->args.push_back(parseOr());
                }
            }
            expect(Tok::RParen, "')'");
            // Checked after the closing parenthesis, so UPPER() fails here with the wrong count
            // and not as a syntax error. The types of the arguments are not checked, as evaluation
            // converts them.
            if (n->args.size() < f.minArgs || n->args.size() > f.maxArgs)
                throw FilterError(std::string(f.name) + " takes " + arity(f.minArgs, f.maxArgs), t.position);
            return n;
        }
        throw FilterError("Unknown function '" + t.text + "'", t.position);
    }

    static std::string arity(size_t lo, size_t hi) {
        std::string s = std::to_string(lo);
        if (hi != lo) s += " or " + std::to_string(hi);
        return s + (hi == 1 ? " argument" : " arguments");
    }

    Node name(const Token& t) {
        size_t colon = t.text.find(':');
        if (colon != std::string::npos) {
            std::string_view prefix(t.text.data(), colon);
            for (size_t i = 0; i < files_.size(); ++i) {
                const RecordDesc& d = *files_[i].desc;
                // The first file whose prefix matches decides, in the order of files_; a later
                // file with the same prefix is not tried, since a missing field ends the loop.
                if (!sameWord(d.prefix(), prefix)) continue;
                const FieldDesc* f = d.field(t.text.substr(colon + 1));
                if (!f) break;  // perhaps bound singly; else unknown below
                auto n = make(FilterOp::Field, f->type == FieldType::String ? FilterType::Text : FilterType::Number,
                              t.position);
                n->file = int(i);
                n->field = f;
                n->name = t.text;
                return n;
            }
        }
        std::optional<Bindings::Entry> e = names_ ? names_->find(t.text) : std::nullopt;
        if (!e)
            throw FilterError((colon != std::string::npos ? "Unknown field '" : "Unknown name '") + t.text + "'",
                              t.position);
        auto n = make(FilterOp::Bound, FilterType::Number, t.position);
        n->name = t.text;
        n->field = e->field;
        n->get = std::move(e->get);
        // A name tied to a field takes its type from the descriptor without being read. Any other
        // is read once for a sample, whose kind fixes the type; the sample is dropped and the
        // getter runs again at evaluation.
        if (e->field) {
            n->type = e->field->type == FieldType::String ? FilterType::Text : FilterType::Number;
        } else {
            Value sample;
            try {
                sample = n->get();
            } catch (const std::exception& ex) {
                throw FilterError("Cannot read '" + t.text + "': " + ex.what(), t.position);
            }
            n->type = std::holds_alternative<std::string>(sample) ? FilterType::Text : FilterType::Number;
        }
        return n;
    }

    Lexer lex_;
    Token tok_;
    const std::vector<FilterFile>& files_;
    const Bindings* names_;
    int depth_ = 0;
};

}  // namespace

FilterExpr parseFilter(std::string_view text, std::vector<FilterFile> files, const Bindings* names) {
    FilterExpr e;
    e.text = std::string(text);
    // Moved before the parser is built, because Parser keeps a reference to this vector and Field
    // nodes store indexes into it.
    e.files = std::move(files);
    Parser p(text, e.files, names);
    e.root = p.parseAll();
    return e;
}

}  // namespace qrv
