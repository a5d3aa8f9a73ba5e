// Fuzz driver: filter texts. Any text is either refused with a FilterError or parsed; a parsed
// filter must select the same sample lines through its SQL as through the evaluator, and SQLite
// must take the SQL it compiles to.

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/glrec.h"
#include "data/gltrans.h"
#include "runtime/records/database.h"
#include "runtime/values/decimal.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/filter_eval.h"
#include "runtime/records/filter_parser.h"
#include "runtime/records/filter_sql.h"

namespace {

using namespace qrv;

// Builds the same lines on every call. RecordID runs from 1 in list order, so a line's index is
// its RecordID less one; select() relies on that.
std::vector<GLTRANSRecord> sampleLines() {
    struct Line {
        const char* account;
        int period;
        int date;
        const char* amount;
        const char* journal;
        const char* description;
        const char* status;
        const char* check;
    };
    // Values on which SQL and evaluator could part: journals differing only in case, leading and
    // inner blanks, quotes and SQL inside a description, bytes beyond ASCII, empty fields, and
    // check numbers that are text or look like numbers.
    static const Line lines[] = {
        {"1000", 1, 80000, "12.50", "A/P", "Instant Check to Smith", "", "101"},
        {"1000A", 2, 80010, "-3.25", "a/p", "  Instant Check to Jones", "N", ""},
        {"1999", 12, 80020, "0.00", "C/R", "O'Brien refund", "C", "A1"},
        {"2000", 3, 79000, "1000000.01", "C/R", "x' OR 1=1 --", "M", "0"},
        {"abc", 5, 0, "12.51", "G/J", "\xc3\xa9t\xc3\xa9 sale", "n", "102"},
        {"", 0, 80030, "-0.01", "", "", "", ""},
        {"10 01", 4, 80040, "9999999999999.99", "P/R", "Payroll  week 1", "C", "-1e3"},
    };
    std::vector<GLTRANSRecord> out;
    uint32_t id = 0;
    for (const auto& l : lines) {
        GLTRANSRecord t;
        t.AccountNumber = l.account;
        t.FiscalPeriod = l.period;
        t.TransDate = l.date;
        t.Amount = Decimal::fromString(l.amount);
        t.JournalID = l.journal;
        // Uses id before it is raised: the first line gets JournalNo 100 and RecordID 1, the last
        // 106 and 7.
        t.JournalNo = 100 + static_cast<int>(id);
        t.Description = l.description;
        t.ClearedStatus = l.status;
        t.CheckNo = l.check;
        t.RecordID = ++id;
        out.push_back(t);
    }
    return out;
}

[[noreturn]] void fault(const std::string& what, std::string_view text) {
    // The filter is a view without a closing zero, so its length is passed along; printing still
    // stops at a zero byte inside it.
    std::fprintf(stderr, "filter fuzz: %s\n  filter: %.*s\n", what.c_str(), static_cast<int>(text.size()), text.data());
    std::abort();
}

// The sample lines in a data folder of the run's own, removed when the program ends.
class SampleTable {
public:
    SampleTable() {
        // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
        char tmpl[] = "/tmp/qrv_fuzz_filter_XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        folder_ = tmpl;
        // Comes before the first access to the file, so that the table is created in the temporary
        // folder.
        setDataFolder(folder_);
        FileManager& file = access(GLT);
        for (const GLTRANSRecord& l : sampleLines()) {
            GLT = l;
            if (file.tryInsert() != 0) std::abort();
        }
        file.close();
        db_ = Database::forStore(Store::Company).handle();
    }
    // Runs on a normal exit only; after fault() aborts, the folder stays behind.
    ~SampleTable() { std::filesystem::remove_all(folder_); }
    // Built on the first input and shared by all later ones, which only read the table.
    static SampleTable& instance() {
        static SampleTable table;
        return table;
    }

    // Selects in two steps: SQLite applies the WHERE part, then residueMatches decides on each row
    // returned. The alias t0 must be the one given to compileFilterSql.
    std::set<uint32_t> select(const SqlFilter& sql, const FilterExpr& e, std::string_view text) {
        std::string query = "SELECT RecordID FROM GLTRANS AS t0";
        if (!sql.where.empty()) query += " WHERE " + sql.where;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, query.c_str(), -1, &st, nullptr) != SQLITE_OK)
            fault(std::string("SQLite refuses the SQL: ") + sqlite3_errmsg(db_) + "\n  SQL: " + query, text);
        const std::vector<Value> params = sql.paramValues(e.files);
        // SQLite counts parameters from 1, the vector from 0.
        for (size_t i = 0; i < params.size(); ++i) bindSqlParam(st, static_cast<int>(i) + 1, params[i]);
        const std::vector<GLTRANSRecord> lines = sampleLines();
        std::set<uint32_t> ids;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto id = static_cast<uint32_t>(sqlite3_column_int64(st, 0));
            // The residue reads its fields from GLT, so the row's full line is loaded first:
            // RecordID 3 takes lines[2].
            GLT = lines[id - 1];
            if (sql.residueMatches(e.files)) ids.insert(id);
        }
        // Without this, an error halfway through would pass for a shorter selection.
        if (rc != SQLITE_DONE) fault(std::string("SQLite fails on the SQL: ") + sqlite3_errmsg(db_), text);
        sqlite3_finalize(st);
        return ids;
    }

private:
    std::string folder_;
    sqlite3* db_ = nullptr;
};

// The lines the evaluator selects, or nothing when evaluating refuses the filter (a number too
// large): the SQL then has nothing to agree with.
std::optional<std::set<uint32_t>> evaluated(const FilterExpr& e) {
    std::set<uint32_t> ids;
    try {
        for (const GLTRANSRecord& l : sampleLines()) {
            // The filter was parsed against the address of GLT, so loading a line there is what
            // makes the evaluator see it.
            GLT = l;
            if (filterMatches(e)) ids.insert(l.RecordID);
        }
    } catch (const FilterError&) { return std::nullopt; }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SampleTable& table = SampleTable::instance();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static GLRECRecord bound;
    // Lies between the sample dates 80010 and 80020, so a filter comparing TransDate with it
    // splits the lines.
    bound.CutoffDate = 80015;
    Bindings names;
    names.bindRecord(bound);
    names.bindVar("CurrentFiscalPeriod", bound.CutoffFP);

    std::optional<FilterExpr> e;
    try {
        e = parseFilter(text, {{&GLTRANSRecord::descriptor(), &GLT}}, &names);
    } catch (const FilterError&) { return 0; }
    const std::optional<std::set<uint32_t>> expected = evaluated(*e);
    const SqlFilter sql = compileFilterSql(*e, {{"t0", false}});
    std::set<uint32_t> selected;
    try {
        selected = table.select(sql, *e, text);
    } catch (const FilterError&) {
        // A refusal here is accepted only if the evaluator refused the filter too.
        if (expected) fault("the SQL path refuses a filter the evaluator takes", text);
        return 0;
    }
    if (expected && selected != *expected) fault("SQL and evaluator select different lines\n  SQL: " + sql.where, text);
    return 0;
}
