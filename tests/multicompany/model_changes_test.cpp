// The designer's changes to the multi-company model: removing a company with its cascade, deleting
// a line item, re-sequencing over the one sequence of every format's items, and members. Each
// multi-record change is made to fail at each of its writes in turn and must then leave the model as
// it was; the model's rules hold after every step.
#include <gtest/gtest.h>

#include "data/glcgroup.h"
#include "data/glstmt.h"
#include "ledger/multicompany_model_check.h"
#include "multicompany/multicompany_model.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "support/scratch_folder.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;

class ModelChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        for (uint16_t f : {2, 3}) {
            LocalRecord<GLSTMTRecord> s;
            s.rec.StatementID = f;
            s.rec.MultiCompany = 1;
            ASSERT_EQ(s.file().tryInsert(), 0);
        }
        for (const char* c : {"OPS", "EQP"}) ASSERT_TRUE(addCompanyToFormat(2, c).ok());
        ASSERT_TRUE(addCompanyToFormat(3, "EQP").ok());
    }
    void TearDown() override { EXPECT_EQ(multiCompanyModelBreaches(), std::vector<std::string>{}); }

    static uint16_t item(uint16_t format, const char* type, const char* description = "") {
        LocalRecord<GLCGROUPRecord> g;
        g.rec.StatementID = format;
        g.rec.TYPE = type;
        g.rec.Description = description;
        EXPECT_EQ(g.file().tryInsert(), 0);
        return g.rec.GROUPID;
    }
    static bool exists(uint16_t groupId) {
        LocalRecord<GLCGROUPRecord> g;
        g.rec.GROUPID = groupId;
        return g.file().tryFetch("KEYGROUPID") == 0;
    }
    static std::vector<std::string> membersOf(uint16_t groupId) {
        std::vector<std::string> out;
        LocalRecord<GLCGMEMRecord> m;
        m.rec.GROUPID = groupId;
        m.file().setAt("KEYGROUPID");
        while (m.file().tryNext() == 0 && m.rec.GROUPID == groupId)
            out.push_back(m.rec.TYPE.str() == "I" ? "item " + std::to_string(m.rec.MemberGroup)
                                                  : m.rec.MEMBERCOMPANY.str() + " " + m.rec.MemberAccount.str());
        return out;
    }
    // Line items by position, over every format: "format:item".
    static std::vector<std::string> order() {
        std::vector<std::string> out;
        LocalRecord<GLCGROUPRecord> g;
        g.file().set("KeySortID");
        while (g.file().tryNext() == 0)
            out.push_back(std::to_string(g.rec.StatementID) + ":" + std::to_string(g.rec.GROUPID));
        return out;
    }
    // Runs the change with each of its writes failing in turn: each failure leaves the database as
    // it was; then it runs whole.
    static void failEachWrite(const std::function<Result()>& change) {
        const std::vector<std::string> before = qrvtest::companyContents();
        const int failures = qrvtest::failEachWriteOf([&] { (void)change(); },
                                                      [&] {
                                                          EXPECT_EQ(qrvtest::companyContents(), before);
                                                          EXPECT_TRUE(multiCompanyModelBreaches().empty());
                                                      });
        EXPECT_GE(failures, 1);
    }

    test::ScratchFolder folder;
};

TEST_F(ModelChangesTest, RemovingACompanyTakesItsAccountsAndTheAccountLinesItEmptied) {
    const uint16_t cash = item(2, "M", "Cash"), equipment = item(2, "S"), rentals = item(2, "M", "Rentals");
    const uint16_t total = item(2, "T", "Total"), elsewhere = item(3, "S");
    ASSERT_TRUE(addMultiCompanyAccount(cash, "1000", "OPS").ok());
    ASSERT_TRUE(addMultiCompanyAccount(cash, "1000", "EQP").ok());
    ASSERT_TRUE(addMultiCompanyAccount(equipment, "1500", "EQP").ok());
    ASSERT_TRUE(addMultiCompanyAccount(rentals, "4100", "EQP").ok());
    ASSERT_TRUE(addMultiCompanyAccount(rentals, "4200", "eqp").ok());
    ASSERT_TRUE(addMultiCompanyAccount(elsewhere, "1500", "EQP").ok());
    for (uint16_t member : {cash, equipment, rentals}) ASSERT_TRUE(addMultiCompanyItemMember(total, member).ok());
    EXPECT_TRUE(formatUsesCompany(2, "EQP"));
    EXPECT_FALSE(formatUsesCompany(2, "ZZZ"));

    failEachWrite([&] { return removeCompanyFromFormat(2, "EQP"); });

    EXPECT_EQ(membersOf(cash), std::vector<std::string>{"OPS 1000"});  // another company's account keeps it
    EXPECT_FALSE(exists(equipment));
    EXPECT_FALSE(exists(rentals));
    // The total is never touched: its members naming the deleted items stay until its form is opened.
    EXPECT_TRUE(exists(total));
    EXPECT_EQ(membersOf(total),
              (std::vector<std::string>{"item " + std::to_string(cash), "item " + std::to_string(equipment),
                                        "item " + std::to_string(rentals)}));
    EXPECT_EQ(membersOf(elsewhere), std::vector<std::string>{"EQP 1500"});  // another format is left alone
    EXPECT_FALSE(formatUsesCompany(2, "EQP"));
    EXPECT_TRUE(addCompanyToFormat(2, "EQP").ok());  // back in "available"
    EXPECT_TRUE(addCompanyToFormat(2, "eqp").failed());
}

TEST_F(ModelChangesTest, RemovingAnUnusedCompanyWritesOnlyItsRow) {
    const uint16_t cash = item(2, "S");
    ASSERT_TRUE(addMultiCompanyAccount(cash, "1000", "OPS").ok());
    EXPECT_FALSE(formatUsesCompany(2, "EQP"));
    ASSERT_TRUE(removeCompanyFromFormat(2, "EQP").ok());
    EXPECT_TRUE(exists(cash));
    EXPECT_TRUE(addCompanyToFormat(2, "EQP").ok());
}

// The total's member naming the deleted item stays until the total's form is opened; a new item that
// takes the deleted one's number first clears the members naming it.
TEST_F(ModelChangesTest, ADeletedLineItemTakesItsMembersAndLeavesTheTotalsNamingIt) {
    const uint16_t total = item(2, "T", "Total"), other = item(2, "S"), cash = item(2, "M", "Cash");
    ASSERT_TRUE(addMultiCompanyAccount(cash, "1000", "OPS").ok());
    ASSERT_TRUE(addMultiCompanyAccount(cash, "1100", "OPS").ok());
    ASSERT_TRUE(addMultiCompanyAccount(other, "1200", "OPS").ok());
    ASSERT_TRUE(addMultiCompanyItemMember(total, cash).ok());
    ASSERT_TRUE(addMultiCompanyItemMember(total, other).ok());
    failEachWrite([&] { return deleteMultiCompanyItem(cash); });
    EXPECT_FALSE(exists(cash));
    EXPECT_TRUE(membersOf(cash).empty());
    EXPECT_EQ(membersOf(total),
              (std::vector<std::string>{"item " + std::to_string(cash), "item " + std::to_string(other)}));

    const uint16_t fresh = item(2, "M", "Fresh");  // the number above the highest: the deleted item's
    ASSERT_EQ(fresh, cash);
    failEachWrite([&] { return clearMultiCompanyItemNumber(fresh); });
    EXPECT_EQ(membersOf(total), std::vector<std::string>{"item " + std::to_string(other)});
    failEachWrite([&] { return removeAllMultiCompanyMembers(total); });
    EXPECT_TRUE(membersOf(total).empty());
}

TEST_F(ModelChangesTest, ReSequencingRunsOverEveryFormatsItems) {
    const uint16_t a = item(2, "H"), x = item(3, "H"), b = item(2, "H"), c = item(2, "H"), y = item(3, "H");
    auto at = [](uint16_t f, uint16_t i) { return std::to_string(f) + ":" + std::to_string(i); };
    // The first item up and the last down change nothing.
    ASSERT_TRUE(moveMultiCompanyItem(a, ItemMove::Up).ok());
    ASSERT_TRUE(moveMultiCompanyItem(y, ItemMove::Down).ok());
    EXPECT_EQ(order(), (std::vector<std::string>{at(2, a), at(3, x), at(2, b), at(2, c), at(3, y)}));
    // One step exchanges with the nearest item of the file, of whatever format.
    ASSERT_TRUE(moveMultiCompanyItem(b, ItemMove::Up).ok());
    EXPECT_EQ(order(), (std::vector<std::string>{at(2, a), at(2, b), at(3, x), at(2, c), at(3, y)}));
    ASSERT_TRUE(moveMultiCompanyItem(b, ItemMove::Down).ok());
    EXPECT_EQ(order(), (std::vector<std::string>{at(2, a), at(3, x), at(2, b), at(2, c), at(3, y)}));
    // To the bottom and top: the items between move one place, keeping their order.
    failEachWrite([&] { return moveMultiCompanyItem(a, ItemMove::Bottom); });
    EXPECT_EQ(order(), (std::vector<std::string>{at(3, x), at(2, b), at(2, c), at(3, y), at(2, a)}));
    failEachWrite([&] { return moveMultiCompanyItem(c, ItemMove::Top); });
    EXPECT_EQ(order(), (std::vector<std::string>{at(2, c), at(3, x), at(2, b), at(3, y), at(2, a)}));
    failEachWrite([&] { return moveMultiCompanyItem(y, ItemMove::Up); });
    EXPECT_EQ(order(), (std::vector<std::string>{at(2, c), at(3, x), at(3, y), at(2, b), at(2, a)}));
}

TEST_F(ModelChangesTest, ANewItemLandsRightAfterTheHighlightedOne) {
    const uint16_t a = item(2, "H"), b = item(2, "H"), c = item(2, "H");
    LocalRecord<GLCGROUPRecord> g;
    g.rec.GROUPID = a;
    ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
    const uint16_t fresh = item(2, "S");
    failEachWrite([&] { return placeMultiCompanyItemAfter(fresh, g.rec.SortID); });
    auto at = [](uint16_t i) { return "2:" + std::to_string(i); };
    EXPECT_EQ(order(), (std::vector<std::string>{at(a), at(fresh), at(b), at(c)}));
    const uint16_t last = item(2, "S");
    ASSERT_TRUE(placeMultiCompanyItemAfter(last, 0).ok());  // nothing highlighted: it stays last
    g.rec.GROUPID = fresh;
    ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
    EXPECT_EQ(order().back(), at(last));
}

}  // namespace
