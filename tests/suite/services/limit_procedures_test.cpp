// The suite's procedures around saved limit sets: the footer lines' wording, the text export, the
// account-list editor, the bar colour dialog and the please-wait notice.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/limit_footer.h"
#include "suite/services/please_wait.h"
#include "suite/services/queues.h"
#include "suite/services/readability_bars.h"
#include "suite/services/report_export.h"
#include "suite/services/update_lim_list.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrv {
namespace {

// Points the data and control folders at a scratch folder, so the limit lists and exports of each
// test start out empty.
class LimitProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
    }
    // Builds a limit set with all its cost types on, the state that gives no "Cost Types" line. A
    // test then switches off the types it wants to see described. The LimitID of 7 is also the one
    // listAccount() stores under.
    static GLLIMITSRecord set(const char* family) {
        GLLIMITSRecord s;
        s.REPORT = family;
        s.LimitID = 7;
        for (auto flag :
             {&GLLIMITSRecord::TYPEL, &GLLIMITSRecord::TYPEM, &GLLIMITSRecord::TYPES, &GLLIMITSRecord::TYPEE,
              &GLLIMITSRecord::TYPEG, &GLLIMITSRecord::TYPEB, &GLLIMITSRecord::TYPEINCOME})
            s.*flag = 1;
        return s;
    }
    // Stores one account for set 7. File name, set number and list type together tie the record to
    // a set built by set().
    static void listAccount(const std::string& account) {
        LocalRecord<LIMLISTRecord> l;
        l.rec.FileName = "GLLimits";
        l.rec.LimitID = 7;
        l.rec.ListType = "GLAccount";
        l.rec.Value = account;
        ASSERT_EQ(l.file().tryInsert(), 0);
    }
    test::ScratchFolder folder;
};

TEST_F(LimitProcedures, FooterLinesDescribeWhatTheSetSelectsInTheFormsWords) {
    GLLIMITSRecord s = set("Transaction File Listing");
    s.SELECTEDFP = 1;
    // Equal ends are worded as a single period, "Fiscal Period: 3"; the queue test below gets
    // "Fiscal Periods: 1 to 12" from a real range.
    s.FPFROM = 3;
    s.FPTO = 3;
    s.SELECTEDDATES = 1;
    // Only one end of the range is filled, which gives "up to". The equipment range below has only
    // its start and gives "and later". A selection with neither end, like the amounts, reads
    // "all".
    s.DATETO = makeDate(3, 31, 2024);
    s.SELECTEDAMOUNTS = 1;
    s.SELECTEDJOBS = 1;
    s.TYPEB = 0;
    s.TYPEINCOME = 0;
    s.SELECTEDEQUIPMENT = 1;
    s.EQFrom = "CAT1";
    s.COLORBARS = 1;
    s.INCLUDECASHFLOW = 1;  // print options give no line
    // This text takes the place of "Burden" as the name of the TYPEB cost type. It does not show
    // in the first check, where TYPEB is off, but does in the second.
    UDCOSTTYPE.set(Str<10>("Overhead"));
    EXPECT_EQ(limitFooterLines(s),
              (std::vector<std::string>{"Fiscal Period: 3", "Transaction Dates: up to 3/31/2024", "Amounts: all",
                                        "Jobs: all", "Cost Types: Labor, Material, Subcontract, Equipment, General",
                                        "Equipment: CAT1 and later"}));
    s.TYPEB = 1;
    s.TYPEL = 0;
    EXPECT_EQ(limitFooterLines(s)[4], "Cost Types: Material, Subcontract, Equipment, Overhead, General");
    // Blanked again, so that the next set reads "Burden" and later tests are not affected.
    UDCOSTTYPE.set(Str<10>());

    GLLIMITSRecord proof = set("Transaction Edit Listing");
    proof.TYPEL = 0;  // counts without "Select Jobs:" in this family
    proof.SKIPINACTIVE = 1;  // not an option of this family
    EXPECT_EQ(limitFooterLines(proof),
              (std::vector<std::string>{"Cost Types: Material, Subcontract, Equipment, Burden, General, Income"}));

    GLLIMITSRecord unknown = set("Financial Statement");
    unknown.SELECTEDDATES = 1;  // "Include Date/Time Stamp" there
    EXPECT_TRUE(limitFooterLines(unknown).empty());
}

TEST_F(LimitProcedures, ALongAccountListIsCutToTheFootersWidth) {
    // The accounts run from 1000-00 to 1290-00. Each takes 7 characters, so with the separators
    // the full list would be 30 * 7 + 29 * 2 = 268 characters long, before its heading.
    for (int i = 0; i < 30; ++i) listAccount(std::to_string(1000 + i * 10) + "-00");
    GLLIMITSRecord s = set("General Ledger Detail");
    // The value 2 takes the accounts from the stored list instead of a range.
    s.SELECTEDACCOUNTS = 2;
    const std::vector<std::string> lines = limitFooterLines(s);
    ASSERT_EQ(lines.size(), 1u);
    // rfind() from position 0 tests for a prefix. The count of 30 covers the whole list, although
    // not all of its accounts fit on the line.
    EXPECT_EQ(lines[0].rfind("Accounts: 30 listed: 1000-00, 1010-00, ", 0), 0u) << lines[0];
    EXPECT_LE(lines[0].size(), kLimitFooterWidth);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), ", ...");
}

TEST_F(LimitProcedures, BuildLimitFooterFillsTheQueueFromTheBufferNamedInIt) {
    GLL = set("Trial Balance");
    GLL.SELECTEDFP = 1;
    GLL.FPFROM = 1;
    GLL.FPTO = 12;
    {
        // The queue serves as both input and output: its one row names the record buffer to
        // describe, and the footer lines then take that row's place. The block releases the lock
        // before the procedure needs the same queue.
        auto q = RPTLIMITQ.lock();
        q->free();
        q->add(RptLimitQRow{Str<100>("GLLimits")});
    }
    BUILDLIMITFOOTER();
    auto q = RPTLIMITQ.lock();
    ASSERT_EQ(q->records(), 1u);
    EXPECT_EQ(q->at(1).Line.str(), "Fiscal Periods: 1 to 12");
    q->free();
}

TEST_F(LimitProcedures, TheExportIsWrittenWholeOrNotAtAll) {
    const std::string file = (folder.path() / "export.txt").string();
    std::ofstream(file) << "old contents\n";
    ASSERT_TRUE(writeReportExport({"Company", "Title", "", "A\tB"}, file));
    std::ifstream in(file);
    // Each row ends with a line feed, including the last and the empty one, and tabs inside a row
    // are kept. Nothing remains of the old contents.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Company\nTitle\n\nA\tB\n");
    std::string error;
    EXPECT_FALSE(writeReportExport({"row"}, (folder.path() / "missing" / "export.txt").string(), &error));
    EXPECT_NE(error.find("could not be written"), std::string::npos);
    // The one entry is export.txt itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // no temporary file is left
}

TEST_F(LimitProcedures, TheAccountListEditorWritesEachChangeAtOnce) {
    listAccount("1000");
    // The editor takes no arguments: JOBFIELD names the file, REPORTFILTER the list type and
    // GLL.LimitID the set whose list is edited.
    JOBFIELD.set(Str<10>("GLLimits"));
    REPORTFILTER.set(Str<3000>("GLAccount"));
    auto ui = TestDriver::start([] {
        GLL.LimitID = 7;
        UPDATELIMLIST();
    });
    EXPECT_EQ(ui.title(), "Edit List");
    ASSERT_EQ(ui.rowCount("?List"), 1);
    ui.type("?Value", "2000").press("?Add");
    ui.type("?Value", "1500").press("?Add");
    // The list is kept sorted, so 1500 comes between 1000 and 2000 although it was added last. Row
    // 1, deleted next, is therefore 1000.
    EXPECT_EQ(ui.row("?List", 2), std::vector<std::string>{"1500"});
    ui.pick("?List", 1).press("?Delete");
    ASSERT_EQ(ui.rowCount("?List"), 2);
    ui.press("?Close");
    std::vector<std::string> stored;
    // A record of its own reads the file again, so the check sees what was stored and not what the
    // window showed.
    LocalRecord<LIMLISTRecord> l;
    l.file().set("KEYSTRING");
    while (l.file().tryNext() == 0) stored.push_back(l.rec.Value.str());
    EXPECT_EQ(stored, (std::vector<std::string>{"1500", "2000"}));
}

// A colour is a single number, red + green * 256 + blue * 65536. The starting 14155735 is 215 +
// 255 * 256 + 215 * 65536. With red typed as 200, OK answers 14155720, No Color answers 0, and
// Cancel leaves the start value despite the typing.
TEST_F(LimitProcedures, TheBarColourDialogAnswersTheColourNoColourOrNothing) {
    struct Case {
        const char* button;
        long long expected;
    };
    for (const Case c : {Case{"?OK", 200 + 255 * 256 + 215 * 65536}, Case{"?NoColor", 0}, Case{"?Cancel", 14155735}}) {
        DECIMALVARIABLE.set(Dec<11, 2>(Decimal(14155735)));
        // Shared with the run, which fills it in after the dialog has returned. The -1 is none of
        // the expected answers, so it would show a run that never got that far.
        auto answer = std::make_shared<long long>(-1);
        auto ui = TestDriver::start([answer] {
            READABILITYBARS();
            *answer = DECIMALVARIABLE.get().value().toLong();
        });
        EXPECT_EQ(ui.text("?Red"), "215");
        EXPECT_EQ(ui.text("?Green"), "255");
        ui.type("?Red", "200");
        ui.press(c.button);
        EXPECT_TRUE(ui.finished());
        EXPECT_EQ(*answer, c.expected) << c.button;
    }
}

TEST_F(LimitProcedures, ThePleaseWaitNoticeClosesWhenTold) {
    CLOSEDATAMESSAGE = 0;
    UiDriver::Options o;
    // With the timers off, the notice looks at the flag only when the test calls tick(), so the
    // result does not depend on timing.
    o.runTimers = false;
    auto ui = TestDriver::start(DISPLAYDATAMESSAGE, o);
    EXPECT_EQ(ui.title(), "Please Wait...");
    ui.tick();
    EXPECT_FALSE(ui.finished());
    CLOSEDATAMESSAGE = 1;
    ui.tick();
    EXPECT_TRUE(ui.finished());
    // The notice resets the flag as it closes; left at 1, it would close the next notice at its
    // first tick.
    EXPECT_EQ(CLOSEDATAMESSAGE.load(), 0);
}

}  // namespace
}  // namespace qrv
