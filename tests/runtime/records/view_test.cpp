/*
 * Reads ledger lines through a View and checks the order and content of the rows it delivers. The
 * fixture fills a temporary company folder with six lines and three accounts, and most expected
 * results are record numbers, which follow from the order of insertion. A view is given an order,
 * range, filter, join or field list, then positioned by a reset, and next() or previous() puts one
 * row into the buffers glt and glm. Rows arrive in pages, so several tests shrink the page size to
 * make reading cross page borders. Code 33 marks the end of the rows.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>

#include "tests/runtime/records/filter_test_records.h"
#include "runtime/records/database.h"
#include "runtime/records/file_manager.h"
#include "runtime/records/filter_parser.h"
#include "runtime/records/view.h"

namespace qrv {
namespace {

using test::AccountRec;
using test::TransRec;

// A company folder of its own with a few ledger lines and accounts.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/qrv_view_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        setDataFolder(dir_);
        struct Line {
            const char* account;
            int period;
            int date;
            const char* amount;
            const char* journal;
            const char* description;
        };
        static const Line lines[] = {
            {"1000", 1, 80000, "12.50", "A/P", "Instant Check to Smith"},  // 1
            {"1000", 2, 80010, "-3.25", "a/p", "Office supplies"},  // 2
            {"1999", 1, 80020, "100.00", "C/R", "O'Brien refund"},  // 3
            {"2000", 3, 79000, "7.00", "C/R", "x' OR 1=1 --"},  // 4
            {"3000", 1, 80030, "20.00", "G/J", "No such account"},  // 5
            {"1000", 1, 80040, "5.00", "G/J", "Adjustment"},  // 6
        };
        FileManager& f = access(glt);
        for (const Line& l : lines) {
            // Starting from a blank record keeps the RecordID given to the last line out of the
            // next insert.
            glt = TransRec{};
            glt.AccountNumber = l.account;
            glt.FiscalPeriod = l.period;
            glt.TransDate = l.date;
            glt.Amount = Decimal::fromString(l.amount);
            glt.JournalID = l.journal;
            glt.Description = l.description;
            ASSERT_EQ(f.tryInsert(), 0) << f.errorText();
        }
        FileManager& m = access(glm);
        for (auto [account, name, active] :
             {std::tuple{"1000", "Cash", 1}, {"1999", "Old cash", 0}, {"2000", "Payables", 1}}) {
            glm = AccountRec{};
            glm.AccountNumber = account;
            glm.Description = name;
            glm.Active = uint8_t(active);
            ASSERT_EQ(m.tryInsert(), 0) << m.errorText();
        }
    }
    void TearDown() override {
        access(glt).close();  // the thread's managers outlive the fixture's buffers' folder
        access(glm).close();
        setDataFolder("");
        std::filesystem::remove_all(dir_);
    }

    // Record ids of the rows the view reads forward from a reset (or backward).
    std::vector<uint32_t> ids(View& v, bool backward = false) {
        // After a reset the view is committed to neither direction: next() starts at the first row
        // and previous() at the last. The loop stops on any non-zero code, so the check after it
        // tells a normal end, 33, from a real error.
        std::vector<uint32_t> out;
        EXPECT_EQ(v.reset(), 0) << v.error().text;
        while ((backward ? v.previous() : v.next()) == 0) out.push_back(glt.RecordID);
        EXPECT_EQ(v.error().code, 33) << v.error().text;
        return out;
    }

    std::string dir_;
    TransRec glt;
    AccountRec glm;
};

using Ids = std::vector<uint32_t>;

TEST_F(ViewTest, OrdersByKeyOrFieldsBothWays) {
    View v(glt);
    v.setOrder("GLT:KEYACCOUNTFP");
    EXPECT_EQ(ids(v), (Ids{1, 6, 2, 3, 4, 5}));
    EXPECT_EQ(ids(v, true), (Ids{5, 4, 3, 2, 6, 1}));
    v.setOrder("KEYTRANSDATE");  // descending date
    EXPECT_EQ(ids(v), (Ids{6, 5, 3, 2, 1, 4}));
    v.setOrderFields("-GLT:FiscalPeriod, GLT:Amount");
    EXPECT_EQ(ids(v), (Ids{4, 2, 6, 1, 5, 3}));
    v.setOrder("");  // record order
    EXPECT_EQ(ids(v), (Ids{1, 2, 3, 4, 5, 6}));
    v.setOrder("GLT:KEYRECORDID");
    v.appendOrder("GLT:Description");
    EXPECT_EQ(ids(v), (Ids{1, 2, 3, 4, 5, 6}));
    EXPECT_THROW(v.setOrder("GLT:NOSUCHKEY"), std::invalid_argument);
    EXPECT_THROW(v.setOrderFields("GLT:Nothing"), std::invalid_argument);
}

TEST_F(ViewTest, TurnsBackFromWhereItIsAndPastTheEnds) {
    View v(glt);
    v.setOrder("GLT:KEYRECORDID");
    // With two rows a page the third next() has to go beyond the first page, and the turn back to
    // record 2 crosses that border again.
    v.setPageSize(2);
    ASSERT_EQ(v.reset(), 0);
    ASSERT_EQ(v.next(), 0);
    ASSERT_EQ(v.next(), 0);
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(glt.RecordID, 3u);
    ASSERT_EQ(v.previous(), 0);
    EXPECT_EQ(glt.RecordID, 2u);
    ASSERT_EQ(v.previous(), 0);
    ASSERT_EQ(v.previous(), 33);
    EXPECT_EQ(glt.RecordID, 1u);  // the buffer keeps the last row read
    // previous() at the front left the view before the first row, so next() delivers record 1
    // again rather than record 2.
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(glt.RecordID, 1u);
    EXPECT_EQ(v.previous(), 33);
    EXPECT_EQ(v.reset(), 0);
    ASSERT_EQ(v.previous(), 0);
    EXPECT_EQ(glt.RecordID, 6u);
}

TEST_F(ViewTest, StartsAtLeadingOrderValuesOrNextToARowReadBefore) {
    View v(glt);
    v.setPageSize(2);
    // Starts at the place the leading values describe. Forward reading begins with the first row
    // at or after them, backward reading with the last row before them, so the two lists together
    // hold the whole order without overlap.
    auto readFrom = [&](std::vector<Value> leading, bool backward) {
        Ids out;
        EXPECT_EQ(v.resetAt(leading), 0) << v.error().text;
        while ((backward ? v.previous() : v.next()) == 0) out.push_back(glt.RecordID);
        return out;
    };
    auto text = [](const char* s) { return Value(std::string(s)); };
    struct Case {
        std::vector<Value> leading;
        Ids forward, backward;
    };
    v.setOrder("GLT:KEYACCOUNTFP");  // 1, 6, 2, 3, 4, 5
    // No account equals 1500, so that place falls between 1000 and 1999: forward gives 3, 4, 5 and
    // backward 2, 6, 1. In the fourth case the third value is the record number that breaks ties,
    // so reading starts at record 6, between 1 and 2.
    for (const Case& c : {Case{{text("1000")}, {1, 6, 2, 3, 4, 5}, {}}, Case{{text("1500")}, {3, 4, 5}, {2, 6, 1}},
                          Case{{text("1000"), Value(Decimal(2))}, {2, 3, 4, 5}, {6, 1}},
                          Case{{text("1000"), Value(Decimal(1)), Value(Decimal(6))}, {6, 2, 3, 4, 5}, {1}},
                          Case{{text("9")}, {}, {5, 4, 3, 2, 6, 1}}}) {
        EXPECT_EQ(readFrom(c.leading, false), c.forward);
        EXPECT_EQ(readFrom(c.leading, true), c.backward);
    }
    v.setOrder("GLT:KEYTRANSDATE");  // descending dates: 6, 5, 3, 2, 1, 4
    EXPECT_EQ(readFrom({Value(Decimal(80020))}, false), (Ids{3, 2, 1, 4}));
    EXPECT_EQ(readFrom({Value(Decimal(80025))}, true), (Ids{5, 6}));
    v.setOrder("");  // record order: the row number alone
    EXPECT_EQ(readFrom({Value(3LL)}, false), (Ids{3, 4, 5, 6}));
    EXPECT_EQ(readFrom({Value(3LL)}, true), (Ids{2, 1}));
    EXPECT_THROW(v.resetAt({Value(3LL), Value(4LL)}), std::invalid_argument);

    v.setOrder("GLT:KEYACCOUNTFP");
    ASSERT_EQ(v.reset(), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(v.next(), 0);
    View::Row place = v.place();  // record 2
    glt.RecordID = 2;
    ASSERT_EQ(access(glt).tryFetch("KEYRECORDID"), 0);
    ASSERT_EQ(access(glt).tryDeleteRecord(), 0);
    // The place outlives its row: with record 2 deleted, reading goes on to its neighbours, 3
    // forward and 6 backward.
    ASSERT_EQ(v.resetTo(place), 0);
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(glt.RecordID, 3u);
    ASSERT_EQ(v.resetTo(place), 0);
    ASSERT_EQ(v.previous(), 0);
    EXPECT_EQ(glt.RecordID, 6u);
    EXPECT_THROW(v.resetTo(View::Row{}), std::invalid_argument);

    uint64_t before = v.rowsRead();
    ASSERT_EQ(v.reset(), 0);
    // One next() fetches a whole page of two rows, so the counter rises by 2 though a single row
    // was delivered.
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(v.rowsRead() - before, 2u);  // one page
}

TEST_F(ViewTest, RangeOnLeadingKeyComponents) {
    View v(glt);
    v.setOrder("GLT:KEYACCOUNTFP");
    glt.AccountNumber = "1000";
    v.setRangeFromBuffer(1);
    EXPECT_EQ(ids(v), (Ids{1, 6, 2}));
    v.setRange({Value(std::string("1000")), Value(Decimal(1))});
    EXPECT_EQ(ids(v), (Ids{1, 6}));
    // With no fixed values the bounds apply to the first component, and both ends count: 1500 to
    // 2000 takes accounts 1999 and 2000.
    v.setRange({}, Value(std::string("1500")), Value(std::string("2000")));
    EXPECT_EQ(ids(v), (Ids{3, 4}));
    v.setRange({Value(std::string("1000"))}, Value(Decimal(2)), Value(Decimal(9)));
    EXPECT_EQ(ids(v), (Ids{2}));
    v.clearRange();
    EXPECT_EQ(ids(v).size(), 6u);
}

// A page after a row reads on from that row, however the range bounds the same component: one
// row a page, both ways, from seeks inside and outside the range and from rows read without it.
TEST_F(ViewTest, ARangeReadsOnPageByPageFromSeeksAndRowsBothWays) {
    View v(glt);
    v.setPageSize(1);
    auto text = [](const char* s) { return Value(std::string(s)); };
    auto readFrom = [&](std::vector<Value> leading, bool backward) {
        Ids out;
        EXPECT_EQ(v.resetAt(leading), 0) << v.error().text;
        while ((backward ? v.previous() : v.next()) == 0) out.push_back(glt.RecordID);
        return out;
    };
    struct Case {
        std::vector<Value> leading;
        Ids forward, backward;
    };
    v.setOrder("GLT:KEYACCOUNTFP");  // 1, 6, 2, 3, 4, 5
    v.setRange({}, text("1000"), text("1999"));
    EXPECT_EQ(ids(v), (Ids{1, 6, 2, 3}));
    EXPECT_EQ(ids(v, true), (Ids{3, 2, 6, 1}));
    // A seek outside the range is held to it. 0500 lies before it, so forward reading gives the
    // whole range and backward nothing; 5000 lies after it and gives the reverse.
    for (const Case& c :
         {Case{{text("0500")}, {1, 6, 2, 3}, {}}, Case{{text("1500")}, {3}, {2, 6, 1}},
          Case{{text("5000")}, {}, {3, 2, 6, 1}}, Case{{text("1000"), Value(Decimal(2))}, {2, 3}, {6, 1}}}) {
        EXPECT_EQ(readFrom(c.leading, false), c.forward);
        EXPECT_EQ(readFrom(c.leading, true), c.backward);
    }
    v.setRange({text("1000")}, Value(Decimal(1)), Value(Decimal(1)));
    EXPECT_EQ(ids(v), (Ids{1, 6}));
    EXPECT_EQ(ids(v, true), (Ids{6, 1}));

    v.setOrder("GLT:KEYTRANSDATE");  // descending dates: 6, 5, 3, 2, 1, 4
    v.setRange({}, Value(Decimal(80000)), Value(Decimal(80030)));
    EXPECT_EQ(ids(v), (Ids{5, 3, 2, 1}));
    EXPECT_EQ(ids(v, true), (Ids{1, 2, 3, 5}));
    EXPECT_EQ(readFrom({Value(Decimal(80040))}, false), (Ids{5, 3, 2, 1}));
    EXPECT_EQ(readFrom({Value(Decimal(80015))}, true), (Ids{3, 5}));

    v.setOrder("GLT:KEYACCOUNTFP");
    v.clearRange();
    ASSERT_EQ(v.reset(), 0);
    ASSERT_EQ(v.next(), 0);
    // Both places are taken before the new range is set, and they lie outside it: account 1000
    // before its start and 3000 after its end.
    const View::Row first = v.place();  // record 1, account 1000
    for (int i = 0; i < 5; ++i) ASSERT_EQ(v.next(), 0);
    const View::Row last = v.place();  // record 5, account 3000
    v.setRange({}, text("1500"), text("2000"));
    auto readNextTo = [&](const View::Row& place, bool backward) {
        Ids out;
        EXPECT_EQ(v.resetTo(place), 0) << v.error().text;
        while ((backward ? v.previous() : v.next()) == 0) out.push_back(glt.RecordID);
        return out;
    };
    EXPECT_EQ(readNextTo(first, false), (Ids{3, 4}));
    EXPECT_EQ(readNextTo(first, true), Ids{});
    EXPECT_EQ(readNextTo(last, true), (Ids{4, 3}));
    EXPECT_EQ(readNextTo(last, false), Ids{});
    EXPECT_EQ(v.recordCount(), 2);
}

// The database sums the rows the range and the filter select, per distinct values of the
// grouping fields; decimals to the cent.
TEST_F(ViewTest, TotalsSumTheSelectedRowsPerGroup) {
    using Sums = std::map<std::string, std::string>;  // grouping values, each followed by '|' -> the sum
    View v(glt);
    v.setOrder("GLT:KEYFISCALPERIOD");
    auto sumsBy = [&](const std::vector<std::string>& groups) {
        std::vector<View::Totals> totals;
        EXPECT_EQ(v.totals(groups, {"GLT:Amount"}, totals), 0) << v.error().text;
        Sums out;
        for (const View::Totals& t : totals) {
            std::string key;
            for (const Value& k : t.keys) key += valueToString(k) + "|";
            out[key] = valueToDecimal(t.sums[0]).toString(2);
        }
        return out;
    };
    // Account 1000 adds up as 12.50 - 3.25 + 5.00 = 14.25.
    EXPECT_EQ(sumsBy({"GLT:AccountNumber"}),
              (Sums{{"1000|", "14.25"}, {"1999|", "100.00"}, {"2000|", "7.00"}, {"3000|", "20.00"}}));
    v.setRange({}, Value(1LL), Value(1LL));
    EXPECT_EQ(sumsBy({"GLT:AccountNumber", "GLT:JournalID"}),
              (Sums{{"1000|A/P|", "12.50"}, {"1000|G/J|", "5.00"}, {"1999|C/R|", "100.00"}, {"3000|G/J|", "20.00"}}));
    v.setFilter("GLT:JournalID <> 'C/R'");
    EXPECT_EQ(sumsBy({}), (Sums{{"", "37.50"}}));
    v.setRange({}, Value(7LL), Value(9LL));
    // A plain SQL SUM without GROUP BY would return one row of NULL here; the view returns no
    // group instead.
    EXPECT_EQ(sumsBy({}), Sums{});  // no row, no group
    EXPECT_EQ(sumsBy({"GLT:AccountNumber"}), Sums{});

    std::vector<View::Totals> totals;
    EXPECT_THROW(v.totals({}, {"GLT:Description"}, totals), std::invalid_argument);
    EXPECT_THROW(v.totals({"GLT:AccountNumber"}, {}, totals), std::invalid_argument);
    // The database does the summing, so a condition evaluated in C++ on the rows would be left out
    // of the sums; the view throws instead.
    v.setFilter("GLT:Amount * 2 > 20");  // checked row by row
    EXPECT_THROW(v.totals({}, {"GLT:Amount"}, totals), std::invalid_argument);
    v.setFilter("");
    v.clearRange();
    EXPECT_EQ(ids(v).size(), 6u);  // a reading after the sums
}

// Groups are told apart as stored (case counts), and the sums of the stored mantissas are exact to
// the last unit or an error, never a rounded figure.
TEST_F(ViewTest, TotalsGroupAsStoredAndSumExactlyOrFail) {
    View v(glt);
    v.setOrder("GLT:KEYFISCALPERIOD");
    std::vector<View::Totals> totals;
    ASSERT_EQ(v.totals({"GLT:JournalID"}, {"GLT:Amount"}, totals), 0) << v.error().text;
    std::map<std::string, std::string> byJournal;
    for (const View::Totals& t : totals) byJournal[valueToString(t.keys[0])] = valueToDecimal(t.sums[0]).toString(2);
    EXPECT_EQ(byJournal, (std::map<std::string, std::string>{
                             {"A/P", "12.50"}, {"a/p", "-3.25"}, {"C/R", "107.00"}, {"G/J", "25.00"}}));

    sqlite3* db = Database::forStore(Store::Company).handle();
    // Writes the stored integers straight into the table, past the file manager. They are
    // hundredths, so 1250 stands for 12.50, which lets three lines reach the edge of 64 bits.
    auto storeMantissas = [&](long long first, long long second, long long third) {
        const std::string sql = "UPDATE GLTRANS SET Amount = CASE RecordID WHEN 1 THEN " + std::to_string(first) +
                                " WHEN 6 THEN " + std::to_string(second) + " WHEN 2 THEN " + std::to_string(third) +
                                " ELSE Amount END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    };
    constexpr long long kMax = std::numeric_limits<long long>::max();
    // Twice kHalf is 2^63 - 2, so a third value of 1 reaches the largest 64-bit integer and 2
    // passes it. On the negative side twice -kHalf - 1 is already the smallest, and a further -1
    // passes that.
    constexpr long long kHalf = kMax / 2;  // 2^62 - 1
    struct Case {
        long long first, second, third;  // account 1000's three lines
        const char* sum;  // nullptr: the sum overflows
    } cases[] = {
        {kHalf, kHalf, 1, "92233720368547758.07"},  // exact where a double would round
        {kHalf, kHalf, 2, nullptr},
        {-kHalf - 1, -kHalf - 1, -1, nullptr},
        {-kHalf - 1, -kHalf - 1, 0, "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        storeMantissas(c.first, c.second, c.third);
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + " " + std::to_string(c.third));
        const int rc = v.totals({"GLT:AccountNumber"}, {"GLT:Amount"}, totals);
        if (!c.sum) {
            EXPECT_EQ(rc, 90);
            // The vector may still hold groups from an earlier case, so a failed sum has to empty
            // it rather than leave old figures behind.
            EXPECT_TRUE(totals.empty());
            continue;
        }
        ASSERT_EQ(rc, 0) << v.error().text;
        std::string sum;
        for (const View::Totals& t : totals)
            if (valueToString(t.keys[0]) == "1000") sum = valueToDecimal(t.sums[0]).toString(2);
        EXPECT_EQ(sum, c.sum);
    }
}

TEST_F(ViewTest, JoinsFillTheJoinedBuffer) {
    View v(glt);
    // Looks up the account by key with the line's account number. Without a join kind, lines
    // lacking an account stay in, which is why the fifth name below is empty.
    v.join(glm, "GLM:KEYACCOUNT", {"GLT:AccountNumber"});
    v.setOrder("GLT:KEYRECORDID");
    ASSERT_EQ(v.reset(), 0);
    const std::vector<std::string> accountNames{"Cash", "Cash", "Old cash", "Payables", "", "Cash"};
    std::vector<std::string> names;
    while (v.next() == 0) names.push_back(glm.Description.str());
    EXPECT_EQ(names, accountNames);
    // Pages read into the storage of the rows before them: a line without an account still reads as
    // a cleared account after one with an account.
    for (int pageSize : {1, 2}) {
        v.setPageSize(pageSize);
        ASSERT_EQ(v.reset(), 0);
        names.clear();
        while (v.next() == 0) names.push_back(glm.Description.str());
        EXPECT_EQ(names, accountNames) << "pages of " << pageSize;
    }
    v.setPageSize(100);

    v.setFilter("GLM:Active <> 1");  // a line without an account reads as a cleared account
    EXPECT_EQ(ids(v), (Ids{3, 5}));

    // The row read can be put through the file manager.
    ASSERT_EQ(v.reset(), 0);
    ASSERT_EQ(v.next(), 0);
    EXPECT_EQ(v.position(1), 2);  // account 1999 was the second added
    FileManager& accounts = access(glm);
    ASSERT_EQ(accounts.tryFetchPosition(v.position(1)), 0);
    glm.Active = 1;
    ASSERT_EQ(accounts.tryUpdate(), 0) << accounts.errorText();
    EXPECT_EQ(ids(v), (Ids{5}));

    View inner(glt);
    inner.join(glm, "GLM:KEYACCOUNT", {"GLT:AccountNumber"}, View::Join::Inner);
    inner.setOrder("GLT:KEYRECORDID");
    EXPECT_EQ(ids(inner), (Ids{1, 2, 3, 4, 6}));
    EXPECT_EQ(inner.recordCount(), 5);
    EXPECT_THROW(inner.join(glm, "GLM:NOKEY", {"GLT:AccountNumber"}), std::invalid_argument);
    EXPECT_THROW(inner.join(glm, "GLM:KEYACCOUNT", {"GLT:Nothing"}), std::invalid_argument);
}

TEST_F(ViewTest, FilterSelectsWithSqlAndEvaluatesTheRest) {
    View v(glt);
    v.setOrder("GLT:KEYRECORDID");
    Dec<3, 0> period = 1;
    // The variable is bound by reference, so period has to outlive the readings that use it.
    v.names().bindVar("CurrentFiscalPeriod", period);
    v.setFilter("GLT:FiscalPeriod <= CurrentFiscalPeriod and UPPER(GLT:JournalID) <> 'C/R'");
    EXPECT_EQ(ids(v), (Ids{1, 5, 6}));
    period = 2;  // bound names are read again at each reset
    EXPECT_EQ(ids(v), (Ids{1, 2, 5, 6}));
    EXPECT_EQ(v.recordCount(), 4);

    // Text that tries to reach SQL stays a value.
    v.setFilter("GLT:Description = " + quoteFilterText("x' OR 1=1 --"));
    EXPECT_EQ(ids(v), (Ids{4}));
    v.setFilter("GLT:Description='O''Brien refund'");
    EXPECT_EQ(ids(v), (Ids{3}));

    // Arithmetic over fields runs in C++ on each row; past the end the buffer keeps the last row.
    v.setFilter("GLT:Amount * 2 > 20 and GLT:FiscalPeriod = 1");
    v.setPageSize(1);
    EXPECT_EQ(ids(v), (Ids{1, 3, 5}));
    EXPECT_EQ(glt.RecordID, 5u);
    EXPECT_EQ(v.recordCount(), 3);
    EXPECT_EQ(glt.RecordID, 5u);  // counting leaves the buffer alone
    EXPECT_EQ(ids(v, true), (Ids{5, 3, 1}));

    // A long list of alternatives stays within SQLite's limits.
    std::string list = "(";
    for (int i = 0; i < 3000; ++i)
        list += "UPPER(GLT:AccountNumber)=" + quoteFilterText("X" + std::to_string(i)) + " or ";
    v.setFilter(list + "GLT:AccountNumber='1999') and GLT:FiscalPeriod = 1");
    EXPECT_EQ(ids(v), (Ids{3}));

    v.setFilter("GLT:Amount * 2 > 20 and GLT:FiscalPeriod = 1");
    EXPECT_THROW(v.setFilter("GLT:Nothing = 1"), FilterError);
    EXPECT_EQ(ids(v), (Ids{1, 3, 5}));  // the filter before stays
    v.setFilter("");
    EXPECT_EQ(v.recordCount(), 6);
}

TEST_F(ViewTest, ReadsOnlyTheFieldsAskedForUnlessTheFilterChecksRows) {
    View v(glt);
    v.join(glm, "GLM:KEYACCOUNT", {"GLT:AccountNumber"});
    v.setOrder("GLT:KEYACCOUNTFP");
    v.readOnly({"GLT:RecordID", "GLM:Description"});
    glt.JournalID = "X/X";  // left over from before: a field not read is blank, not stale
    glm.AccountNumber = "9999";
    struct Seen {
        uint32_t id;
        std::string account, journal, description, name, accountOfName;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&](View& view) {
        std::vector<Seen> out;
        EXPECT_EQ(view.reset(), 0) << view.error().text;
        while (view.next() == 0)
            out.push_back({glt.RecordID, glt.AccountNumber.str(), glt.JournalID.str(), glt.Description.str(),
                           glm.Description.str(), glm.AccountNumber.str()});
        return out;
    };
    // The order's fields are read too, so that a reading goes on from the row it stopped at.
    v.setPageSize(2);
    // The line's AccountNumber is filled although not asked for, since the key orders by it; the
    // account's own number is not read and comes out blank even though the buffer held 9999.
    EXPECT_EQ(seen(v), (std::vector<Seen>{{1, "1000", "", "", "Cash", ""},
                                          {6, "1000", "", "", "Cash", ""},
                                          {2, "1000", "", "", "Cash", ""},
                                          {3, "1999", "", "", "Old cash", ""},
                                          {4, "2000", "", "", "Payables", ""},
                                          {5, "3000", "", "", "", ""}}));

    // A filter all in SQL leaves the reading as it is; one checked row by row reads every field.
    v.setFilter("GLT:JournalID = 'C/R'");
    EXPECT_EQ(seen(v), (std::vector<Seen>{{3, "1999", "", "", "Old cash", ""}, {4, "2000", "", "", "Payables", ""}}));
    v.setFilter("GLT:Amount * 2 > 20 and GLT:FiscalPeriod = 1");
    EXPECT_EQ(seen(v), (std::vector<Seen>{{1, "1000", "A/P", "Instant Check to Smith", "Cash", "1000"},
                                          {3, "1999", "C/R", "O'Brien refund", "Old cash", "1999"},
                                          {5, "3000", "G/J", "No such account", "", ""}}));

    v.setFilter("");
    v.readOnly({});  // every field again
    EXPECT_EQ(seen(v).front(), (Seen{1, "1000", "A/P", "Instant Check to Smith", "Cash", "1000"}));
    EXPECT_THROW(v.readOnly({"GLT:Nothing"}), std::invalid_argument);
}

TEST_F(ViewTest, SeesWritesBetweenPages) {
    View v(glt);
    v.setOrder("GLT:KEYRECORDID");
    // The first page holds records 1 to 3, so a record added after the first next() is met when a
    // later page is fetched.
    v.setPageSize(3);
    ASSERT_EQ(v.reset(), 0);
    ASSERT_EQ(v.next(), 0);
    // The insert uses the same buffer the view fills, so the row read is kept aside and put back
    // afterwards.
    TransRec saved = glt;
    FileManager& f = access(glt);
    glt = TransRec{};
    glt.AccountNumber = "4000";
    glt.Description = "Added while reading";
    ASSERT_EQ(f.tryInsert(), 0);
    glt = saved;
    std::vector<uint32_t> rest;
    while (v.next() == 0) rest.push_back(glt.RecordID);
    EXPECT_EQ(rest, (Ids{2, 3, 4, 5, 6, 7}));
}

TEST_F(ViewTest, ReadingBeforeResetIsAnError) {
    View v(glt);
    // An unpositioned view answers with the same code as the end of the rows, and the error is
    // also left where lastFileError() finds it.
    EXPECT_EQ(v.next(), 33);
    EXPECT_EQ(lastFileError().code, 33);
}

}  // namespace
}  // namespace qrv
