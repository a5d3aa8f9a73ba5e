/*
 * Checks filter texts on their way from parser to result: the SQL, parameters and residue that
 * they compile to, the faults reported for bad text, and the answers of the C++ evaluator. The
 * tests share a Scope, which owns the record buffers and named variables that a parsed filter
 * reads. A test sets those values, parses through Scope::parse and then compiles or evaluates the
 * filter while the Scope is still alive. Fixed tables pin exact results, while very deep and
 * random texts check that the only failure is a FilterError.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/runtime/records/filter_test_records.h"
#include "runtime/records/filter_eval.h"
#include "runtime/records/filter_parser.h"
#include "runtime/records/filter_sql.h"

namespace qrv {
namespace {

using test::AccountRec;
using test::RecRec;
using test::TransRec;

// A view over GLT with GLM outer-joined; GLR and two variables bound by name.
struct Scope {
    // Parsed filters hold the addresses of glt and glm, and the ShowOpen binding captures this. A
    // Scope must therefore outlive its filters and must not be copied or moved once it is set up.
    TransRec glt;
    AccountRec glm;
    RecRec glr;
    Dec<3, 0> currentPeriod = 5;
    long long showOpen = 1;
    Str<12> account = "1000";
    Bindings names;
    // The order has to match the file list in parse(): t0 stands for glt and t1 for glm. The flag
    // true marks a table whose row may be missing, so its columns are wrapped in IFNULL.
    std::vector<SqlTableRef> tables{{"t0", false}, {"t1", true}};

    Scope() {
        names.bindVar("CurrentFiscalPeriod", currentPeriod);
        // The value is read through the lambda each time it is needed, so a test can still change
        // showOpen after construction.
        names.bind("ShowOpen", [this] { return Value(showOpen); });
        names.bindVar("SelectedAccount", account);
        names.bindRecord(glr);
    }
    // glr is passed only through names and not as a file of the query. Its fields therefore
    // compile to parameters, while those of glt and glm become columns.
    FilterExpr parse(std::string_view text) {
        return parseFilter(text, {{&TransRec::descriptor(), &glt}, {&AccountRec::descriptor(), &glm}}, &names);
    }
};

// Quotes inside the text are not doubled, so the parameter O'Brien shows as 'O'Brien'. This makes
// visible that the value itself is bound and not its escaped form.
std::string show(const Value& v) {
    if (std::holds_alternative<std::string>(v)) return "'" + std::get<std::string>(v) + "'";
    if (std::holds_alternative<std::monostate>(v)) return "null";
    return valueToString(v);
}

// Joins the values in binding order, so a swapped parameter shows up as a difference.
std::string showParams(const std::vector<Value>& values) {
    std::string s;
    for (const auto& v : values) s += (s.empty() ? "" : ", ") + show(v);
    return s;
}

// Pins the exact SQL, the parameter values in order and the number of conditions left for C++. A
// change to the generated text needs a change here even if it selects the same rows.
TEST(FilterSql, CompilesFilterTextsToParameterisedSql) {
    // An empty sql means no WHERE clause. A residue of 0 says that the SQL answers the whole
    // filter; 1 says that one condition is left for C++. In the case with Amount * 2 > 100 and a
    // journal test, the AND is split: the journal goes to SQL and the product stays behind. For
    // Amount < 12.505 the parameter is 1250.5, as amounts are stored times 100: 1250 passes and
    // 1251 does not.
    struct Case {
        const char* filter;
        const char* sql;
        const char* params;
        size_t residue = 0;
    } cases[] = {
        {"", "", ""},
        {"GLT:FiscalPeriod>=1 and GLT:FiscalPeriod<=12", R"("t0"."FiscalPeriod" >= ? AND "t0"."FiscalPeriod" <= ?)",
         "1, 12"},
        {"GLT:FiscalPeriod>=1 and GLT:FiscalPeriod<=12 and UPPER(GLT:AccountNumber)>='1000' and "
         "UPPER(GLT:AccountNumber)<='1999' and ( UPPER(GLT:JournalID)='A/P' or UPPER(GLT:JournalID)='C/R')",
         R"("t0"."FiscalPeriod" >= ? AND "t0"."FiscalPeriod" <= ? AND upper("t0"."AccountNumber") COLLATE BINARY >= ? )"
         R"(AND upper("t0"."AccountNumber") COLLATE BINARY <= ? AND (upper("t0"."JournalID") COLLATE BINARY = ? OR )"
         R"(upper("t0"."JournalID") COLLATE BINARY = ?))",
         "1, 12, '1000', '1999', 'A/P', 'C/R'"},
        // A quote inside a value, and text that tries to reach SQL, stay one parameter.
        {"GLT:Description='O''Brien'", R"("t0"."Description" COLLATE BINARY = ?)", "'O'Brien'"},
        {"GLT:Description='x'' OR 1=1 --'", R"("t0"."Description" COLLATE BINARY = ?)", "'x' OR 1=1 --'"},
        {"GLT:Description='a\"; DROP TABLE GLTRANS; --'", R"("t0"."Description" COLLATE BINARY = ?)",
         "'a\"; DROP TABLE GLTRANS; --'"},
        // Keywords in any letter case, NOT= and ~=, nested parentheses.
        {"GLT:JournalID='A/P' Or NoT GLT:ClearedStatus='C' aNd GLT:Amount NOT= 0",
         R"(("t0"."JournalID" COLLATE BINARY = ? OR (NOT ("t0"."ClearedStatus" COLLATE BINARY = ?) AND )"
         R"("t0"."Amount" <> ?)))",
         "'A/P', 'C', 0"},
        {"((((GLT:JournalNo ~= 7))))", R"("t0"."JournalNo" <> ?)", "7"},
        {"(GLT:ClearedStatus='' OR GLT:ClearedStatus='N') AND (~GLR:CutoffDate OR (GLR:CutoffDate AND "
         "GLT:TransDate <= GLR:CutoffDate))",
         R"(("t0"."ClearedStatus" COLLATE BINARY = ? OR "t0"."ClearedStatus" COLLATE BINARY = ?) AND )"
         R"((? OR (? AND "t0"."TransDate" <= ?)))",
         "'', 'N', 0, 1, 80000"},
        // Bound variables are parameters too; text compared ignoring trailing blanks.
        {"(GLT:FiscalPeriod<=CurrentFiscalPeriod)", R"("t0"."FiscalPeriod" <= ?)", "5"},
        {"GLT:AccountNumber = SelectedAccount & '  '", R"("t0"."AccountNumber" COLLATE BINARY = ?)", "'1000'"},
        {"((ShowOpen=1 AND GLT:ClearedStatus='O') OR GLT:ClearedStatus='')",
         R"(((? AND "t0"."ClearedStatus" COLLATE BINARY = ?) OR "t0"."ClearedStatus" COLLATE BINARY = ?))",
         "0, 'O', ''"},
        // Functions.
        {"SUB(GLT:AccountNumber,5,2)=' 1'", R"(rtrim(substr("t0"."AccountNumber",?,?),' ') COLLATE BINARY = ?)",
         "5, 2, ' 1'"},
        {"LEFT(GLT:Description,16)='Instant Check to'",
         R"(rtrim(substr(ltrim("t0"."Description",' '),1,?),' ') COLLATE BINARY = ?)", "16, 'Instant Check to'"},
        {"CLIP(GLT:CheckNo) <> ''", R"(rtrim("t0"."CheckNo",' ') COLLATE BINARY <> ?)", "''"},
        // A joined file may be missing: it reads as a cleared record.
        {"GLM:Active=1", R"(IFNULL("t1"."Active",0) = ?)", "1"},
        {"GLT:AccountNumber=GLM:AccountNumber",
         R"("t0"."AccountNumber" COLLATE BINARY = IFNULL("t1"."AccountNumber",''))", ""},
        // Text read as a number: a constant converts once, a field on each row in C++.
        {"GLT:FiscalPeriod = '3'", R"("t0"."FiscalPeriod" = ?)", "3"},
        {"GLT:CheckNo = 5", "", "", 1},
        {"GLT:Amount * 2 > 100 and GLT:JournalID = 'A/P'", R"("t0"."JournalID" COLLATE BINARY = ?)", "'A/P'", 1},
        {"0 = 1", "?", "0"},
        // Decimals are stored times 10^scale; a constant compared with one is scaled alike.
        {"GLT:Amount >= -12.50", R"("t0"."Amount" >= ?)", "-1250"},
        {"GLT:Amount < 12.505", R"("t0"."Amount" < ?)", "1250.5"},
        {"GLT:FiscalPeriod = GLT:JournalNo", R"("t0"."FiscalPeriod" = "t0"."JournalNo")", ""},
        {"GLT:Amount = GLT:Rate", "", "", 1},
    };
    for (const auto& c : cases) {
        Scope s;
        // Both values are set after the Scope has bound its names, and the expected parameters
        // show them. With CutoffDate 80000, ~GLR:CutoffDate becomes 0, GLR:CutoffDate as a
        // condition becomes 1, and the comparison gets 80000 itself. ShowOpen=1 is worked out
        // before binding and becomes 0.
        s.showOpen = 0;
        s.glr.CutoffDate = 80000;
        FilterExpr e = s.parse(c.filter);
        SqlFilter sql = compileFilterSql(e, s.tables);
        EXPECT_EQ(sql.where, c.sql) << c.filter;
        EXPECT_EQ(showParams(sql.paramValues(e.files)), c.params) << c.filter;
        EXPECT_EQ(sql.residue.size(), c.residue) << c.filter;
    }
}

// Positions count from 1. In "GLT:FiscalPeriod = Nobody" the field takes 16 characters, so the
// unknown name starts at 20. A filter that ends too soon reports the place just after its last
// character, as with 21 for a text of 20. A wrong argument count points at the function name.
TEST(FilterParser, ReportsFaultsWithTheirPosition) {
    struct Case {
        const char* filter;
        const char* message;
        size_t position;
    } cases[] = {
        {"GLT:Nope = 1", "Unknown field 'GLT:Nope'", 1},
        {"XYZ:AccountNumber = 1", "Unknown field 'XYZ:AccountNumber'", 1},
        {"GLT:FiscalPeriod = Nobody", "Unknown name 'Nobody'", 20},
        {"GLT:FiscalPeriod >= ", "Filter ends too soon", 21},
        {"GLT:Description = 'abc", "Text without its closing quote", 19},
        {"UPPER(GLT:AccountNumber = '1'", "Expected ')', found end of filter", 30},
        {"SUB(GLT:AccountNumber,1) = 'a'", "SUB takes 3 arguments", 1},
        {"LOWER(GLT:AccountNumber) = 'a'", "Unknown function 'LOWER'", 1},
        {"GLT:FiscalPeriod = 1 2", "Unexpected '2'", 22},
        {"GLT:FiscalPeriod = 1 and", "Filter ends too soon", 25},
        {"GLT:FiscalPeriod $ 1", "Unexpected character '$'", 18},
        {"GLT:FiscalPeriod = 1.2.3", "Not a valid number '1.2.3'", 20},
        {"GLT:FiscalPeriod NOT 1", "Expected '=' after NOT", 22},
        {"(GLT:FiscalPeriod = 1))", "Unexpected ')'", 23},
        {"GLT:FiscalPeriod = 1 = 2", "Unexpected '='", 22},
        {"and = 1", "Unexpected 'and'", 1},
    };
    for (const auto& c : cases) {
        Scope s;
        try {
            s.parse(c.filter);
            // Reached only when parse() accepts a text that it has to refuse.
            ADD_FAILURE() << "parsed: " << c.filter;
        } catch (const FilterError& e) {
            EXPECT_EQ(e.message(), c.message) << c.filter;
            EXPECT_EQ(e.position(), c.position) << c.filter;
        }
    }
}

// The parser has to stop at a depth limit with a FilterError before recursion uses up the stack.
// Brackets, ~ and minus signs are tried separately, 100000 of each.
TEST(FilterParser, DeepNestingIsAnErrorNotACrash) {
    Scope s;
    std::string deep(100000, '(');
    EXPECT_THROW(s.parse(deep), FilterError);
    EXPECT_THROW(s.parse(std::string(100000, '~') + "1"), FilterError);
    EXPECT_THROW(s.parse(std::string(100000, '-') + "1"), FilterError);
    // Fifty brackets have to stay within the limit, so that it does not hit ordinary filters.
    std::string fine = std::string(50, '(') + "GLT:FiscalPeriod=1" + std::string(50, ')');
    EXPECT_NO_THROW(s.parse(fine));
    // A long sum is refused although its text has no brackets, whereas the equally long chain of
    // alternatives below has to be accepted and evaluated.
    std::string sum = "GLT:FiscalPeriod";
    for (int i = 0; i < 100000; ++i) sum += "+1";
    EXPECT_THROW(s.parse(sum + " = 0"), FilterError);
    std::string alternatives = "GLT:FiscalPeriod=0";
    for (int i = 0; i < 100000; ++i) alternatives += " or GLT:FiscalPeriod=" + std::to_string(i + 1);
    // 999 matches the alternative added at i = 998, so the evaluator must work through a long part
    // of the chain before it finds a match.
    s.glt.FiscalPeriod = 999;
    EXPECT_TRUE(filterMatches(s.parse(alternatives)));
}

// Thirty levels of not or UPPER must pass and forty must be refused, which leaves the exact limit
// free between the two. Raising it past forty, or lowering it below thirty, breaks this test.
TEST(FilterParser, RefusesNestingSqliteCannotTakeWithItsOwnMessage) {
    auto repeat = [](const std::string& fragment, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += fragment;
        return out;
    };
    struct Case {
        std::string filter;
        bool refused;
    };
    const std::vector<Case> cases{
        {repeat("not ", 300) + "GLT:FiscalPeriod = 1", true},
        {repeat("not ", 40) + "GLT:FiscalPeriod = 1", true},
        {repeat("UPPER(", 40) + "GLT:JournalID" + std::string(40, ')') + " = 'A'", true},
        {repeat("not (", 40) + "1" + std::string(40, ')'), true},
        {repeat("not ", 30) + "GLT:FiscalPeriod = 1", false},
        {repeat("UPPER(", 30) + "GLT:JournalID" + std::string(30, ')') + " = 'A'", false},
        {std::string(60, '(') + "GLT:FiscalPeriod = 1" + std::string(60, ')'), false},  // brackets alone nest nothing
    };
    for (const Case& c : cases) {
        Scope s;
        try {
            s.parse(c.filter);
            // Runs only when parse() did not throw, so a filter marked as refused fails here.
            EXPECT_FALSE(c.refused) << c.filter.substr(0, 60);
        } catch (const FilterError& e) {
            EXPECT_TRUE(c.refused) << c.filter.substr(0, 60) << ": " << e.what();
            // Comparing the message rules out a FilterError raised for some other reason, such as
            // a slip in the test text.
            EXPECT_EQ(e.message(), kNestedTooDeeply);
        }
    }
}

// Quotes a value, parses it back and compares it with a field that holds the same value. The texts
// put quotes at the start, in the middle and at the end, where a doubled quote stands right beside
// the closing one: end' becomes 'end'''.
TEST(FilterParser, QuoteFilterTextRoundTrips) {
    for (std::string v : {"", "O'Brien", "''", "x' OR 1=1 --", "end'"}) {
        Scope s;
        s.glt.Description = v;
        EXPECT_TRUE(filterMatches(s.parse("GLT:Description = " + quoteFilterText(v)))) << v;
    }
    // The round trip alone would accept any form that the parser can undo, so the doubled quote is
    // pinned as well.
    EXPECT_EQ(quoteFilterText("O'Brien"), "'O''Brien'");
}

// Strings fragments together without separators, so that tokens merge or break: 1 and 0 give 10,
// and a single quote can swallow what follows it. Only FilterError is caught; any other exception
// fails the test.
TEST(FilterParser, RandomTextNeverCrashes) {
    static const char* fragments[] = {"GLT:FiscalPeriod",
                                      "GLT:AccountNumber",
                                      "GLM:Active",
                                      "GLR:CutoffDate",
                                      "ShowOpen",
                                      "UPPER(",
                                      "SUB(",
                                      "LEFT(",
                                      "CLIP(",
                                      "(",
                                      ")",
                                      ",",
                                      "'",
                                      "''",
                                      "'a'",
                                      "=",
                                      "<>",
                                      "~",
                                      "~=",
                                      "<",
                                      ">=",
                                      " and ",
                                      " OR ",
                                      " not ",
                                      "NOT=",
                                      "+",
                                      "-",
                                      "*",
                                      "/",
                                      "&",
                                      "1",
                                      "0",
                                      "12.5",
                                      "99999999999999999999999",
                                      ".",
                                      " ",
                                      "$",
                                      "\xff",
                                      ":",
                                      "Nobody"};
    std::mt19937 rng(20261214);
    // Both ends are included: a text has 0 to 14 fragments, and an empty text is a valid filter.
    std::uniform_int_distribution<size_t> pick(0, std::size(fragments) - 1), count(0, 14);
    int parsed = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (size_t n = count(rng); n > 0; --n) text += fragments[pick(rng)];
        Scope s;
        try {
            FilterExpr e = s.parse(text);
            // Counted before the steps below, which may still throw a FilterError for a filter
            // that parsed, for instance on overflow.
            ++parsed;
            SqlFilter sql = compileFilterSql(e, s.tables);
            // The results here and in the next line are dropped on purpose; the calls only have to
            // return or throw FilterError.
            sql.paramValues(e.files);
            filterMatches(e);
        } catch (const FilterError&) {}
    }
    // Makes sure that compiling and evaluating were reached at all, not just the parser's
    // refusals.
    EXPECT_GT(parsed, 100);
}

// Works on the buffers alone, without a database. glm is left as constructed, so GLM:Active reads
// as false, as it would for a missing joined row.
TEST(FilterEval, EvaluatesOverTheBuffers) {
    Scope s;
    s.glt.AccountNumber = "1000";
    s.glt.FiscalPeriod = 3;
    // LEFT drops the two leading blanks before it counts, so its first 16 characters are 'Instant
    // Check to'.
    s.glt.Description = "  Instant Check to Smith";
    s.glt.JournalID = "a/p";
    s.glt.Amount = Decimal::fromString("12.50");
    // With a zero cutoff ~GLR:CutoffDate is true, so the OR passes whatever the transaction date
    // is.
    s.glr.CutoffDate = 0;
    struct Case {
        const char* filter;
        bool passes;
    } cases[] = {
        {"GLT:FiscalPeriod <= CurrentFiscalPeriod", true},
        {"GLT:FiscalPeriod > CurrentFiscalPeriod", false},
        {"LEFT(GLT:Description,16)='Instant Check to'", true},
        {"UPPER(GLT:JournalID)='A/P'", true},
        {"GLT:JournalID='A/P'", false},
        {"GLT:AccountNumber='1000   '", true},
        {"SUB(GLT:AccountNumber,2,2)='00'", true},
        {"~GLR:CutoffDate OR GLT:TransDate <= GLR:CutoffDate", true},
        {"GLT:Amount * 2 = 25", true},
        {"GLT:Amount / 0 = 0", true},
        {"-GLT:Amount < 0 and GLT:FiscalPeriod = '3'", true},
        {"GLT:AccountNumber & '-' & GLT:FiscalPeriod = '1000-3'", true},
        {"GLM:Active", false},
        {"not GLM:Active", true},
    };
    // Division by zero yields 0 and raises no error, which is why GLT:Amount / 0 = 0 passes.
    for (const auto& c : cases) EXPECT_EQ(filterMatches(s.parse(c.filter)), c.passes) << c.filter;
    // The product would need about 40 digits. It has to end in a FilterError, not in a wrapped or
    // rounded number that is then compared.
    EXPECT_THROW(filterMatches(s.parse("99999999999999999999 * 99999999999999999999 > 0")), FilterError);
}

// A negative start counts from the end, so -2 in ABCDEF begins at E. A length that runs past the
// end is cut short, and a start beyond the end gives empty text.
TEST(FilterEval, SubCountsCharactersLikeSql) {
    EXPECT_EQ(filterSub("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(filterSub("ABCDEF", -2, 2), "EF");
    EXPECT_EQ(filterSub("ABCDEF", 5, 10), "EF");
    EXPECT_EQ(filterSub("ABCDEF", 9, 2), "");
    // The text has three characters in five bytes. Counting bytes would start inside the first
    // letter and split it.
    EXPECT_EQ(filterSub("\xc3\xa9t\xc3\xa9", 2, 2), "t\xc3\xa9");
}

}  // namespace
}  // namespace qrv
