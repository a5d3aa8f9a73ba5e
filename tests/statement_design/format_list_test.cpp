// Statement design's entry and its formats: the entry opens the designer the company uses, the
// format list names the line items it finds "Standard Financial Statement", and a new format lives
// only once its designer closes with a name — one left without leaves nothing behind.
#include "tests/statement_design/statement_design_fixture.h"

#include "statement_design/design_state.h"
#include "statement_design/line_items.h"
#include "runtime/records/write_fault.h"
#include "statement_design/statement_design_procedures.h"
#include "support/write_faults.h"

namespace {

using namespace qrv;
using qrvtest::Item;

// Tests built on this compare two views: column() gives what a list shows, formats() gives what is
// stored. They differ on purpose for multi-company formats, which are stored but not listed.
class FormatListTest : public qrvtest::StatementDesignTest {
protected:
    static std::vector<std::string> formats() {
        std::vector<std::string> out;
        LocalRecord<GLSTMTRecord> f;
        // Reading in this key's order gives the formats by number, so the expected vectors can be
        // written in a fixed order. The loop ends at the first nonzero result, and an empty file
        // gives an empty vector.
        f.file().set("KEYSTATEMENTID");
        while (f.file().tryNext() == 0)
            out.push_back(std::to_string(f.rec.StatementID) + " " + f.rec.Description.str());
        return out;
    }
    // In the designer: a new heading through the line-item form.
    static void addHeading(TestDriver& ui, const char* text) {
        // Expects the designer in front and leaves it there again, since "?OK" closes the form;
        // callers go on with the designer's own controls.
        ui.press("?Insert");
        ui.choose("?GLG:TYPE", "&Heading").type("?GLG:Description", text).press("?OK");
    }
};

TEST_F(FormatListTest, TheEntryOpensTheDesignerOfTheSingleFormat) {
    addItem({.description = "Assets"});
    auto ui = TestDriver::start("BROWSEGLGROUP");
    EXPECT_EQ(ui.title(), "Financial Statement Line Items");
    EXPECT_EQ(column(ui, "?Browse:1"), (std::vector<std::string>{"Assets"}));
    // With a single format there is no name to enter, so the field that the several-formats
    // designer offers must stay hidden.
    EXPECT_FALSE(ui.visible("?GLS:Description"));
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(FormatListTest, LineItemsWithoutAFormatAreNamedTheStandardStatementOnFirstUse) {
    // Several formats are switched on, but no format row is added: the one line item is all the
    // entry finds, and the row must come from opening the list.
    writeSetup({.multipleFormats = true});
    addItem({.description = "Assets"});
    auto ui = TestDriver::start("BROWSEGLGROUP");
    EXPECT_EQ(column(ui, "?Browse:1"), (std::vector<std::string>{"Standard Financial Statement"}));
    // The name must be stored under number 1 and not merely shown.
    EXPECT_EQ(formats(), (std::vector<std::string>{"1 Standard Financial Statement"}));
    ui.press("?Change");
    EXPECT_EQ(ui.text("?GLS:Description"), "Standard Financial Statement");
    // The format list and the designer both call their list "?Browse:1"; the equate now means the
    // designer's, as that window is in front. Hence also the two closes below, first the designer
    // and then the format list.
    EXPECT_EQ(column(ui, "?Browse:1"), (std::vector<std::string>{"Assets"}));
    ui.press("?Close");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(FormatListTest, ANewFormatIsStoredOnlyWithAName) {
    writeSetup({.multipleFormats = true});
    addFormat(1, "Standard Financial Statement");
    addFormat(5, "Consolidated Companies", 1);  // multi-company formats are not listed
    addItem({.description = "Assets"});
    // Taken before anything is opened, so the comparison further down covers every trace of the
    // abandoned format, its heading included.
    const auto before = qrvtest::companyContents();
    auto ui = TestDriver::start("BROWSEGLSTMT");

    ui.press("?Insert");
    addHeading(ui, "Bank Assets");
    EXPECT_EQ(column(ui, "?Browse:1"), (std::vector<std::string>{"Bank Assets"}));
    ui.press("?Close");  // a format with items needs a name
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "No Name Provided");
    // Answering the box does not close the designer: it stays open with the focus on the missing
    // name, and the heading can still be deleted.
    ui.answer(1);
    EXPECT_EQ(ui.focusedEquate(), "?GLS:Description");
    // With its only heading gone the format is both nameless and empty, and the next close goes
    // through without a message.
    ui.pick("?Browse:1", 1).press("?Delete").answer("&Yes");
    ui.press("?Close");  // nameless and empty: the format is dropped
    EXPECT_EQ(column(ui, "?Browse:1"), (std::vector<std::string>{"Standard Financial Statement"}));
    EXPECT_EQ(qrvtest::companyContents(), before);

    ui.press("?Insert");  // the format form, a window without caption, stands behind the designer
    EXPECT_EQ(ui.windowTitles(),
              (std::vector<std::string>{"Financial Statement Formats", "", "Financial Statement Line Items"}));
    ui.type("?GLS:Description", "Bank Statement");
    addHeading(ui, "Bank Assets");
    ui.press("?Close");
    EXPECT_EQ(ui.windowTitles(), (std::vector<std::string>{"Financial Statement Formats"}));
    EXPECT_EQ(column(ui, "?Browse:1"), (std::vector<std::string>{"Standard Financial Statement", "Bank Statement"}));
    // The new format gets 6, one above the unlisted format 5, so numbering has to take the
    // multi-company formats into account as well.
    EXPECT_EQ(formats(), (std::vector<std::string>{"1 Standard Financial Statement", "5 Consolidated Companies",
                                                   "6 Bank Statement"}));
    // The heading was entered before the format was finally stored, so this shows that it ended up
    // under the new number and that format 1 kept only its own.
    EXPECT_EQ(itemsOf(6), (std::vector<std::string>{"H Bank Assets"}));
    EXPECT_EQ(itemsOf(1), (std::vector<std::string>{"H Assets"}));
    expectModelHolds();

    // Row 2 is "Bank Statement", number 6, because format 5 takes up no row in the list.
    ui.pick("?Browse:1", 2).press("?Delete");  // the format goes with its line items
    ASSERT_TRUE(ui.showsMessage());
    ui.answer("OK");
    EXPECT_EQ(formats(), (std::vector<std::string>{"1 Standard Financial Statement", "5 Consolidated Companies"}));
    EXPECT_TRUE(itemsOf(6).empty());
    expectModelHolds();
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

// A new format whose own row cannot be written says so in a plain box (the file error's text and
// step, no caption, no icon) and is not kept.
TEST_F(FormatListTest, ANewFormatThatCannotBeStoredSaysSoInAPlainBox) {
    writeSetup({.multipleFormats = true});
    addFormat(1, "Standard Financial Statement");
    auto ui = TestDriver::start("BROWSEGLSTMT");
    ui.press("?Insert");
    ui.type("?GLS:Description", "Bank Statement");
    addHeading(ui, "Bank Assets");
    // Set only now, when the heading has already gone through its form, so that the fault meets
    // the writes made by closing the designer.
    failWriteAfter(0);
    ui.press("?Close");
    // Put back before the first assertion: a failing ASSERT_TRUE would otherwise leave the fault
    // set for whatever runs next.
    failWriteAfter(-1);
    ASSERT_TRUE(ui.showsMessage()) << ui.describe();
    // Only the step is compared, as the text in front of it comes from the file error.
    EXPECT_NE(ui.message().text.find(" Saving GLStmt"), std::string::npos) << ui.message().text;
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, Icon::None);
    ui.answer(1);
    EXPECT_EQ(formats(), (std::vector<std::string>{"1 Standard Financial Statement"}));
    ui.press("?Close");
    EXPECT_TRUE(ui.finished());
}

}  // namespace

namespace {

// Format 1 holds four items in a fixed order, and the tests rely on their positions: 0 Assets, 1
// Cash, 2 Receivables, 3 Total Assets. Format 2 starts with a single heading that a duplication
// must replace.
class FormatDuplicationTest : public FormatListTest {
protected:
    void SetUp() override {
        FormatListTest::SetUp();
        writeSetup({.multipleFormats = true});
        addAccount("1000", "Cash");
        addAccount("1100", "Receivables");
        addFormat(1, "Standard Financial Statement");
        addFormat(2, "Bank Statement");
        addItem({.description = "Assets"});
        const uint16_t cash = addSingle(1, "1000", "Cash");
        const uint16_t receivables = addItem({.type = "M", .description = "Receivables"});
        addMember(receivables, "1100");
        const uint16_t total = addItem({.type = "T", .description = "Total Assets"});
        // A total names its members by their ids, so the items for cash and receivables have to
        // exist before it can refer to them.
        addItemMember(total, cash);
        addItemMember(total, receivables);
        addItem({.format = 2, .description = "Old Bank Heading"});
    }
    // From the format list: format 2's designer copies format 1.
    static void duplicateIntoSecond(TestDriver& ui) {
        ui.pick("?Browse:1", 2).press("?Change");
        ui.press("?Duplicate");
        // When a write is made to fail, the duplication window may not be the one in front after
        // the press. Returning here leaves the cleaning up to the caller instead of pressing
        // controls that are not there.
        if (ui.title() != "Duplicate an Existing Financial Statement Format") return;
        ui.pick("?StatementList", 1).press("?Proceed").answer("&Yes");
    }
};

TEST_F(FormatDuplicationTest, AFormatBecomesACopyOfAnother) {
    auto ui = TestDriver::start("BROWSEGLSTMT");
    duplicateIntoSecond(ui);
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Process Complete");
    ui.answer(1);
    // Compares the whole list, so it would also show "Old Bank Heading" if the replaced item had
    // survived.
    EXPECT_EQ(column(ui, "?Browse:1"),
              (std::vector<std::string>{"Assets", "    Cash", "    Receivables", "Total Assets"}));
    EXPECT_EQ(itemsOf(2), itemsOf(1));
    const std::vector<GLGROUPRecord> copies = lineItemsOfFormat(2);
    // Position 3 is the total; its copy must have both members, not just the same description as
    // the source.
    EXPECT_EQ(membersOf(copies[3].GROUPID), (std::vector<std::string>{"I Cash", "I Receivables"}));
    // A copied item must be a row with an id of its own, not the source's row shown under a second
    // format.
    EXPECT_NE(copies[1].GROUPID, lineItemsOfFormat(1)[1].GROUPID);
    expectModelHolds();
    ui.press("?Close").press("?Close");
    EXPECT_TRUE(ui.finished());
}

TEST_F(FormatDuplicationTest, ProceedAsksWhetherToReplaceTheFormatAndNoLeavesItAsItWas) {
    // Read before the designer opens, to show after "&No" that the question comes ahead of any
    // change to the format.
    const std::vector<std::string> before = itemsOf(2);
    auto ui = TestDriver::start("BROWSEGLSTMT");
    ui.pick("?Browse:1", 2).press("?Change").press("?Duplicate");
    ui.pick("?StatementList", 1).press("?Proceed");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text,
              "Duplicating this existing Financial Statement Format will completely replace the current "
              "format!||Are you sure you wish to continue?");
    EXPECT_EQ(ui.message().title, "Continue with Duplication?");
    EXPECT_EQ(ui.message().icon, Icon::Question);
    EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&No", "&Yes"}));
    ui.answer("&No");
    // "&No" goes back to the duplication window and not to the designer, which is why three
    // windows have to be closed at the end.
    EXPECT_EQ(ui.title(), "Duplicate an Existing Financial Statement Format");
    EXPECT_EQ(itemsOf(2), before);
    ui.press("?Cancel").press("?Close").press("?Close");
}

// A source total's member naming an item of a third format is not copied: that item would count in two
// totals of two formats.
TEST_F(FormatDuplicationTest, ATotalsMemberOutsideTheSourceFormatIsNotCopied) {
    addFormat(3, "Third");
    const uint16_t elsewhere = addItem({.format = 3, .type = "M", .description = "Elsewhere"});
    // Gives format 1's total a third member, one that belongs to format 3. The copy must end up
    // with the two members from format 1 only.
    addItemMember(lineItemsOfFormat(1)[3].GROUPID, elsewhere);
    auto ui = TestDriver::start("BROWSEGLSTMT");
    duplicateIntoSecond(ui);
    ui.answer(1);
    EXPECT_EQ(membersOf(lineItemsOfFormat(2)[3].GROUPID), (std::vector<std::string>{"I Cash", "I Receivables"}));
    ui.press("?Close").press("?Close");
}

TEST_F(FormatDuplicationTest, ADuplicationWhoseWriteFailsChangesNothing) {
    const auto before = qrvtest::companyContents();
    // The first function does the work and the second checks the state after a failed write. The
    // work must be able to finish wherever the write fails, so it starts its own driver and leaves
    // no window open.
    const int writes = qrvtest::failEachWriteOf(
        [&] {
            auto ui = TestDriver::start("BROWSEGLSTMT");
            duplicateIntoSecond(ui);
            while (ui.showsMessage()) ui.answer(1);
            // After a failure the duplication window can still be open and would stand in the way
            // of the two closes; after a success it is already gone.
            if (ui.title() == "Duplicate an Existing Financial Statement Format") ui.press("?Cancel");
            ui.press("?Close").press("?Close");
        },
        [&] {
            EXPECT_EQ(qrvtest::companyContents(), before);
            expectModelHolds();
        });
    // A lower bound on the count, so the test cannot pass because hardly any write was tried.
    EXPECT_GE(writes, 8);
    // Format 2 being a copy at the end shows that the duplication did go through once its writes
    // succeeded, after the failed attempts had left everything as it was.
    EXPECT_EQ(itemsOf(2), itemsOf(1));
}

}  // namespace
