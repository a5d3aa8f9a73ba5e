// The multi-company statement model's rules, checked on records that break each of them.
#include <gtest/gtest.h>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger/multicompany_model_check.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "support/scratch_folder.h"

namespace {

using namespace qrv;

// Each test starts on its own scratch folder with formats 2 and 3 as multi-company formats, format
// 4 as a single-company one, and three company rows. The expected messages quote record numbers,
// so rows added to SetUp or reordered in a test change those texts.
class MultiCompanyModelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        format(2, 1);
        format(3, 1);
        format(4, 0);  // a single-company format
        company(2, "OPS");
        company(2, "EQP");
        company(3, "OPS");
    }
    static void format(uint16_t id, uint8_t multi) {
        LocalRecord<GLSTMTRecord> s;
        s.rec.StatementID = id;
        s.rec.MultiCompany = multi;
        ASSERT_EQ(s.file().tryInsert(), 0);
    }
    static void company(uint16_t format, const char* id) {
        LocalRecord<GLCCOMPRecord> c;
        c.rec.StatementID = format;
        c.rec.COMPANYID = id;
        ASSERT_EQ(c.file().tryInsert(), 0);
    }
    // The caller sets no GROUPID; the insert gives it, counting from 1 in a new folder. EXPECT_EQ
    // stands here because ASSERT_EQ cannot be used in a function that returns a value.
    static uint16_t item(uint16_t format, const char* type, uint16_t sort = 0) {
        LocalRecord<GLCGROUPRecord> g;
        g.rec.StatementID = format;
        g.rec.TYPE = type;
        g.rec.SortID = sort;
        EXPECT_EQ(g.file().tryInsert(), 0);
        return g.rec.GROUPID;
    }
    static void account(uint16_t group, const char* number, const char* company) {
        member(group, "A", number, company, 0);
    }
    // One row makes either an account (type A, with number and company) or another line item (type
    // I, with its id in of) a member of group. The unused fields stay empty or 0.
    static void member(uint16_t group, const char* type, const char* number, const char* company, uint16_t of) {
        LocalRecord<GLCGMEMRecord> m;
        m.rec.GROUPID = group;
        m.rec.TYPE = type;
        m.rec.MemberAccount = number;
        m.rec.MEMBERCOMPANY = company;
        m.rec.MemberGroup = of;
        ASSERT_EQ(m.file().tryInsert(), 0);
    }
    test::ScratchFolder folder;
};

// Holds the nearest permitted cases to the breaches in the next test: an account number repeated
// under another company, the same account on another format, and a total over two items of its own
// format.
TEST_F(MultiCompanyModelCheckTest, ASoundModelHasNoBreach) {
    const uint16_t cash = item(2, "M"), equipment = item(2, "S"), total = item(2, "T"), other = item(3, "M");
    item(2, "H");
    account(cash, "1000", "OPS");
    account(cash, "1000", "EQP");  // the same number in another company's chart
    account(equipment, "1500", "EQP");
    account(other, "1000", "OPS");  // the same account on another format
    member(total, "I", "", "", cash);
    member(total, "I", "", "", equipment);
    EXPECT_TRUE(multiCompanyModelBreaches().empty());
}

TEST_F(MultiCompanyModelCheckTest, EachBrokenRuleIsNamed) {
    // SetUp has stored company rows 1 to 3, so this is row 4 and the next one row 5, the number
    // quoted in the expected message.
    company(2, "ops");  // 1: twice, whatever the letter case
    company(4, "OPS");  // 1: a single-company format
    // Declarators are initialized from left to right, so a, b and single become line items 1, 2
    // and 3, and heading to lost become 4 to 7. The sort numbers 10 to 16 differ from these ids,
    // so a message that quoted the sort number would fail.
    const uint16_t a = item(2, "M", 10), b = item(2, "M", 11), single = item(2, "S", 12);
    const uint16_t heading = item(2, "H", 13), total = item(2, "T", 14), other = item(3, "T", 15);
    const uint16_t lost = item(9, "T", 16);  // 7
    account(a, "1000", "OPS");
    account(b, "1000", "OPS");  // 2: twice in one format
    account(a, "2000", "ZZZ");  // 2: a company the format does not take in
    account(single, "3000", "OPS");
    account(single, "3100", "OPS");  // 3
    account(heading, "4000", "EQP");  // 3
    account(total, "5000", "EQP");  // 3
    member(a, "I", "", "", b);  // 3
    // No message is expected, yet the row takes member number 9, so the next member is number 10.
    member(total, "I", "", "", 99);  // none: a deleted item's member stays until the total's form opens
    member(other, "I", "", "", single);  // 4: another format's item
    member(total, "I", "", "", single);  // 4: in two totals
    member(88, "A", "1000", "OPS", 0);  // 6
    // This member 13 breaks two rules: it carries an account number, and it puts line item 2 under
    // line item 5 although member 8 already put it under line item 1.
    member(total, "I", "6000", "OPS", b);  // 8
    // Member 14 yields two messages, one for being an account of a total and one for its empty
    // number and company.
    account(total + 0, "", "");  // 2 and 3
    (void)lost;
    // The whole list is compared, order included: breaches of companies come first, then those of
    // line items, then those of members in the order of their rows.
    EXPECT_EQ(
        multiCompanyModelBreaches(),
        (std::vector<std::string>{
            "format 2 takes in company OPS twice",
            "company row 5 belongs to format 4, which is no multi-company format",
            "line item 7 belongs to format 9, which is no multi-company format",
            "account 1000 of company OPS is a member of line items 1 and 2 of format 2",
            "member 3 of line item 1 names company ZZZ, which format 2 does not take in",
            "single account 3 has more than one member", "member 6 of line item 4 belongs to a heading",
            "member 7 of line item 5 is an account of a total",
            "member 8 of line item 1 is a line item of an account line",
            "member 10 of line item 6 names line item 3 of another format",
            "line item 3 is a member of line items 6 and 5", "member 12 belongs to line item 88, which does not exist",
            "member 13 of line item 5 is a line item and names an account",
            "line item 2 is a member of line items 1 and 5", "member 14 of line item 5 is an account of a total",
            "member 14 of line item 5 names no account or no company"}));
}

}  // namespace
