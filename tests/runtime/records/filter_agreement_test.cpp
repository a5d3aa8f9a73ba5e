// The SQL that a filter compiles to selects the same rows as the C++ evaluation of the filter.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <set>

#include "tests/runtime/records/filter_test_records.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/filter_eval.h"
#include "runtime/records/filter_parser.h"
#include "runtime/records/filter_sql.h"

namespace qrv {
namespace {

using test::RecRec;
using test::TransRec;

// RecordID runs from 1 in array order, so the row with id n sits at index n - 1 of the returned
// vector; AgreementTable::select depends on that. Expected results are computed from these rows
// and not written out, so both sides of a comparison follow a changed value.
std::vector<TransRec> sampleRows() {
    struct Row {
        const char* account;
        int period;
        int date;
        const char* amount;
        const char* journal;
        const char* description;
        const char* status;
        const char* check;
        double rate;
    };
    // The rows hold values that filters treat differently: account 1000 beside 1000A, journals A/P
    // and a/p, leading blanks, an embedded quote, multi-byte letters, empty text and zero numbers.
    // The amounts 12.50 and 12.51 lie one cent apart, so that a constant such as 12.505 falls
    // between two rows.
    static const Row rows[] = {
        {"1000", 1, 80000, "12.50", "A/P", "Instant Check to Smith", "", "101", 1.5},
        {"1000A", 2, 80010, "-3.25", "a/p", "  Instant Check to Jones", "N", "", 0},
        {"1999", 12, 80020, "0.00", "C/R", "O'Brien refund", "C", "A1", -2},
        {"2000", 3, 79000, "1000000.01", "C/R", "x' OR 1=1 --", "M", "0", 0.25},
        {"abc", 5, 0, "12.51", "G/J", "\xc3\xa9t\xc3\xa9 sale", "n", "102", 3},
        {"", 0, 80030, "-0.01", "", "", "", "", 0},
        {"10 01", 4, 80040, "99.99", "P/R", "Payroll  week 1", "C", "103", 7},
    };
    std::vector<TransRec> out;
    uint32_t id = 0;
    for (const auto& r : rows) {
        TransRec t;
        t.AccountNumber = r.account;
        t.FiscalPeriod = r.period;
        t.TransDate = r.date;
        t.Amount = Decimal::fromString(r.amount);
        t.JournalID = r.journal;
        // id still has its old value here: the first row gets JournalNo 100 and RecordID 1, the
        // last one 106 and 7.
        t.JournalNo = 100 + int(id);
        t.Description = r.description;
        t.ClearedStatus = r.status;
        t.CheckNo = r.check;
        t.RecordID = ++id;
        t.Rate = r.rate;
        out.push_back(t);
    }
    return out;
}

// The sample rows in a company folder of its own, written through the record layer.
class AgreementTable {
public:
    AgreementTable() {
        // mkdtemp writes the chosen name over the six X characters, so the template has to be a
        // writable array, not a pointer to a literal.
        char tmpl[] = "/tmp/qrv_filter_XXXXXX";
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence EXPECT.
        EXPECT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // This comes before access() and Database::forStore(), so that both work in the new
        // folder.
        setDataFolder(dir_);
        TransRec row;
        FileManager& f = access(row);
        for (const TransRec& r : sampleRows()) {
            // The file manager was obtained for this one buffer, so every sample is copied into it
            // before its insert.
            row = r;
            EXPECT_EQ(f.tryInsert(), 0) << f.errorText();
        }
        f.close();
        db_ = Database::forStore(Store::Company).handle();
    }
    ~AgreementTable() {
        setDataFolder("");
        std::filesystem::remove_all(dir_);
    }

    // Record ids the SQL part selects, each then tested against the residue in C++.
    std::set<uint32_t> select(const SqlFilter& sql, const FilterExpr& e, TransRec& buffer) {
        // The statement fetches only RecordID; the fields for the residue come from sampleRows().
        // buffer has to be the record that e was parsed against, because the residue reads it
        // through e.files. It is overwritten, and the caller gets it back holding the last row
        // fetched. With an empty where clause the query returns the whole table and the C++ part
        // decides alone.
        std::string text = "SELECT RecordID FROM GLTRANS AS t0";
        if (!sql.where.empty()) text += " WHERE " + sql.where;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, text.c_str(), -1, &st, nullptr), SQLITE_OK) << text << sqlite3_errmsg(db_);
        // Parameters are computed once, before any row is fetched. Only values that stay the same
        // for the whole query can therefore be parameters; anything that varies by row must be a
        // column or part of the residue.
        std::vector<Value> params = sql.paramValues(e.files);
        // SQLite numbers its parameters from 1, the vector from 0.
        for (size_t i = 0; i < params.size(); ++i) bindSqlParam(st, int(i) + 1, params[i]);
        std::set<uint32_t> ids;
        std::vector<TransRec> rows = sampleRows();
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto id = uint32_t(sqlite3_column_int64(st, 0));
            // The copy has to precede residueMatches, which would otherwise test the row before.
            // Id 7 reads rows[6].
            buffer = rows[id - 1];
            if (sql.residueMatches(e.files)) ids.insert(id);
        }
        sqlite3_finalize(st);
        return ids;
    }

private:
    std::string dir_;
    // Borrowed from the company store's Database; this class does not close it.
    sqlite3* db_ = nullptr;
};

// Each filter is answered twice, once by filterMatches over the sample rows and once by the
// compiled SQL with its residue, and the two sets of record ids must be equal. No expected ids are
// listed, so the counts at the end guard against filters that agree without testing anything.
TEST(FilterAgreement, SqlSelectsWhatTheEvaluatorSelects) {
    // For example, Amount > 12.505 selects rows 4, 5 and 7. Row 5 holds 12.51, so rounding the
    // constant up to two decimals would lose it.
    static const char* filters[] = {
        "GLT:FiscalPeriod>=1 and GLT:FiscalPeriod<=12 and UPPER(GLT:AccountNumber)>='1000' and "
        "UPPER(GLT:AccountNumber)<='1999' and ( UPPER(GLT:JournalID)='A/P' or UPPER(GLT:JournalID)='C/R')",
        "GLT:JournalID='A/P'",
        "UPPER(GLT:JournalID)='A/P'",
        "GLT:AccountNumber='1000   '",
        "GLT:AccountNumber<'1000A'",
        "GLT:Description='O''Brien refund'",
        "GLT:Description='x'' OR 1=1 --'",
        "LEFT(GLT:Description,16)='Instant Check to'",
        "LEFT(GLT:Description)='Instant Check to Jones'",
        "SUB(GLT:AccountNumber,3,1)=' '",
        "SUB(GLT:AccountNumber,2,2)='00'",
        "SUB(GLT:Description,1,1)='\xc3\xa9'",
        "SUB(GLT:Description,2,3)='t\xc3\xa9 '",
        "SUB(GLT:Description,-4,2)='wa'",
        "SUB(GLT:Description,0,2)='I'",
        "CLIP(GLT:CheckNo)=''",
        "GLT:CheckNo",
        "~GLT:CheckNo",
        "GLT:Amount",
        "GLT:Amount >= 12.5",
        "GLT:Amount > 12.505",
        "GLT:Amount < 0 OR GLT:Amount = 1000000.01",
        "GLT:Amount NOT= 0 and GLT:ClearedStatus <> 'C'",
        "(GLT:ClearedStatus='' OR GLT:ClearedStatus='N') AND (~GLR:CutoffDate OR (GLR:CutoffDate AND "
        "GLT:TransDate <= GLR:CutoffDate)) AND (~GLR:CutoffFP OR (GLR:CutoffFP AND GLT:FiscalPeriod <= GLR:CutoffFP))",
        "GLT:TransDate >= 80010 and not GLT:TransDate = 80030",
        "GLT:FiscalPeriod = '3'",
        "GLT:Rate > 1 and GLT:Rate < 3.5",
        "GLT:Rate = GLT:FiscalPeriod",
        "GLT:CheckNo = 0",
        "GLT:CheckNo >= 102",
        "GLT:Amount * 2 > 25",
        "GLT:AccountNumber & GLT:JournalID = '1000A/P'",
        "-GLT:Amount > 0",
        "0 = 1",
        "1",
        "",
    };
    AgreementTable table;
    TransRec glt;
    RecRec glr;
    // A set date and a zero period take both branches of the cutoff filter. Status '' or 'N'
    // leaves rows 1, 2 and 6; the date limit 80015 drops row 6, dated 80030; the zero CutoffFP
    // switches the period limit off. Rows 1 and 2 remain.
    glr.CutoffDate = 80015;
    glr.CutoffFP = 0;
    Bindings names;
    names.bindRecord(glr);
    size_t sqlOnly = 0;
    std::set<std::set<uint32_t>> outcomes;  // the filters must tell rows apart, not pass all or none
    for (const char* text : filters) {
        // The filter keeps the address of glt and reads it when evaluated, so one parse serves
        // every row assigned to glt below.
        FilterExpr e = parseFilter(text, {{&TransRec::descriptor(), &glt}}, &names);
        std::set<uint32_t> expected;
        for (const TransRec& r : sampleRows()) {
            glt = r;
            if (filterMatches(e)) expected.insert(r.RecordID);
        }
        SqlFilter sql = compileFilterSql(e, {{"t0", false}});
        if (sql.residue.empty()) ++sqlOnly;
        EXPECT_EQ(table.select(sql, e, glt), expected) << text << "\n  SQL: " << sql.where;
        outcomes.insert(expected);
    }
    // At least 20 different sets of rows must come out of the 36 filters.
    EXPECT_GE(outcomes.size(), 20u);
    // At most six of the 36 filters may leave a residue. Without this check a compiler that handed
    // everything to C++ would still pass the comparison above.
    EXPECT_GE(sqlOnly, std::size(filters) - 6);
}

// Filters as deep or as long as the parser takes: what SQLite cannot take is checked in C++, so
// SQLite never refuses the statement and the rows are the evaluator's.
TEST(FilterAgreement, DeepAndLongFiltersNeverFailInSqlite) {
    auto repeat = [](const std::string& fragment, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += fragment;
        return out;
    };
    // This builds 20001 conditions joined by AND, far beyond SQLite's default expression depth
    // limit of 1000. The excluded periods are 99 to 20099 and the sample periods end at 12, so all
    // seven rows pass.
    std::string manyAnds = "GLT:FiscalPeriod <> 99";
    for (int i = 0; i < 20000; ++i) manyAnds += " and GLT:FiscalPeriod <> " + std::to_string(100 + i);
    // The nesting does not change the meaning, so the answers stay easy to check: an even number
    // of nots cancels out and leaves row 1, and the repeated LEFT still gives 'Instant' for rows 1
    // and 2.
    const std::vector<std::string> filters{
        repeat("not ", 30) + "GLT:FiscalPeriod = 1",
        repeat("not ", 20) + "GLT:FiscalPeriod = 1",
        repeat("UPPER(", 30) + "GLT:JournalID" + std::string(30, ')') + " = 'A/P'",
        repeat("LEFT(", 20) + "GLT:Description, 8" + repeat("), 8", 19) + ") = 'Instant'",
        manyAnds,
        manyAnds + " and UPPER(GLT:JournalID) = 'C/R'",
    };
    AgreementTable table;
    TransRec glt;
    for (const std::string& text : filters) {
        FilterExpr e = parseFilter(text, {{&TransRec::descriptor(), &glt}}, nullptr);
        std::set<uint32_t> expected;
        for (const TransRec& r : sampleRows()) {
            glt = r;
            if (filterMatches(e)) expected.insert(r.RecordID);
        }
        SqlFilter sql = compileFilterSql(e, {{"t0", false}});
        // Only the start of the text is printed, as the long chains run to hundreds of thousands
        // of characters.
        EXPECT_EQ(table.select(sql, e, glt), expected) << text.substr(0, 80);
    }
}

// Random filters of the language: SQL with its residue selects what the evaluator selects.
class FilterGenerator {
public:
    // The fixed seed repeats the same filters in one build. The algorithm of the distribution is
    // left to the standard library, so another toolchain may draw different ones.
    explicit FilterGenerator(unsigned seed) : rng_(seed) {}

    // Every nested condition gets depth - 1, and at depth 0 only a plain comparison is possible,
    // which ends the recursion. Case 4 adds no brackets, so the parser's own precedence decides
    // how the pieces group.
    std::string condition(int depth) {
        switch (depth > 0 ? pick(6) : 0) {
            case 0:
            case 1:
                return value(depth) + " " + oneOf({"=", "<>", "~=", "<", "<=", ">", ">=", "NOT="}) + " " + value(depth);
            case 2: return oneOf({"not ", "~", "NOT "}) + condition(depth - 1);
            case 3:
                return "(" + condition(depth - 1) + oneOf({" and ", " AND ", " or ", " Or "}) + condition(depth - 1) +
                       ")";
            case 4: return condition(depth - 1) + " and " + condition(depth - 1);
            default: return value(depth);
        }
    }

private:
    std::string value(int depth) {
        // At depth 0 only the first two cases can be drawn, a field or a constant, so the
        // recursion ends here too.
        switch (depth > 0 ? pick(9) : pick(2)) {
            case 0:
                return oneOf({"GLT:FiscalPeriod", "GLT:AccountNumber", "GLT:Amount", "GLT:Description", "GLT:CheckNo",
                              "GLT:Rate", "GLT:TransDate", "GLT:ClearedStatus", "GLT:JournalID", "GLR:CutoffDate"});
            case 1:
                return oneOf({"'1000'", "''", "'N'", "' a'", "'a/p'", "'A/P'", "1", "0", "3", "12.5", "-2", "80010",
                              "'3'", "'O''Brien refund'", "1.5"});
            case 2: return "UPPER(" + value(depth - 1) + ")";
            case 3:
                // Start and length include zero, negative and overlong values, where substring
                // rules differ most easily.
                return "SUB(" + value(depth - 1) + "," + oneOf({"-3", "0", "1", "2", "5"}) + "," +
                       oneOf({"-1", "0", "1", "3", "40"}) + ")";
            case 4: return "LEFT(" + value(depth - 1) + (pick(2) ? "," + oneOf({"0", "2", "16"}) : "") + ")";
            case 5: return "CLIP(" + value(depth - 1) + ")";
            case 6: return value(depth - 1) + " & " + value(depth - 1);
            case 7: return value(depth - 1) + oneOf({" + ", " - ", " * ", " / "}) + value(depth - 1);
            default: return "-" + value(depth - 1);
        }
    }
    // The range includes both ends, hence n - 1. n must be at least 1, since 0 would wrap round to
    // the largest size_t.
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    std::string oneOf(std::initializer_list<const char*> options) { return *(options.begin() + pick(options.size())); }
    std::mt19937 rng_;
};

TEST(FilterAgreement, RandomFiltersAgree) {
    AgreementTable table;
    TransRec glt;
    RecRec glr;
    glr.CutoffDate = 80015;
    Bindings names;
    names.bindRecord(glr);
    FilterGenerator gen(1214);
    int compared = 0, inSql = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = gen.condition(3);
        std::set<uint32_t> expected;
        // A filter may be refused by the parser or fail while a row is evaluated, for instance on
        // overflow. Either way the whole filter is skipped and not counted as compared.
        try {
            FilterExpr e = parseFilter(text, {{&TransRec::descriptor(), &glt}}, &names);
            for (const TransRec& r : sampleRows()) {
                glt = r;
                if (filterMatches(e)) expected.insert(r.RecordID);
            }
            SqlFilter sql = compileFilterSql(e, {{"t0", false}});
            EXPECT_EQ(table.select(sql, e, glt), expected) << text << "\n  SQL: " << sql.where;
            ++compared;
            // Counts filters of which at least a part reached SQL; an empty where clause means
            // that C++ did all the work.
            inSql += !sql.where.empty();
        } catch (const FilterError&) {}
    }
    // The minimums keep the test from passing when most filters are skipped or never reach SQL.
    EXPECT_GT(compared, 2500);
    EXPECT_GT(inSql, 1000);
}

// Runs 3 texts with 17 starts and 17 lengths, 867 calls, using SQLite's own substr as the
// reference. It covers the odd cases: start 0 counts a place before the first character, so
// substr('ABCDEF',0,2) is 'A', and a negative length takes the characters before the start, so
// substr('ABCDEF',3,-2) is 'AB'.
TEST(FilterAgreement, SubMatchesSqliteSubstr) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT substr(?,?,?)", -1, &st, nullptr);
    for (const char* text : {"ABCDEF", "", "\xc3\xa9t\xc3\xa9"}) {
        for (long long start = -8; start <= 8; ++start) {
            for (long long length = -8; length <= 8; ++length) {
                // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because
                // the literals outlive the statement.
                sqlite3_bind_text(st, 1, text, -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 2, start);
                sqlite3_bind_int64(st, 3, length);
                ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
                // The pointer is valid only until the statement is reset, so the text is compared
                // before that. A null result is read as empty text, since std::string must not be
                // built from null.
                auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                EXPECT_EQ(filterSub(text, start, length), std::string(p ? p : ""))
                    << text << " " << start << " " << length;
                // SQLite refuses new bindings on a statement that has been stepped and not reset.
                sqlite3_reset(st);
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
}  // namespace qrv
