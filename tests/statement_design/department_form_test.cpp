// The department form: ids kept as the account numbers hold them, and a department made as a copy of
// another — its accounts with balance rows starting at nothing, its line items placed after their
// sources with their members and consolidation rows — all in one unit of work.
#include "tests/statement_design/statement_design_fixture.h"

#include <set>

#include "data/glmaster.h"
#include "runtime/values/text.h"
#include "runtime/windows/control.h"
#include "runtime/records/write_fault.h"
#include "statement_design/department_duplication.h"
#include "statement_design/department_id.h"
#include "statement_design/line_items.h"
#include "statement_design/design_state.h"
#include "statement_design/statement_design_procedures.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using qrvtest::Item;

// SetUp() builds a statement in which department 100 has a single-account item, a master item and
// a total of both, and an item of "CON" gathers the revenue item. Tests that need a copy make
// department 200 from it through the form, then read the files back.
class DepartmentFormTest : public qrvtest::StatementDesignTest {
protected:
    void SetUp() override {
        StatementDesignTest::SetUp();
        // Account numbers are cut into 2, 3 and 1 characters, and the second piece is the
        // department: 401001 is 40-100-1, of department 100, so its copy for department 200 is
        // 402001. 100000 is 10-000-0, of department 000, which is why copying department 100
        // passes it by.
        writeSetup({.departments = true, .departmentSegment = 2, .segments = {2, 3, 1}});
        addDepartment("100", "Field");
        addDepartment("CON", "Consolidated Statement");
        addAccount("100000", "Cash", "U", "500");
        addAccount("401001", "Revenue", "S", "-300");
        addAccount("501001", "Labor", "U", "200");
        addAccount("502001", "Shop Labor", "U");  // made before: used as it is
        addItem({.description = "Balance Sheet"});
        addSingle(1, "100000", "Cash");
        addItem({.description = "Income", .incomeStart = 1});
        revenue = addItem({.type = "S", .description = "Revenue", .department = "100", .account = "401001"});
        addMember(revenue, "401001");
        labor = addItem({.type = "M", .description = "Labor", .department = "100", .account = "501001"});
        addMember(labor, "501001");
        total = addItem({.type = "T", .description = "Gross Profit", .department = "100"});
        addItemMember(total, revenue);
        addItemMember(total, labor);
        consolidated = addItem({.type = "C", .description = "All Revenue", .department = "CON"});
        addConsolidationRow(consolidated, revenue);
    }

    // The form answers what it shows after OK; a form that could not open has ended.
    static TestDriver addDepartmentAsCopy(const char* id, const char* description) {
        offerDuplicationSources("");
        auto ui = TestDriver::start(UpdateGLDep, InsertRecord);
        if (ui.finished()) return ui;
        ui.type("?GLD:DepartmentID", id).type("?GLD:Description", description);
        ui.check("?DupeExisting").choose("?DepartmentToDuplicate", "100    Field");
        ui.press("?OK");
        return ui;
    }
    // Empty when no account has the number, so a test can use the result as a yes or no. The row
    // is returned by value because its LocalRecord ends with the call.
    static std::optional<GLMASTERRecord> account(const std::string& number) {
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = number;
        if (a.file().tryFetch("KEYACCOUNT") != 0) return std::nullopt;
        return a.rec;
    }
    // Reads the whole balance file in record order and keeps the rows of one account, each as
    // "balance/running balance". An account without rows gives an empty list.
    static std::vector<std::string> balancesOf(const std::string& number) {
        std::vector<std::string> out;
        LocalRecord<GLBALRecord> b;
        b.file().setRecordOrder();
        while (b.file().tryNext() == 0)
            if (clip(b.rec.AccountNumber.str()) == number)
                out.push_back(b.rec.Balance.toString() + "/" + b.rec.RunningBalance.toString());
        return out;
    }

    // Group ids of the line items, set by SetUp(), with which the tests tell a source item from
    // its copy.
    uint16_t revenue = 0, labor = 0, total = 0, consolidated = 0;
};

// Each pair of name prefix and suffix stands on either side of its one prompt; the source list has
// none; the form opens right of where windows start.
TEST_F(DepartmentFormTest, TheDuplicationSettingsShowOnePromptBetweenEachPrefixAndSuffix) {
    offerDuplicationSources("");
    auto ui = TestDriver::start(UpdateGLDep, InsertRecord);
    EXPECT_EQ(ui.window().at().x, 140);
    std::vector<std::string> prompts;
    for (const auto& c : ui.window().controls())
        if (c->kind() == ControlKind::Prompt) prompts.push_back(c->text());
    // Comparing the whole list, rather than looking for each prompt, also catches one too many.
    EXPECT_EQ(prompts,
              (std::vector<std::string>{"Department ID", "Description", "Account Name", "Line Item Description"}));
    for (auto [prefix, prompt, suffix] :
         {std::array{"?AccountPrefix", "?AccountName:Prompt", "?AccountSuffix"},
          std::array{"?LineItemPrefix", "?LineItemDescription:Prompt", "?LineItemSuffix"}}) {
        const Rect left = ui.control(prefix).at(), middle = ui.control(prompt).at(), right = ui.control(suffix).at();
        EXPECT_LT(left.x + left.w, middle.x) << prompt;
        EXPECT_LT(middle.x + middle.w, right.x) << prompt;
        EXPECT_EQ(left.y, right.y) << prompt;
        // The prompt's top may differ a little from the entries' top; less than one entry's height
        // apart still counts as the same row.
        EXPECT_LT(std::abs(middle.y - left.y), left.h) << prompt;
    }
    ui.type("?GLD:DepartmentID", "200").check("?DupeExisting");
    // Both prefixes are proposed from the id typed. addDepartmentAsCopy() types no prefix of its
    // own, so the names the other tests expect, such as "<200>Revenue", come from this proposal.
    EXPECT_EQ(ui.text("?AccountPrefix"), "<200>");
    EXPECT_EQ(ui.text("?LineItemPrefix"), "<200>");
    ui.press("?Cancel");
}

TEST_F(DepartmentFormTest, AnIdIsKeptAsTheAccountNumbersHoldIt) {
    // No value means that the id is refused. At a width of three, "7" and " 12" are filled up with
    // zeros on the left and "con" is put in capitals, while four characters, the mixed "1a" and an
    // empty entry are refused.
    const struct {
        const char* typed;
        std::optional<std::string> kept;
    } cases[] = {{"7", "007"},           {" 12", "012"},       {"con", "CON"},
                 {"1234", std::nullopt}, {"1a", std::nullopt}, {"", std::nullopt}};
    // The width 3 is the length of the department segment in SetUp().
    for (const auto& c : cases) EXPECT_EQ(keptDepartmentId(c.typed, 3), c.kept) << c.typed;

    auto ui = TestDriver::start(UpdateGLDep, InsertRecord);
    ui.type("?GLD:DepartmentID", "7");
    EXPECT_EQ(ui.text("?GLD:DepartmentID"), "007");
    ui.type("?GLD:DepartmentID", "con");
    // Nothing types this description: entering the id alone fills it in.
    EXPECT_EQ(ui.text("?GLD:Description"), "Consolidated Statement");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    // Still the two departments of SetUp(): Cancel stored nothing.
    EXPECT_EQ(rowsOf<GLDEPRecord>(), 2);
}

TEST_F(DepartmentFormTest, ACopiedDepartmentGetsAccountsItemsMembersAndConsolidationRows) {
    auto ui = addDepartmentAsCopy("200", "Shop");
    // 502001 exists: it is not made again, nor its balance rows, and it is not counted
    std::vector<std::string> refused;
    // The refusals come without a title, so the loop stops at the first titled message and leaves
    // it open for the checks below.
    for (; ui.showsMessage() && ui.message().title.empty(); ui.answer(1)) refused.push_back(ui.message().text);
    // One account row and two balance rows are refused, matching the two balance rows that a new
    // account gets. The refusals do not undo the copy, which goes on to its closing message.
    EXPECT_EQ(refused, (std::vector<std::string>{"Creates Duplicate Key Inserting GLMaster",
                                                 "Creates Duplicate Key Inserting GLBal",
                                                 "Creates Duplicate Key Inserting GLBal"}));
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Process Complete");
    // Department 100 has two accounts, 401001 and 501001. Only the first gives a new one, 402001,
    // since 502001 was there before, hence the count of 1.
    EXPECT_EQ(ui.message().text,
              "Department 200 has been created as a |duplicate of department 100. As part|of this "
              "process, 1 new GL Accounts |were added to the chart of accounts.");
    ui.answer(1);
    EXPECT_TRUE(ui.finished());

    // the department's accounts, named with the prefix, balances starting at nothing
    ASSERT_TRUE(account("402001"));
    EXPECT_EQ(clip(account("402001")->Description.str()), "<200>Revenue");
    // Both rows start at zero although the source account was set up with -300.
    EXPECT_EQ(balancesOf("402001"), (std::vector<std::string>{"0.00/0.00", "0.00/0.00"}));
    EXPECT_EQ(clip(account("502001")->Description.str()), "Shop Labor");
    EXPECT_FALSE(account("102000"));  // the balance sheet account is of department 000

    // Each copy stands directly after its source. Items without a department are not copied, and
    // neither is "All Revenue", which belongs to "CON".
    EXPECT_EQ(itemsOf(1), (std::vector<std::string>{"H Balance Sheet", "S Cash", "H Income", "S Revenue",
                                                    "S <200>Revenue", "M Labor", "M <200>Labor", "T Gross Profit",
                                                    "T <200>Gross Profit", "C All Revenue"}));
    std::map<std::string, uint16_t> byName;
    // The copies' ids are not known beforehand, so they are looked up by description. This relies
    // on the descriptions being unique; a name that is missing would give id 0.
    for (const GLGROUPRecord& g : lineItemsInSortOrder()) byName[clip(g.Description.str())] = g.GROUPID;
    EXPECT_EQ(membersOf(byName["<200>Revenue"]), (std::vector<std::string>{"A 402001"}));
    EXPECT_EQ(membersOf(byName["<200>Labor"]), (std::vector<std::string>{"A 502001"}));
    // The copied total names the copied items, not the source items that the original total names.
    EXPECT_EQ(membersOf(byName["<200>Gross Profit"]), (std::vector<std::string>{"I <200>Revenue", "I <200>Labor"}));
    // The consolidation item itself stays single and gains a row for the copied revenue item.
    EXPECT_EQ(consolidationOf(consolidated), (std::vector<std::string>{"Revenue", "<200>Revenue"}));
    EXPECT_EQ(clip(item(byName["<200>Labor"]).AccountNumber.str()), "502001");
    EXPECT_EQ(clip(item(byName["<200>Labor"]).DepartmentID.str()), "200");
    expectModelHolds();
}

// A copied account is its source but for its number, name and record id, its beginning balance (a
// copy has no history) and its department (the new one, where the source was the source
// department's): its statement line (`GroupID`) and working balance stay the source's.
TEST_F(DepartmentFormTest, ACopiedAccountKeepsEveryFieldOfItsSourceButItsOwn) {
    {
        // Gives the source values of its own in fields that SetUp() leaves alone, so that a field
        // the copy drops shows up as a difference. The block ends this record before the form
        // starts.
        LocalRecord<GLMASTERRecord> a;
        a.rec.AccountNumber = "401001";
        ASSERT_EQ(a.file().tryFetch("KEYACCOUNT"), 0);
        a.rec.GroupID = static_cast<int16_t>(revenue);
        a.rec.TempBalance = Decimal::fromString("12.34");
        a.rec.DepartmentID = "100";
        a.rec.DebitCredit = "C";
        a.rec.CheckingAccount = 1;
        a.rec.MasterSub = "M401";
        ASSERT_EQ(a.file().tryUpdate(), 0);
    }
    auto ui = addDepartmentAsCopy("200", "Shop");
    while (ui.showsMessage()) ui.answer(1);
    ASSERT_TRUE(ui.finished());
    const std::optional<GLMASTERRecord> source = account("401001"), copy = account("402001");
    ASSERT_TRUE(source && copy);
    const std::set<std::string> own = {"RECORDID", "AccountNumber", "Description", "BeginningBalance", "DepartmentID"};
    // Walking the descriptor instead of naming the fields means that a field added to the record
    // later is compared too, unless it is listed in own. The fields in own are checked one by one
    // below.
    for (const FieldDesc& f : GLMASTERRecord::descriptor().fields())
        if (!own.count(f.name)) { EXPECT_EQ(valueToString(f.get(&*copy)), valueToString(f.get(&*source))) << f.name; }
    EXPECT_NE(copy->RECORDID, source->RECORDID);
    EXPECT_EQ(clip(copy->Description.str()), "<200>Revenue");
    EXPECT_TRUE(copy->BeginningBalance.value().isZero());
    EXPECT_EQ(clip(copy->DepartmentID.str()), "200");
    EXPECT_EQ(copy->GroupID, static_cast<int16_t>(revenue));
    EXPECT_EQ(copy->TempBalance.value(), Decimal::fromString("12.34"));
}

TEST_F(DepartmentFormTest, ADuplicationThatFailsMidwayLeavesEverythingAsItWas) {
    // Taken once, after SetUp(): every failed run has to lead back to this state, which is also
    // where the next run begins.
    const auto before = qrvtest::companyContents();
    // The first function is run repeatedly, with another of its writes failing each time, and the
    // second checks the files after a failure. The result is the number of writes that were made
    // to fail.
    const int writes = qrvtest::failEachWriteOf(
        [&] {
            // The form may end while opening or after any answer, so finished() is asked before
            // each look for a message.
            auto ui = addDepartmentAsCopy("200", "Shop");
            while (!ui.finished() && ui.showsMessage()) ui.answer(1);
            // A form that outlives its failure is still open here and has to be left without
            // saving.
            if (!ui.finished()) ui.press("?Cancel");
        },
        [&] {
            EXPECT_EQ(qrvtest::companyContents(), before);
            expectModelHolds();
        });
    // Guards against a run that stops early and so proves little. The rows expected of a copy
    // already make twelve: one department, one account, two balances, three items, four members
    // and one consolidation row.
    EXPECT_GT(writes, 10);
    // The last run meets no failure, so the copy is now there. This shows that the earlier runs
    // were stopped by the failing writes alone.
    EXPECT_TRUE(account("402001"));
    expectModelHolds();
}

}  // namespace
