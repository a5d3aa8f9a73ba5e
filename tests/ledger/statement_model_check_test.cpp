// The statement model's rules, checked on records that break each of them.
#include <gtest/gtest.h>

#include "data/glstmt.h"
#include "ledger/statement_model_check.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrv;

// GoogleTest builds a new fixture for each test, so each has its own scratch folder and record
// numbers start again at 1, which the expected messages rely on.
class StatementModelCheckTest : public ::testing::Test {
protected:
    void SetUp() override { setDataFolder(folder.path().string()); }
    // Checks with EXPECT because ASSERT can only be used in functions returning void.
    static uint16_t item(uint16_t format, uint16_t sort) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.StatementID = format;
        g.rec.SortID = sort;
        g.rec.TYPE = "T";
        EXPECT_EQ(g.file().tryInsert(), 0);
        // The helper does not set GROUPID; the insert fills it in, counting up in the order of the
        // calls.
        return g.rec.GROUPID;
    }
    // Type "A" rows name an account and pass 0 as the group; type "I" rows leave the account empty
    // and name another line item.
    static void member(uint16_t group, const char* type, const char* account, uint16_t memberGroup) {
        LocalRecord<GLGRPMEMRecord> m;
        m.rec.GROUPID = group;
        m.rec.TYPE = type;
        m.rec.MemberAccount = account;
        m.rec.MEMBERGROUP = memberGroup;
        ASSERT_EQ(m.file().tryInsert(), 0);
    }
    test::ScratchFolder folder;
};

// Only format 2 gets a GLSTMT row. Format 1 has line items here without one and must still pass,
// unlike format 3 in the next test.
TEST_F(StatementModelCheckTest, ASoundModelHasNoBreach) {
    LocalRecord<GLSTMTRecord> f;
    f.rec.StatementID = 2;
    ASSERT_EQ(f.file().tryInsert(), 0);
    const uint16_t a = item(1, 1), b = item(2, 2), total = item(1, 3);
    member(a, "A", "1000", 0);
    member(b, "A", "1000", 0);  // the same account on another format
    member(total, "I", "", a);
    LocalRecord<GLDEPMEMRecord> d;
    d.rec.GROUPID = total;
    d.rec.MemberGroup = a;
    ASSERT_EQ(d.file().tryInsert(), 0);
    EXPECT_TRUE(statementModelBreaches().empty());
}

// The line items become 1, 2 and 3, and the members 1 to 5. Account 1000 sits twice in format 1,
// and line item 3 is both in a missing format and in two line items. The vectors are compared
// whole, so the order of the messages counts too.
TEST_F(StatementModelCheckTest, EachBrokenRuleIsNamed) {
    const uint16_t a = item(1, 1), b = item(1, 2), c = item(3, 3);
    member(a, "A", "1000", 0);
    member(b, "A", "1000", 0);
    member(a, "I", "", c);
    member(b, "I", "", c);
    // No line item 99 is inserted, so this fifth member has no owner, which is a breach.
    member(99, "A", "2000", 0);
    LocalRecord<GLDEPMEMRecord> d;
    d.rec.GROUPID = 98;
    d.rec.MemberGroup = a;
    ASSERT_EQ(d.file().tryInsert(), 0);
    EXPECT_EQ(statementModelBreaches(),
              (std::vector<std::string>{"line item 3 belongs to format 3, which does not exist",
                                        "account 1000 is a member of line items 1 and 2 of format 1",
                                        "line item 3 is a member of line items 1 and 2",
                                        "member 5 belongs to line item 99, which does not exist",
                                        "consolidation row 1 belongs to line item 98, which does not exist"}));
}

// A deleted line item leaves the total's member and the consolidation row that name it until the
// total's form is opened.
TEST_F(StatementModelCheckTest, AMemberNamingADeletedLineItemIsNoBreach) {
    const uint16_t a = item(1, 1), total = item(1, 2);
    member(total, "I", "", a);
    // Here the owner exists and only the line item it names, 77, is missing. That is tolerated,
    // whereas a missing owner such as 99 above is reported.
    member(total, "I", "", 77);
    LocalRecord<GLDEPMEMRecord> d;
    d.rec.GROUPID = total;
    d.rec.MemberType = "I";
    // The same distinction for consolidation rows: GROUPID must exist, MemberGroup need not.
    d.rec.MemberGroup = 76;
    ASSERT_EQ(d.file().tryInsert(), 0);
    EXPECT_EQ(statementModelBreaches(), std::vector<std::string>{});
}

// A deleted cash-flow category leaves the line items that name it.
TEST_F(StatementModelCheckTest, ALineItemNamingADeletedCashFlowCategoryIsNoBreach) {
    LocalRecord<GLCFLOWRecord> c;
    ASSERT_EQ(c.file().tryInsert(), 0);
    // Filled in by the insert, and needed to name a category that exists.
    const uint32_t category = c.rec.RECORDID;
    LocalRecord<GLGROUPRecord> g;
    g.rec.StatementID = 1;
    g.rec.SortID = 1;
    g.rec.TYPE = "S";
    g.rec.CashFlowID = category;
    ASSERT_EQ(g.file().tryInsert(), 0);
    EXPECT_TRUE(statementModelBreaches().empty());
    // Only one category was inserted, so the next number names none, just as if its category had
    // been deleted.
    g.rec.CashFlowID = category + 1;
    ASSERT_EQ(g.file().tryUpdate(), 0);
    EXPECT_EQ(statementModelBreaches(), std::vector<std::string>{});
}

}  // namespace
