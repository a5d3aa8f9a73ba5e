// A bookkeeper's morning at the batch desk, through the headless display: two batches, a three-line
// journal entry with a job and cost code, an entry that does not balance, an instant check printed
// to PDF, a copy and a move between the batches, both batches tagged, a posted check voided and an
// entry deleted. After every step the desk's totals, TransQ and the stored rows agree.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "batches/batch_procedures.h"
#include "batches/entry_lines.h"
#include "batches/trans_queue.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/values/picture.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/values/text.h"
#include "tests/batches/batch_fixture.h"

namespace {

using namespace qrv;
using qrvtest::Line;

class MorningTest : public qrvtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        previews = scriptPreviews();
    }

    // The desk's totals are those of the highlighted batch's stored entries, and every stored entry's
    // totals are those of its lines.
    void expectBooksAgree(const TestDriver& ui, uint16_t highlighted, const char* step) {
        SCOPED_TRACE(step);
        Decimal debits, credits;
        for (const GLTRANSGROUPRecord& g : entries(highlighted)) {
            debits += g.DEBITS.value();
            credits += g.CREDITS.value();
        }
        auto shown = [](const Decimal& d) { return clip(leftJustify(formatPicture(d, "@n-15.2b"))); };
        EXPECT_EQ(ui.text("?DISPLAYDEBITTOTAL"), shown(debits));
        EXPECT_EQ(ui.text("?DISPLAYCREDITTOTAL"), shown(credits));
        EXPECT_EQ(ui.rowCount("?LIST"), static_cast<int>(entries(highlighted).size()));
        for (uint16_t batchId : {1, 2})
            for (const GLTRANSGROUPRecord& g : entries(batchId)) {
                const EntryTotals fromLines = entryTotals(groupLines(g.GROUPID));
                EXPECT_EQ(g.DEBITS.value(), fromLines.debits) << "entry " << g.GROUPID;
                EXPECT_EQ(g.CREDITS.value(), fromLines.credits) << "entry " << g.GROUPID;
            }
    }

    // TransQ holds the entry's lines as they were stored when the desk opened it for change.
    void expectTransQHolds(uint16_t group) {
        const auto stored = lines(group);
        auto q = TransQ.lock();
        ASSERT_EQ(q->records(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            const TransQRow& row = q->at(i + 1);
            EXPECT_EQ(row.TQRECORDID, stored[i].RECORDID);
            EXPECT_EQ(row.TQGROUPID, stored[i].GROUPID);
            EXPECT_EQ(row.TQACCOUNT, stored[i].AccountNumber);
            EXPECT_EQ(row.TQCD, stored[i].CREDITDEBIT);
            EXPECT_EQ(row.TQAMOUNT.value(), stored[i].AMOUNT.value());
            EXPECT_EQ(row.TQJOBID, stored[i].JobID);
            EXPECT_EQ(row.TQCOSTCODE, stored[i].CodeTypeGroup);
        }
    }

    void postCheck() {
        LocalRecord<GLTGRPPRecord> g;
        g.rec.GroupID = 90;
        g.rec.FiscalPeriod = 1;
        g.rec.FPLabel = "JAN24";
        g.rec.Date = makeDate(1, 3, 2024);
        g.rec.JournalID = "G/J";
        g.rec.JournalNo = 38;
        g.rec.InstantCheck = 1;
        g.rec.CheckNumber = "0998";
        g.rec.CheckAccount = "1010";
        g.rec.CheckAmount = 60;
        g.rec.Payee1 = "Harbor Homes";
        g.rec.CheckPrinted = 1;
        ASSERT_EQ(g.file().tryInsert(), 0);
        int line = 0;
        for (const char* account : {"1010", "6200"}) {
            LocalRecord<GLTRANSRecord> t;
            t.rec.GroupID = 90;
            t.rec.AccountNumber = account;
            t.rec.FiscalPeriod = 1;
            t.rec.JournalID = "G/J";
            t.rec.JournalNo = 38;
            t.rec.LineNo = ++line;
            t.rec.Posted = 1;
            t.rec.CreditDebit = line == 1 ? "C" : "D";
            t.rec.Amount = 60;
            ASSERT_EQ(t.file().tryInsert(), 0);
        }
    }

    std::shared_ptr<ScriptedPreviewSink> previews;
};

TEST_F(MorningTest, ABookkeepersMorningAtTheBatchDesk) {
    postCheck();
    auto ui = TestDriver::start("BROWSEGLBATCH");

    // Two batches.
    ui.press("?INSERT:3");
    ui.type("?GLB:DESCRIPTION", "Morning entries").press("?OK");
    ui.press("?INSERT:3");
    ui.type("?GLB:DESCRIPTION", "Afternoon entries").press("?OK");
    ASSERT_EQ(batchesInListOrder(), (std::vector<uint16_t>{1, 2}));
    ui.pick("?BROWSE:1", 1);
    expectBooksAgree(ui, 1, "two batches");

    // A three-line journal entry with a cost code and a job. A new batch has Repetitive Insert on:
    // each saved line opens the next line's form, and each saved entry the next entry's.
    ui.press("?INSERT");
    ui.type("?GLTG:Description", "Main Street materials");
    ui.press("?INSERT").type("?GLTB:AccountNumber", "6000").type("?DEBITAMOUNT", "100").press("?OK");
    ui.choose("?GLTB:DETAILTYPE", "Job").type("?GLTB:JobID", "J100").type("?GLTB:CodeTypeGroup", "100M");
    ui.type("?DEBITAMOUNT", "50").press("?OK");
    ui.type("?GLTB:AccountNumber", "1010").press("?FINISH").press("?OK");
    ui.press("?CANCEL");  // no fourth line
    ui.press("?OK");
    ui.press("?CANCEL");  // no second entry
    ASSERT_EQ(entries(1).size(), 1u);
    const uint16_t journal = entries(1)[0].GROUPID;
    EXPECT_EQ(lineSummary(journal),
              (std::vector<Line>{{"6000", 'D', "100.00"}, {"5100", 'D', "50.00"}, {"1010", 'C', "150.00"}}));
    EXPECT_EQ(lines(journal)[1].SUBSIDIARYCODE, "J100      100       M");
    expectBooksAgree(ui, 1, "the journal entry");
    ui.press("?CHANGE");
    expectTransQHolds(journal);
    ui.press("?CANCEL");
    expectBooksAgree(ui, 1, "the journal entry opened and cancelled");

    // An entry that does not balance is refused with its message.
    ui.press("?INSERT");
    ui.press("?INSERT").type("?GLTB:AccountNumber", "6200").type("?DEBITAMOUNT", "10").press("?OK");
    ui.type("?GLTB:AccountNumber", "1010").type("?CREDITAMOUNT", "9").press("?OK");
    ui.press("?CANCEL");
    ui.press("?OK");
    EXPECT_EQ(ui.message().title, "OUT OF BALANCE!");
    ui.answer(1);
    ui.press("?CANCEL");
    EXPECT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(rowCount("GLTRANSB"), 3);
    expectBooksAgree(ui, 1, "the unbalanced entry refused");

    // An instant check with two distribution lines, printed to PDF.
    ui.press("?CHECK");
    ui.press("?LOOKUPPAYEE").type("?SearchField", "acme").press("?Select");
    ui.type("?GLTG:CHECKAMOUNT", "300").type("?GLTG:DESCRIPTION", "Supplies and fuel");
    ui.press("?INSERT").type("?GLTB:AMOUNT", "220").press("?OK");
    ui.press("?INSERT").type("?GLTB:AccountNumber", "6200").type("?GLTB:AMOUNT", "80").press("?OK");
    const std::string pdf = (outputs.path() / "morning-check.pdf").string();
    previews->answerButton("Save as PDF");
    ui.press("?PRINT").answer("Yes").answer("1 Copy").press("?Continue");
    ui.answerFile(pdf);
    ui.press("?Continue").answer("Yes").answer("Yes");
    ASSERT_EQ(entries(1).size(), 2u);
    const uint16_t check = entries(1)[1].GROUPID;
    EXPECT_EQ(entries(1)[1].CHECKPRINTED, 1);
    const std::string text = qrvtest::pdfText(pdf);
    EXPECT_NE(text.find("Acme Supply"), std::string::npos) << text;
    EXPECT_NE(text.find("Three Hundred and 00/100 Dollars"), std::string::npos) << text;
    EXPECT_NE(text.find("Supplies and fuel"), std::string::npos) << text;
    expectBooksAgree(ui, 1, "the instant check");

    // The journal entry copied to the afternoon batch, the check moved there.
    ui.pick("?LIST", 1).click("?LIST", Key::MouseRight).choosePopup("Copy Highlighted\tDrag+Ctrl+Drop");
    ui.pick("?BROWSE:1", 2).click("?BROWSE:1", Key::MouseRight).choosePopup("Paste");
    ASSERT_EQ(entries(2).size(), 1u);
    const uint16_t copy = entries(2)[0].GROUPID;
    EXPECT_EQ(lineSummary(copy), lineSummary(journal));
    expectBooksAgree(ui, 2, "the copy");
    ui.pick("?BROWSE:1", 1);
    ui.dragAndDrop("?LIST", 2, "?BROWSE:1", 2);
    EXPECT_EQ(entries(1).size(), 1u);
    EXPECT_EQ(entries(2).size(), 2u);
    expectBooksAgree(ui, 1, "the move");

    // Both batches tagged.
    ui.press("?DASTAGALL");
    EXPECT_EQ(ui.cell("?BROWSE:1", 1, 1), "*");
    EXPECT_EQ(ui.cell("?BROWSE:1", 2, 1), "*");
    EXPECT_EQ(batch(1).InUseBy, "ABC");
    EXPECT_EQ(batch(2).InUseBy, "ABC");

    // Yesterday's posted check voided into the morning batch.
    ui.press("?VOID");
    ui.press("?Reverse");
    ASSERT_EQ(entries(1).size(), 2u);
    EXPECT_EQ(entries(1)[1].CHECKAMOUNT.value(), Decimal(-60));
    expectBooksAgree(ui, 1, "the void");

    // The copied entry deleted.
    ui.pick("?BROWSE:1", 2);
    EXPECT_EQ(ui.cell("?LIST", 2, 4), "Main Street materials");  // the moved check keeps its place before it
    ui.pick("?LIST", 2).press("?DELETE").answer("Yes");
    ASSERT_EQ(entries(2).size(), 1u);
    EXPECT_EQ(entries(2)[0].GROUPID, check);
    EXPECT_TRUE(lines(copy).empty());
    expectBooksAgree(ui, 2, "the delete");

    ui.press("?CLOSE");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(batch(1).InUseBy, "");
    EXPECT_EQ(batch(2).InUseBy, "");
}

}  // namespace
