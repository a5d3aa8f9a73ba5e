/*
 * Splits a filter into the conditions joined by AND at its top and compiles to a WHERE text those
 * that SQLite can decide as the C++ evaluator does; the rest become the residue, tested in C++ on
 * each row. compileFilterSql asks Compiler whether a condition fits, builds its SQL, and takes it
 * back if it nests too deeply. Values do not enter the text: each ? stands for a node in params,
 * in the same order, which paramValues evaluates before binding. Params and residue point into the
 * filter's tree, so the FilterExpr must outlive the SqlFilter.
 */
#include "runtime/records/filter_sql.h"

#include <algorithm>
#include <cmath>

#include "runtime/values/field_types.h"
#include "runtime/records/filter_eval.h"
#include "runtime/records/sqlite_schema.h"

namespace qrv {

void bindSqlParam(sqlite3_stmt* stmt, int index, const Value& v) {
    if (auto p = std::get_if<long long>(&v)) sqlite3_bind_int64(stmt, index, *p);
    else if (auto d = std::get_if<double>(&v)) sqlite3_bind_double(stmt, index, *d);
    else if (auto s = std::get_if<std::string>(&v))
        sqlite3_bind_text(stmt, index, s->data(), int(s->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_int64(stmt, index, valueToLong(v));
}

std::string sqlColumn(const SqlTableRef& table, const FieldDesc& field) {
    std::string col = quoteIdent(table.alias) + "." + quoteIdent(field.name);
    // For an outer table a missing row gives NULL, and a comparison with NULL is neither true nor
    // false, so even NOT could not bring the row back. IFNULL puts '' or 0 in its place.
    if (!table.outer) return col;
    return "IFNULL(" + col + (field.type == FieldType::String ? ",'')" : ",0)");
}

namespace {

// Decimals of up to this many digits are stored as integers (the value times 10^scale).
constexpr int kMaxIntegerDecimal = 18;
// What SQLite takes: an AND chain deeper than 1000 and parentheses or calls nested past some 40
// levels fail there. Conditions beyond these are checked in C++ on each row instead.
constexpr size_t kMostSqlConditions = 500;
constexpr int kMostSqlNesting = 24;

Decimal tenTo(int n) { return Decimal::fromParts(powerOfTen(n), 0); }

// The flag lets clippedText leave out an rtrim(), which would add a nesting level and keep SQLite
// from using an ordinary index on a bare column.
struct TextSql {
    std::string sql;
    bool clipped = true;  // holds no trailing blanks
};

// condition() may only be called on a node that conditionFits() accepted: the builders take the
// shape as given and read n.field and tables_ unchecked. tables_ is indexed by the file index of
// the nodes, so it must have the order of the filter's files.
class Compiler {
public:
    Compiler(const std::vector<SqlTableRef>& tables, SqlFilter& out) : tables_(tables), out_(out) {}

    // Whether `n`, taken as a condition, compiles exactly.
    bool conditionFits(const FilterNode& n) const {
        if (n.rowIndependent()) return true;
        switch (n.op) {
            case FilterOp::Not: return conditionFits(*n.args[0]);
            case FilterOp::And:
            case FilterOp::Or: return conditionFits(*n.args[0]) && conditionFits(*n.args[1]);
            case FilterOp::Eq:
            case FilterOp::Ne:
            case FilterOp::Lt:
            case FilterOp::Le:
            case FilterOp::Gt:
            case FilterOp::Ge:
                if (textComparison(n)) return textFits(*n.args[0]) && textFits(*n.args[1]);
                return numberFits(*n.args[0]) && numberFits(*n.args[1]) && sameScale(*n.args[0], *n.args[1]);
            default: return n.type == FilterType::Text ? textFits(n) : numberFits(n);
        }
    }

    std::string condition(const FilterNode& n) {
        // A subtree without fields shrinks to one placeholder, which paramValues fills with 0 or
        // 1.
        if (n.rowIndependent()) return param(n, FilterType::Number, true);
        switch (n.op) {
            case FilterOp::Not: return "NOT (" + condition(*n.args[0]) + ")";
            case FilterOp::And:
            case FilterOp::Or: {
                // Placeholders are numbered in text order: build the left side first.
                std::string left = condition(*n.args[0]);
                return "(" + left + (n.op == FilterOp::And ? " AND " : " OR ") + condition(*n.args[1]) + ")";
            }
            case FilterOp::Eq:
            case FilterOp::Ne:
            case FilterOp::Lt:
            case FilterOp::Le:
            case FilterOp::Gt:
            case FilterOp::Ge:
                if (textComparison(n)) {
                    // The left side is finished in its own statement because param() appends in
                    // call order and the operands of + have no fixed order. COLLATE BINARY
                    // overrides the column's collation, so texts compare by bytes as in
                    // compareFilterValues.
                    std::string left = clippedText(*n.args[0]) + " COLLATE BINARY " + opText(n.op) + " ";
                    return left + clippedText(*n.args[1]);
                } else {
                    // A stored Decimal is an integer, so a constant is scaled to match: with scale
                    // 2, 12.50 is stored as 1250 and the constant 12.5 is bound as 1250.
                    int scale = comparisonScale(*n.args[0], *n.args[1]);
                    std::string left = number(*n.args[0], scale) + " " + opText(n.op) + " ";
                    return left + number(*n.args[1], scale);
                }
            default:
                if (n.type == FilterType::Text) return clippedText(n) + " <> ''";
                return number(n, 0) + " <> 0";
        }
    }

private:
    static bool textComparison(const FilterNode& n) {
        return n.args[0]->type == FilterType::Text && n.args[1]->type == FilterType::Text;
    }

    static const char* opText(FilterOp op) {
        switch (op) {
            case FilterOp::Eq: return "=";
            case FilterOp::Ne: return "<>";
            case FilterOp::Lt: return "<";
            case FilterOp::Le: return "<=";
            case FilterOp::Gt: return ">";
            default: return ">=";
        }
    }

    // A number: a numeric field stored as an SQL number, or anything the same on every row (text
    // read as a number at bind time).
    static bool numberFits(const FilterNode& n) {
        // Arithmetic over fields does not fit, so a condition like field+1>5 goes to the residue.
        if (n.rowIndependent()) return true;
        return n.op == FilterOp::Field && n.type == FilterType::Number &&
               (n.field->type != FieldType::Decimal || n.field->size <= kMaxIntegerDecimal);
    }

    static int storedScale(const FilterNode& n) {
        return n.op == FilterOp::Field && n.field->type == FieldType::Decimal ? n.field->scale : 0;
    }

    // Two stored numbers compare in SQL only at the same scale; a constant takes the field's scale.
    static bool sameScale(const FilterNode& a, const FilterNode& b) {
        // With scales 2 and 3, 1.5 would be stored as 150 and 1500 and compare unequal.
        return a.rowIndependent() || b.rowIndependent() || storedScale(a) == storedScale(b);
    }
    static int comparisonScale(const FilterNode& a, const FilterNode& b) {
        return a.rowIndependent() ? storedScale(b) : storedScale(a);
    }

    bool textFits(const FilterNode& n) const {
        if (n.rowIndependent()) return true;
        // A number that varies by row is refused, though a constant number passes above and is
        // bound as its text. Joined texts also fall through to false below.
        if (n.type != FilterType::Text) return false;
        switch (n.op) {
            case FilterOp::Field: return true;
            case FilterOp::Upper:
            case FilterOp::Clip: return textFits(*n.args[0]);
            case FilterOp::SubStr:
                return textFits(*n.args[0]) && n.args[1]->rowIndependent() && n.args[2]->rowIndependent();
            case FilterOp::Left: return textFits(*n.args[0]) && (n.args.size() < 2 || n.args[1]->rowIndependent());
            default: return false;
        }
    }

    std::string number(const FilterNode& n, int scale) {
        if (n.rowIndependent()) return param(n, FilterType::Number, false, scale);
        return sqlColumn(tables_[size_t(n.file)], *n.field);
    }

    std::string clippedText(const FilterNode& n) {
        TextSql t = text(n);
        return t.clipped ? t.sql : "rtrim(" + t.sql + ",' ')";
    }

    TextSql text(const FilterNode& n) {
        if (n.rowIndependent()) return {param(n, FilterType::Text, false), true};
        switch (n.op) {
            // Leaving out rtrim() here relies on columns being stored without trailing blanks.
            case FilterOp::Field: return {sqlColumn(tables_[size_t(n.file)], *n.field), true};
            case FilterOp::Upper: {
                TextSql t = text(*n.args[0]);
                return {"upper(" + t.sql + ")", t.clipped};
            }
            case FilterOp::Clip: return {"rtrim(" + text(*n.args[0]).sql + ",' ')", true};
            case FilterOp::SubStr: {
                std::string s = "substr(" + text(*n.args[0]).sql + ",";
                s += param(*n.args[1], FilterType::Number, false) + ",";
                // A cut can end in a blank, as SUB('AB CD',1,3) gives 'AB ', so the result is not
                // clipped.
                return {s + param(*n.args[2], FilterType::Number, false) + ")", false};
            }
            default: {  // LEFT
                TextSql t = text(*n.args[0]);
                std::string s = "ltrim(" + t.sql + ",' ')";
                if (n.args.size() < 2) return {s, t.clipped};
                return {"substr(" + s + ",1," + param(*n.args[1], FilterType::Number, false) + ")", false};
            }
        }
    }

    std::string param(const FilterNode& n, FilterType as, bool condition, int scale = 0) {
        out_.params.push_back({&n, as, scale, condition});
        return "?";
    }

    const std::vector<SqlTableRef>& tables_;
    SqlFilter& out_;
};

void conjuncts(const FilterNode& n, std::vector<const FilterNode*>& out) {
    // Undoes the balanced tree of the parser: (a AND b) AND (c AND d) yields a, b, c, d. An AND
    // below an OR stays inside its part.
    if (n.op == FilterOp::And) {
        conjuncts(*n.args[0], out);
        conjuncts(*n.args[1], out);
    } else {
        out.push_back(&n);
    }
}

// How deep parentheses and function calls nest in SQL text (its names and texts hold none).
int sqlNesting(const std::string& sql) {
    int level = 0, deepest = 0;
    for (char ch : sql) {
        if (ch == '(') deepest = std::max(deepest, ++level);
        if (ch == ')') --level;
    }
    return deepest;
}

// A number times 10^scale as SQLite compares it exactly: whole numbers as integers, others as doubles.
Value sqlNumber(const Value& v, int scale) {
    if (auto p = std::get_if<double>(&v)) return *p * std::pow(10.0, scale);
    if (auto p = std::get_if<long long>(&v); p && scale == 0) return v;
    Decimal d;
    try {
        // At scale 2, 12.5 becomes the integer 1250. 12.345 becomes 1234.5 and stays a double, so
        // no stored integer equals it while < and > still fall on the right side.
        d = (valueToDecimal(v) * tenTo(scale)).normalized();
    } catch (const DecimalOverflow&) { return valueToDouble(v) * std::pow(10.0, scale); }
    if (d.scale() == 0 && d.integerDigits() <= 18) return d.toLong();
    return d.toDouble();
}

}  // namespace

SqlFilter compileFilterSql(const FilterExpr& filter, const std::vector<SqlTableRef>& tables) {
    SqlFilter out;
    if (!filter.root) return out;
    std::vector<const FilterNode*> parts;
    conjuncts(*filter.root, parts);
    Compiler c(tables, out);
    size_t inSql = 0;
    for (const FilterNode* p : parts) {
        if (inSql < kMostSqlConditions && c.conditionFits(*p)) {
            const size_t paramsBefore = out.params.size();
            std::string sql = c.condition(*p);
            if (sqlNesting(sql) <= kMostSqlNesting) {
                // No parentheses are needed around sql: an OR brings its own, and comparisons and
                // NOT (...) bind tighter than AND.
                out.where += (out.where.empty() ? "" : " AND ") + sql;
                ++inSql;
                continue;
            }
            // The dropped text takes its placeholders with it, so its params go too; left behind,
            // they would pair with the ? of later conditions.
            out.params.erase(out.params.begin() + static_cast<std::ptrdiff_t>(paramsBefore), out.params.end());
        }
        out.residue.push_back(p);
    }
    return out;
}

std::vector<Value> SqlFilter::paramValues(const std::vector<FilterFile>& files) const {
    std::vector<Value> values;
    values.reserve(params.size());
    for (const SqlParam& p : params) {
        // Parameter nodes are row independent, so no field is read from files, and bound getters
        // give their current values at each call.
        Value v = evaluateFilter(*p.node, files);
        if (p.condition) values.emplace_back(static_cast<long long>(filterTruth(v, p.node->type) ? 1 : 0));
        else if (p.as == FilterType::Text) values.emplace_back(std::string(clipView(valueToString(v))));
        else values.push_back(sqlNumber(v, p.scale));
    }
    return values;
}

// An empty residue passes. The buffers must hold the row to be tested.
bool SqlFilter::residueMatches(const std::vector<FilterFile>& files) const {
    for (const FilterNode* n : residue)
        if (!filterTruth(evaluateFilter(*n, files), n->type)) return false;
    return true;
}

}  // namespace qrv
