// Fixed assets and their depreciation: the monthly lines a new asset gets under each method; a
// month's depreciation of three assets with three methods batched through its window, posted by
// the posting engine, and the fixed asset report's figures following, all worked out by hand; a
// month never batched twice; a failed write leaving nothing; an asset deleted with what is filed
// under it; the depreciation line form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "assets_loans/asset_procedures.h"
#include "assets_loans/depreciation_schedule.h"
#include "assets_loans/fixed_asset_figures.h"
#include "data/glbatch.h"
#include "data/gldepr.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "frame/readability_bars_cycle.h"
#include "ledger/posting_engine.h"
#include "runtime/records/local_record.h"
#include "runtime/values/text.h"
#include "suite/records/equipment.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/run_command.h"
#include "support/write_faults.h"
#include "tests/assets_loans/loans_fixture.h"

namespace {

using namespace qrv;
using namespace qrvtest;

Decimal dec(const char* t) { return Decimal::fromString(t); }

TEST(DepreciationScheduleTest, EveryMethodTakesTheAssetDownToItsSalvageValue) {
    const std::vector<MonthlyDepreciation> months =
        depreciationSchedule({dec("12300.00"), dec("300.00"), 12, makeDate(3, 17, 2024)});
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[0].month, makeDate(3, 1, 2024));
    EXPECT_EQ(months[11].month, makeDate(2, 1, 2025));
    EXPECT_EQ(months[0].straightLine, dec("1000.00"));
    EXPECT_EQ(months[0].straightLineValue, dec("11300.00"));
    EXPECT_EQ(months[0].yearsDigits, dec("1846.15"));  // 12,000 x 12 / 78
    EXPECT_EQ(months[1].yearsDigits, dec("1692.31"));  // 12,000 x 11 / 78
    EXPECT_EQ(months[0].decliningBalance, dec("2050.00"));  // 12,300 x 2 / 12
    EXPECT_EQ(months[1].decliningBalance, dec("1708.33"));  // 10,250 x 2 / 12
    for (auto method : {&MonthlyDepreciation::straightLineValue, &MonthlyDepreciation::yearsDigitsValue,
                        &MonthlyDepreciation::decliningBalanceValue})
        EXPECT_EQ(months[11].*method, dec("300.00"));
    EXPECT_TRUE(depreciationSchedule({dec("5000.00"), dec("0"), 0, makeDate(1, 1, 2024)}).empty());
}

class DepreciationTest : public LoansTest {
protected:
    void SetUp() override {
        LoansTest::SetUp();
        // A truck by straight line, an excavator by the years' digits, a crane by declining balance
        // charged to its cost category: January's lines, and February's.
        addAsset({.id = "TRK1",
                  .description = "Dump truck",
                  .classCode = "TRUCKS",
                  .method = 1,
                  .assetAccount = "1510",
                  .cost = "30000.00",
                  .months = 60,
                  .purchased = makeDate(12, 1, 2023)});
        addAsset({.id = "EXC1",
                  .description = "Excavator",
                  .classCode = "HEAVY",
                  .method = 2,
                  .assetAccount = "1520",
                  .cost = "78000.00",
                  .months = 12,
                  .purchased = makeDate(12, 1, 2023)});
        addAsset({.id = "CRN1",
                  .description = "Crawler crane",
                  .classCode = "HEAVY",
                  .method = 3,
                  .chargeType = "Category",
                  .chargeAccount = "",
                  .chargeCategory = "DEPR",
                  .assetAccount = "1520",
                  .cost = "120000.00",
                  .months = 120,
                  .purchased = makeDate(12, 1, 2023)});
        LocalRecord<EQCOSTRecord> category;
        category.rec.EquipmentID = "CRN1";
        category.rec.CostCategory = "DEPR";
        category.rec.AccountNumber = "6600";
        ASSERT_EQ(category.file().tryInsert(), 0);
        //                                 SL      SL value    SYD      SYD value   DDB      DDB value
        addDepreciationLine("TRK1", makeDate(1, 31, 2024), {"500.00", "29500.00", "0", "0", "0", "0"});
        addDepreciationLine("TRK1", makeDate(2, 29, 2024), {"500.00", "29000.00", "0", "0", "0", "0"});
        addDepreciationLine("EXC1", makeDate(1, 31, 2024),
                            {"6500.00", "71500.00", "12000.00", "66000.00", "13000.00", "65000.00"});
        addDepreciationLine("EXC1", makeDate(2, 29, 2024),
                            {"6500.00", "65000.00", "11000.00", "55000.00", "10833.33", "54166.67"});
        addDepreciationLine("CRN1", makeDate(1, 31, 2024), {"1000.00", "119000.00", "0", "0", "2000.00", "118000.00"});
        addDepreciationLine("CRN1", makeDate(2, 29, 2024), {"1000.00", "118000.00", "0", "0", "1966.67", "116033.33"});
    }

    // Batches the highlighted month (January) into batch 7 from the window; the closing message.
    std::string batchJanuary() {
        auto ui = TestDriver::start("CREATEDEPRECIATIONBATCH");
        ui.press("?Proceed");
        const std::string title = ui.message().title;
        while (ui.showsMessage()) ui.answer(1);
        if (!ui.finished()) ui.press("?Close");
        EXPECT_TRUE(ui.finished());
        return title;
    }

    std::vector<std::string> entryLines() {
        std::vector<std::string> lines;
        LocalRecord<GLTRANSBRecord> l;
        l.file().set("KEYRECORDID");
        while (l.file().tryNext() == 0)
            lines.push_back(l.rec.LINENO.toString() + " " + clip(l.rec.AccountNumber.str()) + " " +
                            l.rec.CREDITDEBIT.str() + " " + l.rec.AMOUNT.toString() + " " +
                            clip(l.rec.Description.str()));
        return lines;
    }

    // A format of every asset by asset id, with what `fill` sets, named in REPORTFILTER; its identifier.
    static uint32_t assetFormat(const std::function<void(EQLIMITSRecord&)>& fill) {
        LocalRecord<EQLIMITSRecord> format;
        format.rec.REPORT = "Fixed Assets";
        format.rec.REPORTFORMAT = "I";
        fill(format.rec);
        EXPECT_EQ(format.file().tryInsert(), 0);
        REPORTFILTER.set(Str<3000>(std::to_string(format.rec.LimitID)));
        return format.rec.LimitID;
    }

    // A format of every asset for the month of `effective`, subtotalled by class, named in REPORTFILTER.
    static void everyAssetFormat(Date effective) {
        assetFormat([&](EQLIMITSRecord& f) {
            f.ReportTitle = "All equipment";
            f.SELECTEDDATES = 1;
            f.DATEFROM = effective;
            f.INCLUDEINACTIVE = 1;
            f.SKIPEQUIPMENT = 1;
        });
    }

    // The fixed asset report of every asset for the month of `effective`, as its PDF's text.
    std::string assetReport(Date effective) {
        everyAssetFormat(effective);
        auto preview = scriptPreviews();
        preview->answerButton("Generate PDF File");
        auto ui = TestDriver::start(PrintGLAssetReport);
        const std::string pdf = (outputs.path() / "assets.pdf").string();
        // Not printed from the preview, the report asks before it makes the PDF; both are questions.
        EXPECT_EQ(ui.message().title, "Create PDF?");
        EXPECT_EQ(ui.message().text, "Report Not Printed||Create PDF anyway?");
        EXPECT_EQ(ui.message().icon, Icon::Question);
        ui.answer("&Yes");
        ui.answerFile(pdf);
        EXPECT_EQ(ui.message().title, "View PDF?");
        EXPECT_EQ(ui.message().icon, Icon::Question);
        ui.answer("&No");
        EXPECT_TRUE(ui.finished()) << ui.describe();
        EXPECT_EQ(preview->shown().size(), 1u);
        EXPECT_EQ(qrv::test::runCommand({"qpdf", "--check", pdf}).status, 0);
        return pdfText(pdf);
    }

    GLDEPRRecord line(const std::string& asset, int month) {
        LocalRecord<GLDEPRRecord> d;
        d.rec.EquipmentID = asset;
        d.file().setAt("KEYEQUIPMENTID");
        while (d.file().tryNext() == 0 && clip(d.rec.EquipmentID.str()) == asset)
            if (monthOf(d.rec.Date) == month) return d.rec;
        ADD_FAILURE() << asset << " has no line for month " << month;
        return {};
    }

    // TRK1's line of the month, stored with 500.00 posted in period 1 and the posted flag given; answers
    // its record id.
    uint32_t postLine(int month, uint8_t postedFlag) {
        LocalRecord<GLDEPRRecord> d;
        d.rec.RecordID = line("TRK1", month).RecordID;
        EXPECT_EQ(d.file().tryFetch("KEYRECORDID"), 0);
        d.rec.POSTED = postedFlag;
        d.rec.ACTUALAMOUNT = dec("500.00");
        d.rec.FPPOSTED = 1;
        EXPECT_EQ(d.file().tryUpdate(), 0);
        return d.rec.RecordID;
    }

    // The line form over a line of TRK1, as the equipment module's list opens it.
    static void openLine(uint32_t id, int request) {
        GLDP.RecordID = id;
        access(GLDP).tryFetch("KEYRECORDID");
        EQH.EQUIPMENTID = "TRK1";
        access(EQH).tryFetch("KEYEQUIPMENTID");
        globalRequest() = request;
        UpdateGLDepr();
    }
};

TEST_F(DepreciationTest, AMonthOfThreeMethodsBecomesOneBalancedEntryThatPostingCarriesIntoTheLedger) {
    auto ui = TestDriver::start("CREATEDEPRECIATIONBATCH");
    EXPECT_EQ(ui.title(), "Create a Group of Depreciation Transactions");
    EXPECT_EQ(ui.rowCount("?MonthList"), 2);
    EXPECT_EQ(ui.selectedRow("?MonthList"), 1);
    ASSERT_EQ(ui.rowCount("?LineList"), 3);
    EXPECT_EQ(ui.row("?LineList", 1), (std::vector<std::string>{"CRN1", "Crawler crane", "2,000.00"}));  // DDB
    EXPECT_EQ(ui.row("?LineList", 2), (std::vector<std::string>{"EXC1", "Excavator", "12,000.00"}));  // SYD
    EXPECT_EQ(ui.row("?LineList", 3), (std::vector<std::string>{"TRK1", "Dump truck", "500.00"}));  // SL
    EXPECT_EQ(ui.text("?Total"), "14,500.00");
    EXPECT_EQ(ui.text("?MOD:BATCH"), "7");  // its description holds "depr"
    ui.press("?Proceed");
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer("OK");
    ASSERT_TRUE(ui.finished());

    EXPECT_EQ(entryLines(),
              (std::vector<std::string>{"1 6600 D 2000.00 Depreciation (CRN1) Crawler crane",
                                        "2 6500 D 12000.00 Depreciation (EXC1) Excavator",
                                        "3 6500 D 500.00 Depreciation (TRK1) Dump truck",
                                        "4 1520 C 14000.00 Depreciation", "5 1510 C 500.00 Depreciation"}));
    LocalRecord<GLTRANSGROUPRecord> entry;
    entry.file().setRecordOrder();
    ASSERT_EQ(entry.file().tryNext(), 0);
    EXPECT_EQ(entry.rec.BATCHID, "7");
    EXPECT_EQ(entry.rec.JournalID, "G/J");
    EXPECT_EQ(entry.rec.AutoDepreciation, 1);
    EXPECT_EQ(entry.rec.DEBITS, dec("14500.00"));
    EXPECT_EQ(entry.rec.CREDITS, dec("14500.00"));
    LocalRecord<GLTRANSBRecord> crane;
    crane.rec.RECORDID = line("CRN1", 1).BatchLineID;
    ASSERT_EQ(crane.file().tryFetch("KEYRECORDID"), 0);
    EXPECT_EQ(crane.rec.DETAILTYPE, "Equipment");
    EXPECT_EQ(crane.rec.SubsidiaryID, "E");
    EXPECT_EQ(crane.rec.EquipmentID, "CRN1");
    EXPECT_EQ(crane.rec.CostCategory, "DEPR");

    // Batched but not posted: January is not offered again.
    auto waiting = TestDriver::start("CREATEDEPRECIATIONBATCH");
    EXPECT_EQ(waiting.row("?MonthList", 1), (std::vector<std::string>{"02/2024", "February 2024"}));
    waiting.press("?Close");
    ASSERT_TRUE(waiting.finished());

    const PostingOutcome posted = postBatches({.batches = {7}, .userId = "ABC"});
    ASSERT_TRUE(posted.posted) << posted.failure.text();
    for (const auto& [asset, amount] : std::vector<std::pair<std::string, const char*>>{
             {"TRK1", "500.00"}, {"EXC1", "12000.00"}, {"CRN1", "2000.00"}}) {
        const GLDEPRRecord d = line(asset, 1);
        EXPECT_EQ(d.POSTED, 1) << asset;
        EXPECT_EQ(d.ACTUALAMOUNT, dec(amount)) << asset;
        EXPECT_EQ(d.FPPOSTED, 1) << asset;
        EXPECT_EQ(line(asset, 2).POSTED, 0) << asset;
    }
    // Posted: January is gone for good, and the next batch proposes February.
    auto next = TestDriver::start("CREATEDEPRECIATIONBATCH");
    EXPECT_EQ(next.rowCount("?MonthList"), 1);
    EXPECT_EQ(next.text("?Total"), "13,466.67");  // February: 1,966.67 (DDB) + 11,000.00 (SYD) + 500.00 (SL)
    next.press("?Close");
    ASSERT_TRUE(next.finished());
}

// A locked period takes the month's entry all the same; posting, which weighs every batch's periods,
// is what refuses it, and the lines stay waiting to be posted.
TEST_F(DepreciationTest, ALockedPeriodTakesTheEntryAndPostingRefusesIt) {
    setPeriodStatus(1, "L");
    EXPECT_EQ(batchJanuary(), "Process Complete");
    EXPECT_EQ(rowCount("GLTRANSB"), 5);
    EXPECT_NE(line("TRK1", 1).BatchLineID, 0u);
    const PostingOutcome outcome = postBatches({.batches = {7}, .userId = "ABC"});
    EXPECT_FALSE(outcome.posted);
    EXPECT_EQ(outcome.failure.title(), "Invalid Fiscal Period");
    EXPECT_EQ(line("TRK1", 1).POSTED, 0);
}

// A repeating batch is refused with the focus on the batch; an accumulated-depreciation account the
// ledger lacks is written as the asset names it (posting weighs the accounts, not the batch).
TEST_F(DepreciationTest, ARepeatingBatchIsRefusedAndAnAccountTheLedgerLacksIsWrittenAsNamed) {
    LocalRecord<EQHEADERRecord> truck;
    truck.rec.EQUIPMENTID = "TRK1";
    ASSERT_EQ(truck.file().tryFetch("KEYEQUIPMENTID"), 0);
    truck.rec.AssetAccount = "1599";
    ASSERT_EQ(truck.file().tryUpdate(), 0);
    LocalRecord<GLBATCHRecord> batch;
    batch.rec.BATCHID = 7;
    ASSERT_EQ(batch.file().tryFetch("KEYBATCHID"), 0);
    batch.rec.REPEATING = 1;
    ASSERT_EQ(batch.file().tryUpdate(), 0);
    auto ui = TestDriver::start("CREATEDEPRECIATIONBATCH");
    ui.press("?Proceed");
    EXPECT_EQ(ui.message().title, "Unable to Proceed");
    EXPECT_EQ(
        ui.message().text,
        "Depreciation Entries cannot be created in a Repeating Batch.|Please select a different Transaction Batch "
        "before proceeding.");
    ui.answer("OK");
    EXPECT_EQ(ui.focusedEquate(), "?MOD:BATCH");
    EXPECT_EQ(rowCount("GLTRANSB"), 0);
    batch.rec.REPEATING = 0;
    ASSERT_EQ(batch.file().tryUpdate(), 0);
    ui.press("?Proceed");
    EXPECT_EQ(ui.message().title, "Process Complete");
    ui.answer("OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(entryLines().back(), "5 1599 C 500.00 Depreciation");
}

TEST_F(DepreciationTest, AFailedWriteAnywhereLeavesNothing) {
    GLO_LOGUSERACTIVITY = 0;
    const auto before = companyContents();
    std::string title;
    const int failures = failEachWriteOf([&] { title = batchJanuary(); },
                                         [&] {
                                             EXPECT_NE(title, "Process Complete");
                                             EXPECT_EQ(companyContents(), before);
                                         });
    EXPECT_GE(failures, 9);  // the entry, five lines, three links
    EXPECT_EQ(title, "Process Complete");
    EXPECT_EQ(rowCount("GLTRANSB"), 5);
}

TEST_F(DepreciationTest, TheFixedAssetReportFollowsTheDepreciationByMethod) {
    const std::string text = assetReport(makeDate(2, 10, 2024));
    // February, each by its own method: prior (January), current and the value after February.
    //   CRN1 DDB   2,000.00  1,966.67  116,033.33      EXC1 SYD  12,000.00  11,000.00  55,000.00
    //   TRK1 SL      500.00    500.00   29,000.00
    for (const char* expected : {"Fixed Asset Detail",
                                 "Class:",
                                 "HEAVY",
                                 "CRN1",
                                 "2,000.00",
                                 "1,966.67",
                                 "116,033.33",
                                 "DDB",
                                 "EXC1",
                                 "12,000.00",
                                 "11,000.00",
                                 "55,000.00",
                                 "SYD",
                                 "TRK1",
                                 "29,000.00",
                                 "SL",
                                 "HEAVY Total:",
                                 "12,966.67",
                                 "171,033.33",
                                 "Grand Total:",
                                 "14,500.00",
                                 "13,466.67",
                                 "200,033.33",
                                 "228,000.00",
                                 "Effective Month: 02/2024",
                                 "Subtotalled by Class Code"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// "Export This Report" offers the report's own text file, "QRVEQ.TXT", and writes its rows there:
// the headings, a class's header, each asset with plain amounts, the class's subtotal.
TEST_F(DepreciationTest, TheFixedAssetExportIsOfferedAsItsOwnTextFile) {
    everyAssetFormat(makeDate(2, 10, 2024));
    auto preview = scriptPreviews();
    preview->answerButton("Export This Report");
    auto ui = TestDriver::start(PrintGLAssetReport);
    ASSERT_EQ(ui.dialog().kind, HeadlessDisplay::Dialog::Kind::File) << ui.describe();
    EXPECT_EQ(ui.dialog().file.title, "Save to what Filename?");
    EXPECT_EQ(ui.dialog().file.value, "QRVEQ.TXT");
    const std::filesystem::path file = outputs.path() / "assets.txt";
    ui.answerFile(file.string());
    EXPECT_TRUE(ui.finished()) << ui.describe();
    std::ifstream in(file);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    ASSERT_GE(rows.size(), 9u);
    EXPECT_EQ(rows[1], "Fixed Asset Detail");
    EXPECT_EQ(rows[3], "\t\t\tPurchase\tPurchase\tSalvage\tPrior\tCurrent Month\tCurrent");
    EXPECT_EQ(
        rows[4],
        "Asset ID\tDescription\tClass Code\tDate\tValue\tValue\tDepreciation\tDepreciation\tValue\tMethod\tPeriod");
    EXPECT_EQ(rows[5], "Class: HEAVY");
    EXPECT_EQ(rows[6],
              "CRN1\tCrawler crane\tHEAVY\t12/ 1/23\t120000.00\t0.00\t2000.00\t1966.67\t116033.33\tDDB\t120 Months");
    EXPECT_EQ(rows[8], "\tHEAVY Total:\t198000.00\t0.00\t14000.00\t12966.67\t171033.33");
}

// The readability bars go on with the module's one counter, from where the last shaded report left
// it: three assets and the grand total shade bands 1 to 4 of the cycle, and printed again 5, 6, 1
// and 2 (plain, plain, shaded, shaded).
TEST_F(DepreciationTest, TheFixedAssetReportsBarsGoOnFromWhereTheLastShadedReportLeftThem) {
    constexpr int kBars = 14155735;
    const uint32_t format = assetFormat([](EQLIMITSRecord& f) {
        f.ReportTitle = "Shaded";
        f.COLORBARS = 1;
        f.BarColor = kBars;
    });
    auto preview = scriptPreviews();
    ReadabilityBarCounter = 0;  // as the module is loaded
    // Whether each asset's line and the grand total stood on a coloured band, in print order.
    const auto printBarred = [&] {
        REPORTFILTER.set(Str<3000>(std::to_string(format)));
        auto ui = TestDriver::start(PrintGLAssetReport);
        EXPECT_TRUE(ui.finished()) << ui.describe();
        std::vector<bool> barred;
        const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
        if (shown.empty()) return barred;
        for (const Page& p : shown.back().pages)
            for (const TextRun& t : p.texts) {
                if (t.control != "?EQH:EQUIPMENTID" && t.control != "?GRANDTOTALCaption") continue;
                bool coloured = false;
                for (const BoxRun& b : p.boxes)
                    coloured = coloured || (b.fill == kBars && b.box.y <= t.box.y && t.box.y < b.box.y + b.box.h);
                barred.push_back(coloured);
            }
        return barred;
    };
    using Bars = std::vector<bool>;
    EXPECT_EQ(printBarred(), (Bars{true, true, true, false}));
    EXPECT_EQ(printBarred(), (Bars{false, false, true, true}));
}

// An effective month before the assets' first lines: no depreciation, and each asset's current
// value is the value of its last line (29,000.00 + 55,000.00 + 116,033.33).
TEST_F(DepreciationTest, BeforeTheFirstLineTheCurrentValueIsTheLastLinesValue) {
    const std::string text = assetReport(makeDate(11, 10, 2023));
    for (const char* expected : {"29,000.00", "55,000.00", "116,033.33", "200,033.33", "228,000.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// The figures of one asset by the effective month: a month's line gives its value; after the last
// line, the last line's value, or the purchase value where that is zero; before the first line, the
// last line's value; the second user-defined method is no method.
TEST(AssetFiguresTest, TheCurrentValueByTheEffectiveMonth) {
    std::vector<GLDEPRRecord> lines(2);
    lines[0].Date = makeDate(1, 31, 2024);
    lines[0].SLAMOUNT = dec("600.00");
    lines[0].SLVALUE = dec("600.00");
    lines[0].UD2Amount = dec("600.00");
    lines[0].UD2Value = dec("600.00");
    lines[1].Date = makeDate(2, 29, 2024);
    lines[1].SLAMOUNT = dec("600.00");
    lines[1].SLVALUE = dec("0");
    const struct {
        int method;
        Date month;
        const char *prior, *current, *value;
    } cases[] = {{1, makeDate(2, 1, 2024), "600.00", "600.00", "1200.00"},  // fully depreciated: the purchase value
                 {1, makeDate(1, 1, 2024), "0.00", "600.00", "600.00"},
                 {1, makeDate(12, 1, 2023), "0.00", "0.00", "1200.00"},  // the last line's 0: the purchase value
                 {1, makeDate(6, 1, 2024), "1200.00", "0.00", "1200.00"},
                 {5, makeDate(1, 1, 2024), "0.00", "0.00", "1200.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.method) + " " + std::to_string(monthOf(c.month)));
        const AssetFigures f = assetFigures(c.method, dec("1200.00"), lines, c.month);
        EXPECT_EQ(f.prior, dec(c.prior));
        EXPECT_EQ(f.current, dec(c.current));
        EXPECT_EQ(f.value, dec(c.value));
    }
    EXPECT_EQ(methodLabel(5), "");
    lines[1].SLVALUE = dec("300.00");
    EXPECT_EQ(assetFigures(1, dec("1200.00"), lines, makeDate(12, 1, 2023)).value, dec("300.00"));
}

TEST_F(DepreciationTest, DeletingAnAssetTakesItsLinesNotesAndFilesButLeavesOtherAssetsAlone) {
    addAsset(
        {.id = "TRK10", .description = "Pickup", .cost = "20000.00", .months = 36, .purchased = makeDate(1, 1, 2024)});
    addDepreciationLine("TRK10", makeDate(1, 31, 2024), {"555.56", "19444.44"});
    addNote("EQHeader", "TRK1", "Bought at auction", "TRK1");
    addNote("EQHeader", "TRK10", "Pickup note", "TRK10");
    auto ui = TestDriver::start("BROWSEFIXEDASSETS");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 4);
    EXPECT_EQ(ui.row("?Browse:1", 3), (std::vector<std::string>{"TRK1", "Dump truck", "Straight Line"}));
    ui.pick("?Browse:1", 3).press("?Delete");
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("No");
    EXPECT_EQ(rowCount("GLDEPR"), 7);
    ui.press("?Delete").answer("Yes");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 3);
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(rowCount("GLDEPR"), 5);
    EXPECT_EQ(rowCount("NOTES"), 1);
    EXPECT_EQ(rowCount("EQHEADER"), 3);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Deleted fixed asset (TRK1) Dump truck"}));
}

// Viewed, the list opens no form and deletes nothing: Insert and Change stay, tied to no list; Delete,
// whose own steps would remove the asset's lines, notes and files, is disabled; the depreciation
// batch opens as from the list at work.
TEST_F(DepreciationTest, AViewedAssetListOpensNoFormDeletesNothingAndStillMakesTheBatch) {
    auto ui = TestDriver::start("BROWSEFIXEDASSETS", ViewRecord);
    ASSERT_EQ(ui.rowCount("?Browse:1"), 3);
    EXPECT_FALSE(ui.enabled("?Delete"));
    ui.pick("?Browse:1", 1);
    for (const char* button : {"?Insert", "?Change"}) {
        SCOPED_TRACE(button);
        ui.press(button);
        EXPECT_EQ(ui.title(), "Fixed Assets");
    }
    ui.doubleClick("?Browse:1", 1);
    EXPECT_EQ(ui.title(), "Fixed Assets");
    ASSERT_TRUE(ui.enabled("?Depreciation"));
    ui.press("?Depreciation");
    EXPECT_EQ(ui.title(), "Create a Group of Depreciation Transactions");
    ui.press("?Close");
    EXPECT_EQ(ui.title(), "Fixed Assets");
    ui.press("?Close");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(rowCount("EQHEADER"), 3);
    EXPECT_EQ(rowCount("GLDEPR"), 6);
}

TEST_F(DepreciationTest, ANewAssetGetsItsMonthlyLines) {
    auto ui = TestDriver::start("UPDATEEQHEADER", InsertRecord);
    ui.type("?EQH:EQUIPMENTID", "skid1").type("?EQH:DESCRIPTION", "Skid steer").type("?EQH:PURCHASEDATE", "3/5/24");
    ui.type("?EQH:PURCHASEVALUE", "36000").type("?EQH:SALVAGEVALUE", "0").type("?EQH:DEPRECIATIONYEARS", "36");
    ui.type("?EQH:AssetAccount", "1510").press("?OK");
    ASSERT_TRUE(ui.finished());
    EXPECT_EQ(line("SKID1", 3).SLAMOUNT, dec("1000.00"));
    EXPECT_EQ(rowCount("GLDEPR"), 6 + 36);
}

// The amount and period posted show as text; "Edit" puts an entry in the place of each, with the
// period's lookup, and takes them away again. Viewed, "Edit" shows the entries too, read-only, and the
// lookup opens no list.
TEST_F(DepreciationTest, EditSwapsThePostingTextsForEntries) {
    const uint32_t id = postLine(1, 0);
    for (const int request : {ChangeRecord, ViewRecord}) {
        auto ui = TestDriver::start([id, request] { openLine(id, request); });
        auto shows = [&](bool entries) {
            for (const char* equate : {"?GLDP:ACTUALAMOUNT", "?GLDP:FPPOSTED", "?PeriodLookup"})
                EXPECT_EQ(ui.visible(equate), entries) << request << " " << equate;
            for (const char* equate : {"?ActualAmountText", "?FPPostedText"})
                EXPECT_EQ(ui.visible(equate), !entries) << request << " " << equate;
        };
        shows(false);
        EXPECT_EQ(ui.text("?ActualAmountText"), "500.00");
        EXPECT_EQ(ui.text("?FPPostedText"), "1");
        ui.check("?EDITFIELDS");
        shows(true);
        if (request == ChangeRecord) {
            ui.type("?GLDP:ACTUALAMOUNT", "250");
            ui.check("?EDITFIELDS", false);
            shows(false);
            EXPECT_EQ(ui.text("?ActualAmountText"), "250.00");
        } else {
            EXPECT_TRUE(ui.control("?GLDP:ACTUALAMOUNT").isReadOnly());
            ui.press("?PeriodLookup");
            EXPECT_EQ(ui.title(), "View Record");  // no period list
        }
        ui.press("?Cancel");
        ASSERT_TRUE(ui.finished());
    }
}

// A line taken back from posting (no amount, no period) is marked not posted on OK, with no message
// of the form's own; the next line's Ctrl+' recalls the figures of the line saved last.
TEST_F(DepreciationTest, ALineTakenBackFromPostingIsMarkedNotPostedAtOnce) {
    // The line, then the next month's, in the same thread (as from the equipment module's list).
    const uint32_t january = postLine(1, 1), february = line("TRK1", 2).RecordID;
    auto ui = TestDriver::start([january, february] {
        for (const uint32_t id : {january, february}) openLine(id, ChangeRecord);
    });
    EXPECT_EQ(ui.text("?GLDP:FPPOSTEDLABEL"), "JAN24");
    ui.check("?EDITFIELDS").type("?GLDP:ACTUALAMOUNT", "0").type("?GLDP:FPPOSTED", "0");
    EXPECT_EQ(ui.text("?GLDP:FPPOSTEDLABEL"), "");
    ui.type("?GLDP:SLAMOUNT", "480").press("?OK");
    EXPECT_FALSE(ui.showsMessage());
    EXPECT_EQ(line("TRK1", 1).POSTED, 0);
    EXPECT_EQ(line("TRK1", 1).SLAMOUNT, dec("480.00"));

    ASSERT_EQ(ui.title(), "Changing a Line Item");  // February's
    EXPECT_EQ(ui.text("?GLDP:SLAMOUNT"), "500.00");
    ui.key("?GLDP:SLAMOUNT", Key::CtrlQuote);
    EXPECT_EQ(ui.text("?GLDP:SLAMOUNT"), "480.00");
    ui.press("?Cancel");
    ASSERT_TRUE(ui.finished());
}

}  // namespace
