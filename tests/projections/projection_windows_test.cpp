// The projection windows driven as a user drives them: the list, the projection form with its
// checks, months and Cancel, the month and discretionary-item forms, and the reports it prints.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "data/glfiscal.h"
#include "frame/procedure_frame.h"
#include "data/glmaster.h"
#include "data/glprojection.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "projections/month_values_form.h"
#include "projections/projection_item_procedures.h"
#include "projections/projection_months.h"
#include "projections/projection_procedures.h"
#include "projections/projection_rows.h"
#include "runtime/values/clock.h"
#include "runtime/values/text.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "runtime/reports/printer.h"
#include "runtime/reports/report_command.h"
#include "suite/records/limits.h"
#include "suite/records/notes.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"
#include "support/write_faults.h"

namespace qrv {
namespace {

template <class R, class F>
void add(F fill) {
    LocalRecord<R> r;
    fill(r.rec);
    ASSERT_EQ(r.file().tryInsert(), 0) << r.file().fileName();
}

class ProjectionWindows : public ::testing::Test {
protected:
    void SetUp() override {
        setDataFolder(folder.path().string());
        setControlFolder(folder.path().string());
        DATAPATH.set(Str<255>(folder.path().string()));
        USERID.set(Str<3>("ABC"));
        GLO_PRINTPREVIEW = 1;
        setPreviewSink(preview);
        setFixedClock(makeDate(12, 1, 2026), makeTime(9, 30));
        qrvtest::seedMonthlyPeriods(2026, 24);  // 13 is January 2027
        qrvtest::seedAccount(qrvtest::AccountSeed{.number = "1000", .type = "C"});
        for (const char* a : {"1100", "2000", "3000", "3900", "5000"}) qrvtest::seedAccount(a);
        qrvtest::seedAccount(qrvtest::AccountSeed{.number = "4000", .debitCredit = "C", .type = "S"});
        add<GLSTMTRecord>([](GLSTMTRecord& s) {
            s.StatementID = 1;
            s.Description = "Standard";
        });
        item(1, "BALANCE SHEET", "H", false, {});
        item(2, "Cash", "S", false, {"1000"});
        item(3, "Receivables", "S", false, {"1100"});
        item(4, "Payables", "S", false, {"2000"}, "C");
        item(5, "Retained Earnings", "S", false, {"3000"}, "C");
        item(6, "Current Earnings", "S", false, {"3900"}, "C");
        item(7, "Sales", "S", true, {"4000"}, "C");
        item(8, "Cost of Sales", "S", false, {"5000"});
        LocalRecord<SYSTEMSRecord> setup;
        setup.rec.ARAccount = "1100";
        setup.rec.APAccount = "2000";
        setup.rec.RetainedEarningsAccount = "3000";
        setup.rec.CurrentEarningsAccount = "3900";
        ASSERT_EQ(setup.file().tryInsert(), 0);
    }
    void TearDown() override {
        COMPANYNAME.set(Str<50>());
        setPreviewSink(nullptr);
        clearFixedClock();
        GLO_PRINTPREVIEW = 1;
    }
    static void item(uint16_t id, const char* text, const char* type, bool start, std::vector<const char*> accounts,
                     const char* side = "D") {
        add<GLGROUPRecord>([&](GLGROUPRecord& g) {
            g.GROUPID = id;
            g.SortID = id;
            g.Description = text;
            g.TYPE = type;
            g.STATEMENTSTART = start ? 1 : 0;
            g.StatementID = 1;
            g.HEADINGTYPE = "C";
            g.CREDITDEBIT = side;
        });
        for (const char* a : accounts)
            add<GLGRPMEMRecord>([&](GLGRPMEMRecord& m) {
                m.GROUPID = id;
                m.TYPE = "A";
                m.MemberAccount = a;
            });
    }
    // A heading line item of the format: its text and kind ("L", "C", "P").
    static void heading(uint16_t id, const char* text, const char* kind) {
        add<GLGROUPRecord>([&](GLGROUPRecord& g) {
            g.GROUPID = g.SortID = id;
            g.Description = text;
            g.TYPE = "H";
            g.HEADINGTYPE = kind;
            g.StatementID = 1;
        });
    }
    static uint32_t addProjection(const char* title, const char* owner = "ABC", uint8_t locked = 0) {
        LocalRecord<GLLIMITSRecord> p;
        p.rec.REPORT = "Projections";
        p.rec.ReportTitle = title;
        p.rec.USERID = owner;
        p.rec.LOCKED = locked;
        p.rec.TYPEINCOME = 1;
        p.rec.TYPEL = 100;
        p.rec.CheckFrom = "March";
        p.rec.COMPAREPERIOD = 2;
        p.rec.FPFROM = 13;
        EXPECT_EQ(p.file().tryInsert(), 0);
        Date start;
        EXPECT_TRUE(BuildMonths(p.rec.LimitID, makeDate(1, 15, 2027), start).ok());
        p.rec.DATEFROM = start;
        EXPECT_EQ(p.file().tryUpdate(), 0);
        return p.rec.LimitID;
    }
    // A note of the projection: 11/30/2026, "Bank", "Line of credit renewed".
    static void addBankNote(uint32_t id) {
        add<NOTESRecord>([&](NOTESRecord& n) {
            n.FILENAME = kProjectionNotesEntity;
            n.ENTITYID = std::to_string(id);
            n.Date = makeDate(11, 30, 2026);
            n.HEADING = "Bank";
            n.NOTE = "Line of credit renewed";
        });
    }
    // The projection form on a stored projection, its header in the form thread's buffer.
    static std::function<void()> changing(uint32_t id) {
        return [id] {
            LocalRecord<GLLIMITSRecord> p;
            p.rec.LimitID = id;
            if (p.file().tryFetch("KEYLIMITID") == 0) GLL = p.rec;
            UpdateProjections();
        };
    }
    static std::vector<GLLIMITSRecord> projections() {
        std::vector<GLLIMITSRecord> out;
        LocalRecord<GLLIMITSRecord> p;
        p.file().set("KEYLIMITID");
        while (p.file().tryNext() == 0) out.push_back(p.rec);
        return out;
    }
    test::ScratchFolder folder;
    std::shared_ptr<ScriptedPreviewSink> preview = std::make_shared<ScriptedPreviewSink>();
};

TEST_F(ProjectionWindows, ANewProjectionGetsItsMonthsPeriodAndCashLine) {
    auto ui = TestDriver::start("BROWSEGLPROJECTIONS");
    EXPECT_EQ(ui.title(), "General Ledger Projections / Modeling");
    ui.press("?Insert");
    ui.type("?GLL:ReportTitle", "Bonding 2027");
    ui.type("?GLL:DATEFROM", "01/2027");
    EXPECT_EQ(ui.text("?FiscalDescription"), "January 2027 )");
    ui.choose("?GLL:CheckFrom", "March");
    ui.choose("?CashItem", "     Cash");
    ui.press("?OK");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    ASSERT_EQ(ui.rowCount("?Browse:1"), 1);
    ui.press("?Close");
    const auto stored = projections();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].REPORT.str(), "Projections");
    EXPECT_EQ(stored[0].USERID.str(), "ABC");
    EXPECT_EQ(stored[0].DATEFROM, makeDate(1, 15, 2027));
    EXPECT_EQ(static_cast<const Decimal&>(stored[0].FPFROM), Decimal(13));
    EXPECT_EQ(stored[0].COMPAREPERIOD, 2);
    EXPECT_EQ(readProjectionRows(stored[0].LimitID).months.size(), 36u);
}

TEST_F(ProjectionWindows, ANewProjectionOfACompanyWithSeveralFormatsStartsOnItsFirstFormat) {
    {  // the company keeps several formats and its first is numbered 7
        LocalRecord<GLSTMTRecord> format;
        format.rec.StatementID = 1;
        ASSERT_EQ(format.file().tryFetch("KEYSTATEMENTID"), 0);
        format.rec.StatementID = 7;
        ASSERT_EQ(format.file().tryUpdate(), 0);
        LocalRecord<GLGROUPRecord> item;
        item.file().setRecordOrder();
        std::vector<GLGROUPRecord> items;
        while (item.file().tryNext() == 0) items.push_back(item.rec);
        for (GLGROUPRecord& g : items) {
            item.rec = g;
            ASSERT_EQ(item.file().tryFetch("KEYGROUPID"), 0);
            item.rec.StatementID = 7;
            ASSERT_EQ(item.file().tryUpdate(), 0);
        }
        LocalRecord<SYSTEMSRecord> setup;
        setup.file().setRecordOrder();
        ASSERT_EQ(setup.file().tryNext(), 0);
        setup.rec.MultipleStatements = 1;
        ASSERT_EQ(setup.file().tryUpdate(), 0);
    }
    auto ui = TestDriver::start(UpdateProjections, InsertRecord);
    ui.type("?GLL:ReportTitle", "Two Formats");
    ui.type("?GLL:DATEFROM", "01/2027");
    ui.choose("?GLL:CheckFrom", "March");
    ui.choose("?CashItem", "     Cash");
    ui.press("?OK");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    const auto stored = projections();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].TYPEINCOME, 7);
}

// What the form writes at once stays whatever its Cancel: the months as moved, the percentages as
// spread and the header as written before a report. A new projection closed without OK goes with
// all that was written for it.
TEST_F(ProjectionWindows, CancelKeepsWhatWasWrittenAndANewProjectionLeavesNothing) {
    const uint32_t id = addProjection("Kept");
    const auto before = qrvtest::companyContents();
    {  // a new projection, months built and a report printed, then cancelled
        auto ui = TestDriver::start(UpdateProjections, InsertRecord);
        ui.type("?GLL:ReportTitle", "Dropped");
        ui.type("?GLL:DATEFROM", "03/2027");
        ui.choose("?GLL:CheckFrom", "March");
        ui.choose("?CashItem", "     Cash");
        ui.chooseTab("?Sheet", "Analysis");
        ui.press("?PrintCashFlow").answer("&Summary");
        EXPECT_EQ(projections().size(), 2u);  // the header was written for the report
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
    EXPECT_EQ(qrvtest::companyContents(), before);
    {  // a stored one: its months moved and percentages spread, a report printed, then cancelled
        auto ui = TestDriver::start(changing(id), ChangeRecord);
        ui.type("?GLL:DATEFROM", "06/2027");
        ui.chooseTab("?Sheet", "Cash / Credit");
        ui.type("?GLL:TYPEL", "50");
        ui.type("?GLL:TYPEM", "50");
        ui.press("?ApplyCollections");
        ui.chooseTab("?Sheet", "General Information");
        ui.type("?GLL:ReportTitle", "Kept for the bank");
        ui.chooseTab("?Sheet", "Analysis");
        ui.press("?PrintIncome").answer("&Detail");
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
    const ProjectionRows kept = readProjectionRows(id);
    ASSERT_EQ(kept.months.size(), 36u);
    EXPECT_EQ(kept.months[0].Date, makeDate(6, 15, 2027));
    EXPECT_EQ(kept.months[0].PERCENT30 + 0, 50);
    EXPECT_EQ(kept.months[0].PERCENT60 + 0, 50);
    ASSERT_TRUE(kept.header);
    EXPECT_EQ(clip(kept.header->ReportTitle.str()), "Kept for the bank");
    EXPECT_EQ(kept.header->DATEFROM, makeDate(6, 15, 2027));
    EXPECT_EQ(kept.header->TRIALBALTYPE.str(), "D");
}

TEST_F(ProjectionWindows, TheChecksComeInTheirOrder) {
    auto ui = TestDriver::start(UpdateProjections, InsertRecord);
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Please supply a Description for this projection.");
    EXPECT_EQ(ui.message().title, "Missing Information");
    ui.answer("OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text,
              "Please select a Valid Balace Sheet Line Item to be used for reporting Cash Transactions.");
    ui.answer("OK");
    EXPECT_FALSE(ui.finished());
    ui.press("?Cancel");
}

// Without a starting period the projection may start from zero figures: "Supply Fiscal Period?"
// comes before the year end is asked for, and after either answer neither the year end nor the
// cash line item is asked for (the cash line item must still be a valid one).
TEST_F(ProjectionWindows, WithoutAStartingPeriodTheQuestionComesFirstAndTheYearEndIsNotAsked) {
    for (const char* reply : {"&No", "&Yes"}) {
        SCOPED_TRACE(reply);
        auto ui = TestDriver::start(UpdateProjections, InsertRecord);
        ui.type("?GLL:ReportTitle", "From Zero");
        ui.type("?GLL:DATEFROM", "01/2031");  // in no fiscal period: the period stays blank
        ASSERT_EQ(ui.text("?GLL:FPFROM"), "");
        ui.choose("?CashItem", "     Cash");
        ui.press("?OK");
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().title, "Supply Fiscal Period?");
        EXPECT_EQ(ui.message().buttons, (std::vector<std::string>{"&No", "&Yes"}));
        ui.answer(reply);
        EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
        if (std::string_view(reply) == "&No") {
            EXPECT_TRUE(ui.finished()) << ui.describe();
            ASSERT_EQ(projections().size(), 1u);
            EXPECT_EQ(clip(projections()[0].CheckFrom.str()), "");
        } else {
            EXPECT_FALSE(ui.finished());
            EXPECT_EQ(ui.focusedEquate(), "?GLL:FPFROM");
            ui.press("?Cancel");
        }
    }
}

// The starting period runs from the first fiscal period on file to the last.
TEST_F(ProjectionWindows, TheStartingPeriodStaysWithinThePeriodsOnFile) {
    auto ui = TestDriver::start(changing(addProjection("Periods")), ChangeRecord);
    ui.type("?GLL:FPFROM", "23").key("?GLL:FPFROM", Key::Up).key("?GLL:FPFROM", Key::Up);
    EXPECT_EQ(ui.text("?GLL:FPFROM"), "24");
    ui.type("?GLL:FPFROM", "2").key("?GLL:FPFROM", Key::Down).key("?GLL:FPFROM", Key::Down);
    EXPECT_EQ(ui.text("?GLL:FPFROM"), "1");
    ui.press("?Cancel");
}

TEST_F(ProjectionWindows, CollectionPercentagesMustAddUpBeforeTheyReachEveryMonth) {
    const uint32_t id = addProjection("Percent");
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Cash / Credit");
    ui.type("?GLL:TYPEL", "50");
    ui.type("?GLL:TYPEM", "30");
    ui.type("?GLL:TYPES", "30");
    ui.press("?ApplyCollections");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The three percentage fields must add up to 100.");
    ui.answer("OK");
    EXPECT_EQ(readProjectionRows(id).months[0].PERCENT30, 100);
    for (const char* f : {"?GLL:TYPEL", "?GLL:TYPEM", "?GLL:TYPES"}) ui.type(f, "0");
    ui.press("?ApplyCollections");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Confirm Reset to Zero");
    ui.answer("&Yes");
    for (const auto& m : readProjectionRows(id).months) EXPECT_EQ(m.PERCENT30 + m.PERCENT60 + m.PERCENT90, 0);
    ui.press("?OK");
}

// The list asks, then hands the projection to the form, whose own question deletes it with its
// rows and notes; a No there keeps all of it, notes included.
TEST_F(ProjectionWindows, ALockedProjectionOfAnotherUserIsNotDeletedAndTheFormAsksAgain) {
    addProjection("Theirs", "XYZ", 1);
    const uint32_t mine = addProjection("Mine");
    addBankNote(mine);
    auto ui = TestDriver::start("BROWSEGLPROJECTIONS");
    ASSERT_EQ(ui.rowCount("?Browse:1"), 2);
    ui.pick("?Browse:1", 2);  // "Theirs"
    ui.press("?Delete");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "This projection is locked and can only be modified or deleted by user XYZ.");
    ui.answer("OK");
    ui.pick("?Browse:1", 1);  // "Mine"
    for (const char* formAnswer : {"Cancel", "OK"}) {
        SCOPED_TRACE(formAnswer);
        ui.key("?Browse:1", Key::Delete);
        ASSERT_TRUE(ui.showsMessage());
        EXPECT_EQ(ui.message().text, "Are you sure you want to delete the highlighted record?");
        ui.key(Key::Enter);  // the first button, Yes
        ASSERT_TRUE(ui.showsMessage());  // the form's own confirmation
        EXPECT_EQ(ui.message().title, "Confirm Delete");
        ui.answer(formAnswer);
        const ProjectionRows rows = readProjectionRows(mine);
        if (std::string_view(formAnswer) == "Cancel") {
            EXPECT_EQ(ui.rowCount("?Browse:1"), 2);
            EXPECT_EQ(rows.notes.size(), 1u);
            EXPECT_EQ(rows.months.size(), 36u);
        } else {
            EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
            EXPECT_TRUE(rows.notes.empty());
            EXPECT_TRUE(rows.months.empty());
            EXPECT_FALSE(rows.header);
        }
    }
    ui.press("?Close");
}

// A note that cannot be deleted shows the runtime's error text and " Deleting Notes" in a box
// without a caption or an icon; nothing of the projection goes.
TEST_F(ProjectionWindows, ANoteThatCannotBeDeletedIsToldWithoutCaptionOrIcon) {
    const uint32_t id = addProjection("Mine");
    addBankNote(id);
    const auto sql = [&](const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() / kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << text;
        sqlite3_close(db);
    };
    sql("CREATE TRIGGER refused BEFORE DELETE ON NOTES BEGIN SELECT RAISE(ABORT, 'the test refuses this write'); "
        "END;");
    auto ui = TestDriver::start("BROWSEGLPROJECTIONS");
    ui.pick("?Browse:1", 1).press("?Delete");
    ui.answer("&Yes");  // the list's question
    ui.answer("OK");  // the form's
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "");
    EXPECT_EQ(ui.message().icon, Icon::None);
    EXPECT_EQ(ui.message().text, "the test refuses this write Deleting Notes");
    ui.answer(1);
    const ProjectionRows rows = readProjectionRows(id);
    EXPECT_TRUE(rows.header);
    EXPECT_EQ(rows.notes.size(), 1u);
    EXPECT_EQ(rows.months.size(), 36u);
    sql("DROP TRIGGER refused");
    ui.press("?Close");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

TEST_F(ProjectionWindows, AMonthsCashAndCollectionsKeepInStep) {
    const uint32_t id = addProjection("Month");
    GLPM = readProjectionRows(id).months[0];
    {
        LocalRecord<GLPMONTHRecord> m;
        m.rec.RECORDID = GLPM.RECORDID;
        ASSERT_EQ(m.file().tryFetch("KEYRECORDID"), 0);
        m.rec.TOTALSALES = Decimal(10000);
        ASSERT_EQ(m.file().tryUpdate(), 0);
        GLPM = m.rec;
    }
    const GLPMONTHRecord month = GLPM;
    auto ui = TestDriver::start(
        [month] {
            GLPM = month;
            ProcedureRegistry::instance().call("UPDATEGLPMONTH");
        },
        ChangeRecord);
    ui.type("?GLPM:PERCENTCASH", "25");
    EXPECT_EQ(ui.text("?GLPM:AMOUNTCASH"), "2,500.00");
    ui.type("?GLPM:AMOUNTCASH", "1234");
    EXPECT_EQ(ui.text("?GLPM:PERCENTCASH"), "12.34");
    ui.type("?GLPM:PERCENT30", "50");
    ui.type("?GLPM:PERCENT60", "30");
    ui.type("?GLPM:PERCENT90", "10");
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "The three percentages must add up to 100%.");
    ui.answer("OK");
    ui.type("?GLPM:PERCENT90", "20");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished());
    const GLPMONTHRecord saved = readProjectionRows(id).months[0];
    EXPECT_EQ(static_cast<const Decimal&>(saved.AMOUNTCASH), Decimal(1234));
    EXPECT_EQ(saved.PERCENT90, 20);

    // A cash amount whose percent of the month's sales is more than the percent holds is refused,
    // the amount and the percent kept as they were.
    auto again = TestDriver::start(
        [saved] {
            GLPM = saved;
            ProcedureRegistry::instance().call("UPDATEGLPMONTH");
        },
        ChangeRecord);
    again.type("?GLPM:AMOUNTCASH", "200000");
    ASSERT_TRUE(again.showsMessage());
    EXPECT_EQ(again.message().text,
              "A cash amount of more than 999.99 percent of the month's projected sales cannot be kept.");
    again.answer(1);
    EXPECT_EQ(again.focusedEquate(), "?GLPM:AMOUNTCASH");
    EXPECT_EQ(again.text("?GLPM:AMOUNTCASH"), "1,234.00");
    EXPECT_EQ(again.text("?GLPM:PERCENTCASH"), "12.34");
    again.press("?Cancel");
    EXPECT_TRUE(again.finished());
}

TEST_F(ProjectionWindows, NewDebtAsksForItsTermRateAndInterestLine) {
    const uint32_t id = addProjection("Debt");
    const GLLIMITSRecord header = projections()[0];
    auto ui = TestDriver::start(
        [header] {
            GLL = header;
            ProcedureRegistry::instance().call("UPDATEGLPDISC");
        },
        InsertRecord);
    ui.choose("?GLPD:TYPE", "New Long Term Debt");
    EXPECT_TRUE(ui.visible("?GLPD:RATE"));
    EXPECT_FALSE(ui.visible("?GLPD:USEFULLIFE"));
    ui.type("?GLPD:Description", "Truck loan");
    ui.choose("?GLPD:MONTHDESC", "Feb 2027");
    ui.type("?GLPD:AMOUNT", "10000");
    ui.pick("?LineItemList", 4);  // Payables
    ui.type("?GLPD:RATE", "8");
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text, "Please indicate a Term (in months) for repayment of this New Long Term Debt.");
    ui.answer("OK");
    ui.type("?GLPD:RATE", "0");
    ui.type("?GLPD:TERM", "60");
    ui.press("?OK");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Keep Zero Interest Rate?");
    ui.answer("&Keep Zero");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text,
              "Please indicate which Financial Statement Line Item is to be used for reporting the interest "
              "expense for repayment of this New Long Term Debt.");
    ui.answer("OK");
    ui.pick("?ExpenseItemList", 1);  // the heading: not a valid line item
    ui.press("?OK");
    ui.answer("&Keep Zero");  // asked at every OK while the rate is 0
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text,
              "Please select a Valid Financial Statement Line Item to be used for reporting the interest "
              "expense for repayment of this New Long Term Debt.");
    ui.answer("OK");
    ui.pick("?ExpenseItemList", 8);  // Cost of Sales
    ui.press("?OK");
    ui.answer("&Keep Zero");
    EXPECT_TRUE(ui.finished());
    const auto items = readProjectionRows(id).discretionary;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Month, 2);
    EXPECT_EQ(items[0].GroupID, 4);
    EXPECT_EQ(items[0].ExpenseGroupID, 8);
    EXPECT_EQ(items[0].TERM, 60);
}

// The line-item lists of a sales item and of a discretionary item stand under their prompts, their
// one column of descriptions without a heading; the second list of a discretionary item under a
// caption of two lines.
TEST_F(ProjectionWindows, TheLineItemListsHaveNoColumnHeadings) {
    addProjection("Lists");
    const GLLIMITSRecord header = projections()[0];
    const auto headings = [](const TestDriver& ui, const char* list) {
        std::vector<std::string> out;
        for (const ListColumn& c : ui.control(list).listColumns()) out.push_back(c.header);
        return out;
    };
    for (const char* procedure : {"sales", "UPDATEGLPDISC"}) {
        SCOPED_TRACE(procedure);
        auto ui = TestDriver::start(
            [header, procedure] {
                GLL = header;
                if (std::string_view(procedure) == "sales") UpdateGLPSales();
                else ProcedureRegistry::instance().call(procedure);
            },
            InsertRecord);
        const bool sales = std::string_view(procedure) == "sales";
        if (!sales) ui.choose("?GLPD:TYPE", "Fixed Asset Purchase");
        using Listed = std::vector<std::pair<std::string, std::string>>;  // a list and its prompt
        const Listed lists =
            sales ? Listed{{"?SalesItemList", "?SalesItem:Prompt"}, {"?CostItemList", "?CostItem:Prompt"}}
                  : Listed{{"?LineItemList", "?LineItem:Prompt"}};
        for (const auto& [list, prompt] : lists) {
            EXPECT_EQ(headings(ui, list.c_str()), std::vector<std::string>{""}) << list;
            EXPECT_EQ(ui.text(prompt), "Financial Statement Line Item") << prompt;
        }
        if (!sales) {
            EXPECT_EQ(headings(ui, "?ExpenseItemList"), std::vector<std::string>{""});
            EXPECT_EQ(ui.text("?ExpenseItem:Prompt"), "Depreciation Expense");
            EXPECT_EQ(ui.text("?ExpenseItem:Prompt2"), "Line Item");
        }
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished()) << ui.describe();
    }
}

// A sales item viewed: its window has no caption of its own, only the action text.
TEST_F(ProjectionWindows, ASalesItemViewedIsCaptionedViewRecord) {
    const uint32_t id = addProjection("Viewed");
    const GLLIMITSRecord header = projections()[0];
    LocalRecord<GLPSALESRecord> item;
    item.rec.LIMITID = id;
    item.rec.Description = "Remodels";
    ASSERT_EQ(item.file().tryInsert(), 0);
    auto ui = TestDriver::start(
        [header, sale = item.rec] {
            GLL = header;
            GLPS = sale;
            UpdateGLPSales();
        },
        ViewRecord);
    EXPECT_EQ(ui.title(), "View Record");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished()) << ui.describe();
}

// The item forms move between fields with Enter, offer the edit menu on a right click and keep the
// letter case chosen for their description; the month form moves and offers the menu too, and the
// projection form keeps the letter case of its description.
TEST_F(ProjectionWindows, TheFormsMoveWithEnterOfferTheEditMenuAndKeepTheLetterCase) {
    const uint32_t id = addProjection("Frame");
    const GLLIMITSRecord header = projections()[0];
    struct Case {
        void (*procedure)();
        const char* description;  // the field with its letter case
        const char* next;  // where Enter in it leads
    };
    for (const Case& c : {Case{UpdateGLPSales, "?GLPS:Description", "?GLPS:AMOUNT"},
                          Case{UpdateGLPExp, "?GLPE:Description", "?MonthList"},
                          Case{UpdateGLPDisc, "?GLPD:Description", "?GLPD:MONTHDESC"}}) {
        SCOPED_TRACE(c.description);
        auto ui = TestDriver::start(
            [header, procedure = c.procedure] {
                GLL = header;
                procedure();
            },
            InsertRecord);
        ui.click(c.description, ProcedureFrame::kLetterCaseKey);
        ASSERT_TRUE(ui.showsPopup());
        ui.choosePopup("   ALL CAPS");
        ui.type(c.description, "truck");
        EXPECT_EQ(ui.text(c.description), "TRUCK");
        ui.display().setClipboard("x");
        ui.rightClick(c.description);
        ASSERT_TRUE(ui.showsPopup());
        EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"~&Copy", "~Cu&t", "&Paste"}));
        ui.dismissPopup();
        ui.key(c.description, Key::Enter);
        EXPECT_EQ(ui.focusedEquate(), c.next);
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
    {
        const GLPMONTHRecord month = readProjectionRows(id).months[0];
        auto ui = TestDriver::start(
            [month] {
                GLPM = month;
                ProcedureRegistry::instance().call("UPDATEGLPMONTH");
            },
            ChangeRecord);
        ui.display().setClipboard("x");
        ui.rightClick("?GLPM:PERCENTCASH");
        EXPECT_TRUE(ui.showsPopup());
        ui.dismissPopup();
        ui.key("?GLPM:PERCENTCASH", Key::Enter);
        EXPECT_EQ(ui.focusedEquate(), "?GLPM:AMOUNTCASH");
        ui.press("?Cancel");
    }
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.click("?GLL:ReportTitle", ProcedureFrame::kLetterCaseKey);
    ASSERT_TRUE(ui.showsPopup());
    ui.choosePopup("   Capitalized Text");
    ui.type("?GLL:ReportTitle", "bonding plan");
    EXPECT_EQ(ui.text("?GLL:ReportTitle"), "Bonding Plan");
    ui.press("?Cancel");
}

// In the window of one month's quantity or expense Enter moves from the figure to OK, and Enter on OK
// takes the figure and opens the next month.
TEST_F(ProjectionWindows, TheMonthWindowsMoveWithEnter) {
    addProjection("Month Keys");
    const GLLIMITSRecord header = projections()[0];
    struct Case {
        void (*procedure)();
        const char* change;
        const char* title;
    };
    for (const Case& c : {Case{UpdateGLPSales, "?ChangeQuantity", "Projected Sales"},
                          Case{UpdateGLPExp, "?ChangeAmount", "Projected Expense"}}) {
        SCOPED_TRACE(c.title);
        auto ui = TestDriver::start(
            [header, procedure = c.procedure] {
                GLL = header;
                procedure();
            },
            InsertRecord);
        ui.press(c.change);
        ASSERT_EQ(ui.title(), c.title);
        const std::string first = ui.text("?Month");
        ui.type("?Figure", "5");
        EXPECT_EQ(ui.focusedEquate(), "?Figure");
        ui.key("?Figure", Key::Enter);
        EXPECT_EQ(ui.focusedEquate(), "?OK");
        EXPECT_EQ(ui.text("?Month"), first);
        ui.key("?OK", Key::Enter);
        ASSERT_EQ(ui.title(), c.title);
        EXPECT_NE(ui.text("?Month"), first);
        ui.press("?Cancel");
        EXPECT_EQ(clip(leftJustify(ui.cell("?MonthList", 1, 2))), "5.00");
        ui.press("?Cancel");
        EXPECT_TRUE(ui.finished());
    }
}

// 10 remodels sold in the projection's first month at 100.00, each costing 60.00.
void addRemodels(uint32_t id) {
    add<GLPSALESRecord>([&](GLPSALESRecord& s) {
        s.LIMITID = id;
        s.Description = "Remodels";
        s.Quantity[0] = Decimal(10);
        s.AMOUNT = Decimal(100);
        s.COST = Decimal(60);
        s.SalesGroupID = 7;
        s.CostGroupID = 8;
    });
}

// "Change All Quantities" of a sales item and "Change All Expense Amounts" of an expense line set
// one figure into every month, as the month lists show at once and OK stores with the totals.
TEST_F(ProjectionWindows, ChangeAllSetsEveryMonthOfASalesItemAndOfAnExpense) {
    const uint32_t id = addProjection("Every Month");
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Sales && COGS");
    ui.press("?SalesInsert");
    ui.type("?GLPS:Description", "Remodels");
    ui.type("?GLPS:AMOUNT", "100");
    ui.type("?GLPS:COST", "60");
    ui.pick("?SalesItemList", 7);  // Sales
    ui.pick("?CostItemList", 8);  // Cost of Sales
    ui.press("?ChangeAll");
    ASSERT_EQ(ui.title(), "Change All Quantities");
    EXPECT_EQ(ui.text("?Figure"), "0.00");
    ui.type("?Figure", "3");
    ui.press("?OK");  // "Proceed"
    ASSERT_EQ(ui.rowCount("?MonthList"), 36);
    const auto shown = [&](int row, int column) { return clip(leftJustify(ui.cell("?MonthList", row, column))); };
    for (int row : {1, 20, 36}) EXPECT_EQ(shown(row, 2) + " " + shown(row, 4), "3.00 300.00") << row;
    ui.press("?OK");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;

    ui.chooseTab("?Sheet", "General Expenses");
    ui.press("?ExpenseInsert");
    ui.type("?GLPE:Account", "5000");
    ui.type("?GLPE:Description", "Site costs");
    ui.press("?ChangeAll");
    ASSERT_EQ(ui.title(), "Change All Expense Amounts");
    EXPECT_EQ(ui.text("?Figure"), "");
    ui.type("?Figure", "1000");
    ui.press("?OK");
    for (int row : {1, 20, 36}) EXPECT_EQ(shown(row, 2), "1,000.00") << row;
    ui.press("?OK");
    ASSERT_FALSE(ui.showsMessage()) << ui.message().text;
    ui.press("?OK");
    EXPECT_TRUE(ui.finished()) << ui.describe();

    const ProjectionRows stored = readProjectionRows(id);
    ASSERT_EQ(stored.sales.size(), 1u);
    for (const Decimal& q : monthFigures(stored.sales[0].Quantity)) EXPECT_EQ(q, Decimal(3));
    EXPECT_EQ(static_cast<const Decimal&>(stored.sales[0].TOTALAMOUNT), Decimal(10800));
    EXPECT_EQ(static_cast<const Decimal&>(stored.sales[0].TOTALCOST), Decimal(6480));
    ASSERT_EQ(stored.expenses.size(), 1u);
    EXPECT_EQ(static_cast<const Decimal&>(stored.expenses[0].TOTAL), Decimal(36000));
}

// The notes go out as a list headed by the projection's title as the form holds it; a projection
// without notes has nothing to send.
TEST_F(ProjectionWindows, TheNotesAreSentWithTheProjectionsTitle) {
    const uint32_t id = addProjection("Bonding 2027");
    const uint32_t bare = addProjection("No Notes");
    addBankNote(id);
    {
        auto ui = TestDriver::start(changing(bare), ChangeRecord);
        ui.chooseTab("?Sheet", "Notes");
        EXPECT_FALSE(ui.enabled("?NoteSendTo"));
        ui.press("?Cancel");
    }
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Notes");
    EXPECT_EQ(ui.control("?NoteSendTo").tip(), "Send List Contents to ...");
    ui.click("?NoteList", Key::MouseRight);
    ASSERT_TRUE(ui.showsPopup());
    const std::vector<std::string> items = ui.popupItems();
    EXPECT_NE(std::find(items.begin(), items.end(), "SendTo"), items.end());
    ui.choosePopup("SendTo").choosePopup("&Clipboard");
    EXPECT_EQ(ui.display().clipboard(),
              "Notes for Projection: Bonding 2027\nDate\tHeading\tNote\n11/30/2026\tBank\tLine of credit renewed\n");
    ui.chooseTab("?Sheet", "General Information");
    ui.type("?GLL:ReportTitle", "Bonding 2028");
    ui.chooseTab("?Sheet", "Notes");
    ui.press("?NoteSendTo").choosePopup("&Clipboard");
    EXPECT_EQ(ui.display().clipboard().substr(0, 35), "Notes for Projection: Bonding 2028\n");
    ui.press("?Cancel");
}

// The notes' text file is named by their heading, as a file name can hold it; where the user's
// clipboard will not take the notes, the user is told and keeps them as that text file instead.
TEST_F(ProjectionWindows, TheNotesTextFileIsNamedByTheirHeading) {
    const uint32_t id = addProjection("Bonding: 2028");
    addBankNote(id);
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Notes");
    ui.press("?NoteSendTo").choosePopup("&Text File...");
    EXPECT_EQ(ui.dialog().file.value, "Notes for Projection Bonding 2028.txt");
    ui.cancelDialog();

    ui.display().refuseClipboard(true);
    ui.press("?NoteSendTo").choosePopup("&Clipboard");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().text,
              "The list could not be put on the clipboard: the clipboard would not take it.\n"
              "Save the list as a text file instead?");
    ui.answer("&Yes");
    EXPECT_EQ(ui.dialog().file.value, "Notes for Projection Bonding 2028.txt");
    test::ScratchFolder folder;
    const std::filesystem::path file = folder.path() / "notes.txt";
    ui.answerFile(file.string());
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "Notes for Projection: Bonding: 2028\nDate\tHeading\tNote\n11/30/2026\tBank\tLine of credit renewed\n");
    ui.press("?Cancel");
}

// A right click on each print button offers to preview or to print at once; printing at once sends
// the report to the printer and leaves the next press previewing again.
TEST_F(ProjectionWindows, EachPrintButtonOffersPreviewOrPrinterOnARightClick) {
    const uint32_t id = addProjection("Printing");
    addRemodels(id);
    test::ScratchFolder spool;
    struct SpooledPrinter {  // the printer spools into the folder for the test's length
        explicit SpooledPrinter(const std::filesystem::path& folder) {
            Printer::instance().configure({"lp", "", folder});
        }
        ~SpooledPrinter() { Printer::instance().configure(saved); }
        PrinterSettings saved = Printer::instance().settings();
    } printer(spool.path());
    const auto spooled = [&] {
        return std::distance(std::filesystem::directory_iterator(spool.path()), std::filesystem::directory_iterator());
    };
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Analysis");
    for (const auto& [button, answer] : {std::pair{"?PrintCashFlow", "&Summary"}, std::pair{"?PrintIncome", "&Summary"},
                                         std::pair{"?PrintBalanceSheets", "&Proceed"}}) {
        SCOPED_TRACE(button);
        const size_t previewed = preview->shown().size();
        const auto printed = spooled();
        ui.click(button, Key::MouseRight);
        ASSERT_TRUE(ui.showsPopup());
        EXPECT_EQ(ui.popupItems(), (std::vector<std::string>{"&Preview the Report to Screen",
                                                             "Print Report Directly to Default Printer", "Cancel"}));
        ui.choosePopup("Cancel");
        EXPECT_FALSE(ui.showsMessage());
        ui.click(button, Key::MouseRight).choosePopup("Print Report Directly to Default Printer");
        ui.answer(answer);
        EXPECT_EQ(preview->shown().size(), previewed);
        EXPECT_EQ(spooled(), printed + 1);
        EXPECT_EQ(GLO_PRINTPREVIEW.load(), 1);
        ui.click(button, Key::MouseRight).choosePopup("&Preview the Report to Screen");
        ui.answer(answer);
        EXPECT_EQ(preview->shown().size(), previewed + 1);
        EXPECT_EQ(spooled(), printed + 1);
    }
    ui.press("?Cancel");
}

// The months list: the collection percentages under "Credit Sales", each with its percent sign.
TEST_F(ProjectionWindows, TheMonthsListGroupsTheCollectionPercentagesUnderCreditSales) {
    const uint32_t id = addProjection("Months");
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Cash / Credit");
    const std::vector<ListColumn>& columns = ui.control("?MonthList").listColumns();
    ASSERT_EQ(columns.size(), 6u);
    for (size_t c = 0; c < columns.size(); ++c)
        EXPECT_EQ(columns[c].group, c < 3 ? "" : "Credit Sales") << columns[c].header;
    const auto shown = [&](int column) { return clip(leftJustify(ui.cell("?MonthList", 1, column))); };
    EXPECT_EQ(shown(4) + " " + shown(5) + " " + shown(6), "100% 0% 0%");
    EXPECT_EQ(ui.text("?GLL:TYPEL"), "100%");
    ui.press("?Cancel");
}

// On the Cash / Credit tab the collection percentages follow their prompt, as the cash percentage
// follows its own: the tab holds them directly, in a group of none.
TEST_F(ProjectionWindows, TheCollectionPercentagesFollowTheirPromptOnTheTab) {
    const uint32_t id = addProjection("Months");
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Cash / Credit");
    const int tab = ui.control("?Tab:CashCredit").id();
    std::vector<std::string> onTab;
    for (const auto& c : ui.window().controls())
        if (c->parentId() == tab)
            onTab.push_back(c->kind() == ControlKind::Prompt || c->kind() == ControlKind::Button ? c->text()
                                                                                                 : c->equate());
    EXPECT_EQ(onTab, (std::vector<std::string>{"?MonthList", "Change", "Global Cash Sales Percentage", "?GLL:TYPEE",
                                               "Apply to All", "Global Credit Collection Allocation Percentages",
                                               "30 Days", "?GLL:TYPEL", "60 Days", "?GLL:TYPEM", "90 Days",
                                               "?GLL:TYPES", "Apply to All"}));
    EXPECT_TRUE(ui.visible("?Collection:Prompt"));
    ui.type("?GLL:TYPEM", "20");
    EXPECT_EQ(ui.text("?GLL:TYPEM"), "20%");
    ui.press("?Cancel");
}

bool pdfToolsPresent() {
    return runCommand({"sh", "-c", "command -v qpdf > /dev/null && command -v pdftotext > /dev/null"}).ok;
}

// The report's PDF, written from its preview: sound by qpdf, and its text.
std::string checkedPdfText(const std::filesystem::path& pdf) {
    EXPECT_TRUE(runCommand({"sh", "-c", "qpdf --check \"$0\" > /dev/null", pdf.string()}).ok) << pdf;
    const std::string text = pdf.string() + ".txt";
    if (!runCommand({"sh", "-c", "pdftotext -layout \"$0\" \"$1\"", pdf.string(), text}).ok) return {};
    std::ifstream in(text);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A report started by its exported name for the projection, to a PDF in `folder`, and that PDF's text.
std::string printedPdfText(ScriptedPreviewSink& preview, const char* procedure, uint32_t id,
                           const std::filesystem::path& folder) {
    preview.answerButton("Generate PDF File");
    REPORTFILTER.set(Str<3000>(std::to_string(id)));
    const std::filesystem::path pdf = folder / (std::string(procedure) + ".pdf");
    auto report = TestDriver::start(procedure);
    report.answerFile(pdf.string());
    EXPECT_EQ(report.message().title, "View PDF?");
    EXPECT_EQ(report.message().icon, Icon::None) << procedure;  // the projections' reports show none
    report.answer("&No");
    EXPECT_TRUE(report.finished()) << report.describe();
    return checkedPdfText(pdf);
}

TEST_F(ProjectionWindows, TheThreeReportsPrintSoundPdfs) {
    if (!pdfToolsPresent()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
    const uint32_t id = addProjection("Reports");
    addRemodels(id);
    test::ScratchFolder output;
    const auto has = [](const std::string& text, const char* what) { return text.find(what) != std::string::npos; };

    preview->answerButton("Generate PDF File");
    auto ui = TestDriver::start(changing(id), ChangeRecord);
    ui.chooseTab("?Sheet", "Analysis");
    ui.press("?PrintCashFlow");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Select Report Format");
    ui.answer("&Summary");
    ui.answerFile((output.path() / "cash.pdf").string());
    ui.answer("&No");
    ui.press("?OK");
    EXPECT_TRUE(ui.finished()) << ui.describe();
    std::string text = checkedPdfText(output.path() / "cash.pdf");
    // 1,000.00 of sales in January collected in February; their cost of sales is no row of the cash
    // flow, so 1,000.00 by the March year end.
    for (const char* line :
         {"Cash Flow Projection Summary", "Accounts Receivable Collection", "1000.00", "Ending Cash Balance"})
        EXPECT_TRUE(has(text, line)) << line << "\n" << text;
    for (const char* line : {"Accounts Payable Payments", "400.00"})
        EXPECT_FALSE(has(text, line)) << line << "\n" << text;

    for (const auto& [procedure, lines] :
         {std::pair<const char*, std::vector<const char*>>{
              "PRINTPROJECTEDSTATEMENT", {"Projected Income Statement", "Sales", "1000", "100.0%", "60.0%"}},
          {"PRINTPROFORMABALANCESHEETS", {"Pro Forma Balance Sheets", "Receivables", "Ending Retained Earnings"}}}) {
        text = printedPdfText(*preview, procedure, id, output.path());
        for (const char* line : lines) EXPECT_TRUE(has(text, line)) << procedure << ": " << line << "\n" << text;
    }
}

// The pro-forma balance sheets and the projected income statement's summary, printed through the
// projection form and read as text. Worked by hand: cash and retained earnings open at 10,000.00;
// 10 remodels at 100.00 sold in January on credit (collected in February) cost 600.00 (paid in
// February): 400.00 of income by the March year end, closed into retained earnings after it.
class ProjectionPrintedPages : public ProjectionWindows {
protected:
    void SetUp() override {
        ProjectionWindows::SetUp();
        for (const auto& [account, opening] : {std::pair{"1000", "10000.00"}, std::pair{"3000", "-10000.00"}})
            openWith(account, opening);
        id = addProjection("Remodels");
        addRemodels(id);
    }
    // The account's balance in the period before the projection's first.
    static void openWith(const char* account, const char* balance) {
        LocalRecord<GLBALRecord> b;
        b.rec.AccountNumber = account;
        b.rec.FiscalPeriod = 12;
        ASSERT_EQ(b.file().tryFetch("KEYACCOUNTFP"), 0);
        b.rec.RunningBalance = Decimal::fromString(balance);
        ASSERT_EQ(b.file().tryUpdate(), 0);
    }
    // A "Common Stock" line item (account 3100) after the earnings, the income statement moved down.
    static void commonStockLine() {
        for (const uint16_t moved : {8, 7}) {
            LocalRecord<GLGROUPRecord> g;
            g.rec.GROUPID = moved;
            ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
            g.rec.SortID = static_cast<uint16_t>(moved + 10);
            ASSERT_EQ(g.file().tryUpdate(), 0);
        }
        qrvtest::seedAccount("3100");
        item(9, "Common Stock", "S", false, {"3100"}, "C");
        LocalRecord<GLGROUPRecord> g;
        g.rec.GROUPID = 9;
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.SortID = 7;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    // The projection's "Additional Equity/Capital" of `amount` into the line item in month 1.
    void invest(const char* amount, uint16_t lineItem) const {
        add<GLPDISCRecord>([&](GLPDISCRecord& d) {
            d.LIMITID = id;
            d.Description = "Owners' capital";
            d.TYPE = "Additional Equity/Capital";
            d.AMOUNT = Decimal::fromString(amount);
            d.Month = 1;
            d.GroupID = lineItem;
        });
    }
    // Retained and current earnings on one line item, as the demo company's format has them.
    static void earningsOnOneLine() {
        LocalRecord<GLGRPMEMRecord> m;
        m.rec.MemberAccount = "3900";
        ASSERT_EQ(m.file().tryFetch("KEYMEMBERACCOUNT"), 0);
        m.rec.GROUPID = 5;
        ASSERT_EQ(m.file().tryUpdate(), 0);
    }
    // Prints from the projection form with the button and answer given; the pages' lines (runs of
    // blanks made one) and the export rows of the report printed.
    std::pair<std::vector<std::string>, std::vector<std::string>> print(const char* button, const char* answer) {
        const size_t before = preview->shown().size();
        auto exported = std::make_shared<std::vector<std::string>>();
        auto ui = TestDriver::start(
            [this, exported] {
                changing(id)();
                for (const RxQueueRow& r : *RXQUEUE.lock()) exported->push_back(r.Line.str());
            },
            ChangeRecord);
        ui.chooseTab("?Sheet", "Analysis");
        ui.press(button);
        ui.answer(answer);
        ui.press("?OK");
        EXPECT_TRUE(ui.finished()) << ui.describe();
        std::vector<std::string> lines;
        EXPECT_EQ(preview->shown().size(), before + 1);
        const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
        if (shown.size() == before + 1)
            for (const Page& page : shown.back().pages) {
                std::istringstream text(page.plainText());
                for (std::string line; std::getline(text, line);) {
                    std::string collapsed;
                    for (char c : line)
                        if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += c;
                    lines.push_back(collapsed);
                }
            }
        return {lines, *exported};
    }
    // Prints from the projection form with the button and answer given, each report that prints
    // exported from its preview ("Export This Report"): the text of each file, in print order.
    std::vector<std::string> exportedFiles(const char* button, const char* answer) {
        const int reports = std::string_view(answer) == "&Both" ? 2 : 1;
        for (int i = 0; i < reports; ++i) preview->answerButton("Export This Report");
        auto ui = TestDriver::start(changing(id), ChangeRecord);
        ui.chooseTab("?Sheet", "Analysis");
        ui.press(button);
        ui.answer(answer);
        std::vector<std::string> texts;
        for (int i = 0; i < reports; ++i) {
            const std::filesystem::path file = output.path() / ("export" + std::to_string(++exports) + ".txt");
            EXPECT_EQ(ui.dialog().file.title, "Save to what Filename?") << ui.describe();
            ui.answerFile(file.string());
            std::ifstream in(file);
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ui.press("?OK");
        EXPECT_TRUE(ui.finished()) << ui.describe();
        return texts;
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    }
    uint32_t id = 0;
    test::ScratchFolder output;
    int exports = 0;
};

// Assets of 10,000.00 and then 10,400.00 at each year end, matched by the equity: on separate lines
// the year's income shows on current earnings until it is closed; on one line both together.
TEST_F(ProjectionPrintedPages, ProFormaBalanceSheetsBalanceInEveryYear) {
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "one earnings line" : "two earnings lines");
        if (together) earningsOnOneLine();
        const std::vector<std::string> lines = print("?PrintBalanceSheets", "&Proceed").first;
        std::vector<std::string> expected = {
            "Current Projected End of First Year Projected End of Second Year Projected End of Third Year",
            "(Jan 2027) (Mar 2027) (Mar 2028) (Mar 2029)",
            "Cash 10000.00 10400.00 10400.00 10400.00",
            "Receivables 0.00 0.00 0.00 0.00",
            "Payables 0.00 0.00 0.00 0.00",
            together ? "Retained Earnings 10000.00 10400.00 10400.00 10400.00"
                     : "Retained Earnings 10000.00 10000.00 10400.00 10400.00",
            together ? "Current Earnings 0.00 0.00 0.00 0.00" : "Current Earnings 0.00 400.00 0.00 0.00",
            "Beginning Retained Earnings 10000.00 10400.00 10400.00",
            "(+) Net Income 400.00 0.00 0.00",
            "(-) Dividends / Withdrawals 0.00 0.00 0.00",
            "Ending Retained Earnings 10400.00 10400.00 10400.00",
        };
        for (const std::string& line : expected)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << joined(lines);
    }
}

// The owners' equity of retained and current earnings on lines of their own: each year ends with
// the retained-earnings line's balance once the year is closed into it (its balance at the next year
// end), as the balance sheet beside it shows, whatever was invested in another line. Worked by hand:
// 4,000.00 invested in Common Stock in January with the 400.00 of income by March leaves cash at
// 14,400.00, retained earnings at 10,400.00 after the close; the statement does not foot. The current
// earnings close whole: 50.00 on the current-earnings account at the start is closed with the year's
// 400.00. Retained and current earnings on one line foot every year, the investment among them.
TEST_F(ProjectionPrintedPages, TheOwnersEquityEndsWithTheRetainedEarningsLine) {
    const struct {
        const char* name;
        bool together;
        const char* currentEarningsOpening;
        std::vector<std::string> lines;
    } cases[] = {
        {"apart, with an investment",
         false,
         nullptr,
         {"Cash 10000.00 14400.00 14400.00 14400.00", "Retained Earnings 10000.00 10000.00 10400.00 10400.00",
          "Current Earnings 0.00 400.00 0.00 0.00", "Common Stock 0.00 4000.00 4000.00 4000.00",
          "Beginning Retained Earnings 10000.00 10400.00 10400.00", "(+) New Investment 4000.00 0.00 0.00",
          "(+) Net Income 400.00 0.00 0.00", "Ending Retained Earnings 10400.00 10400.00 10400.00"}},
        {"apart, current earnings open at 50.00",
         false,
         "-50.00",
         {"Cash 10050.00 14450.00 14450.00 14450.00", "Retained Earnings 10000.00 10000.00 10450.00 10450.00",
          "Current Earnings 50.00 450.00 0.00 0.00", "Beginning Retained Earnings 10000.00 10450.00 10450.00",
          "(+) Net Income 450.00 0.00 0.00", "Ending Retained Earnings 10450.00 10450.00 10450.00"}},
        {"together, with an investment",
         true,
         nullptr,
         {"Cash 10000.00 14400.00 14400.00 14400.00", "Retained Earnings 10000.00 10400.00 10400.00 10400.00",
          "Common Stock 0.00 4000.00 4000.00 4000.00", "Beginning Retained Earnings 10000.00 14400.00 14400.00",
          "(+) New Investment 4000.00 0.00 0.00", "(+) Net Income 400.00 0.00 0.00",
          "Ending Retained Earnings 14400.00 14400.00 14400.00"}},
    };
    commonStockLine();
    invest("4000.00", 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.currentEarningsOpening) {
            openWith("1000", "10050.00");
            openWith("3900", c.currentEarningsOpening);
        }
        if (c.together) earningsOnOneLine();
        const std::vector<std::string> lines = print("?PrintBalanceSheets", "&Proceed").first;
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << joined(lines);
        if (c.currentEarningsOpening) {
            openWith("1000", "10000.00");
            openWith("3900", "0.00");
        }
    }
}

// The cash flow's summary prints three blocks side by side, one a year under the year's name: each
// block has every row's description beside its amount, and every section heading. By hand, as the
// export below: the sale collected in February is the first year's only movement of cash.
TEST_F(ProjectionPrintedPages, TheCashFlowSummaryPrintsEachYearAsABlockOfItsOwn) {
    const std::vector<std::string> lines = print("?PrintCashFlow", "&Summary").first;
    const auto threeTimes = [](const std::string& text, const char* a1, const char* a2, const char* a3) {
        std::string line;
        for (const char* amount : {a1, a2, a3}) {
            line += (line.empty() ? "" : " ") + text;
            if (*amount) line += std::string(" ") + amount;
        }
        return line;
    };
    for (const std::string& line :
         {std::string("First Year Second Year Third Year"),
          threeTimes("Beginning Cash Balance", "10000.00", "11000.00", "11000.00"),
          threeTimes("Cash Receipts", "", "", ""),
          threeTimes("Accounts Receivable Collection", "1000.00", "0.00", "0.00"),
          threeTimes("Cash Disbursements", "", "", ""), threeTimes("Net Cash Flow", "1000.00", "0.00", "0.00"),
          threeTimes("Adjustments to Net Cash Flow", "", "", ""),
          threeTimes("Withdrawals/Dividends", "0.00", "0.00", "0.00"),
          threeTimes("Ending Cash Balance", "11000.00", "11000.00", "11000.00")})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << joined(lines);
}

// The summary's year headings carry each fiscal year's last month, on the page and in the export.
TEST_F(ProjectionPrintedPages, TheIncomeSummaryNamesEachYearsEndMonth) {
    const auto [lines, exported] = print("?PrintIncome", "&Summary");
    const auto years =
        std::find(lines.begin(), lines.end(), "End Of First Year % End Of Second Year % End Of Third Year %");
    ASSERT_NE(years, lines.end()) << joined(lines);
    EXPECT_EQ(*std::next(years), "Mar 2027 Mar 2028 Mar 2029") << joined(lines);
    const auto row = std::find(exported.begin(), exported.end(),
                               "\t\tEnd of First Year\t\t\tEnd of Second Year\t\t\tEnd of Third Year");
    ASSERT_NE(row, exported.end()) << joined(exported);
    EXPECT_EQ(*std::next(row), "\t\tMar 2027\t\t\tMar 2028\t\t\tMar 2029") << joined(exported);
}

// "[Date]" in a heading is the end of the period the projection's header names as its last
// (GLL:FPTO), an empty date when it names none.
TEST_F(ProjectionPrintedPages, TheDateMacroIsTheEndOfTheHeadersLastPeriod) {
    heading(9, "Forecast as of [Date]", "L");
    for (const auto& [last, line] : {std::pair{0, "Forecast as of"}, std::pair{14, "Forecast as of 2/28/27"}}) {
        LocalRecord<GLLIMITSRecord> header;
        header.rec.LimitID = id;
        ASSERT_EQ(header.file().tryFetch("KEYLIMITID"), 0);
        header.rec.FPTO = Decimal(last);
        ASSERT_EQ(header.file().tryUpdate(), 0);
        const std::vector<std::string> lines = print("?PrintIncome", "&Summary").first;
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << joined(lines);
    }
}

// The detail's three years run on one after the other: only a page-heading line item breaks the
// page, once something is printed, and a page begun in a year carries that year's title.
TEST_F(ProjectionPrintedPages, TheIncomeDetailBreaksPagesOnlyAtPageHeadings) {
    const auto printedPages = [&] {
        print("?PrintIncome", "&Detail");
        std::vector<std::string> texts;
        const std::vector<ScriptedPreviewSink::Shown> shown = preview->shown();
        for (const Page& page : shown.back().pages) texts.push_back(page.plainText());
        return texts;
    };
    const auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    std::vector<std::string> pages = printedPages();  // the format has no page heading
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(count(pages[0], "Projected Income Statement for First Year"), 1u) << pages[0];
    EXPECT_EQ(count(pages[0], "Second Year"), 0u) << pages[0];
    EXPECT_EQ(count(pages[0], "Cost of Sales"), 3u) << pages[0];

    // A page heading after the cost of sales, whose text prints nothing, and a left heading after it.
    heading(9, "Expenses", "P");
    heading(10, "Overheads", "L");
    pages = printedPages();
    ASSERT_EQ(pages.size(), 4u);
    for (const auto& [page, year] : {std::pair{0, "First"}, {1, "First"}, {2, "Second"}, {3, "Third"}}) {
        EXPECT_EQ(count(pages[page], std::string("Projected Income Statement for ") + year + " Year"), 1u)
            << page << "\n"
            << pages[page];
        EXPECT_EQ(count(pages[page], "Expenses"), 0u) << page << "\n" << pages[page];
        EXPECT_EQ(count(pages[page], "Overheads"), page == 0 ? 0u : 1u) << page << "\n" << pages[page];
    }
    EXPECT_EQ(count(pages[1], "Cost of Sales"), 1u) << pages[1];  // the second year's, after the first's break
}

// The progress window names what it generates: the income statement (a company without
// departments), the balance sheet.
TEST_F(ProjectionPrintedPages, TheProgressWindowNamesWhatItGenerates) {
    for (const auto& [button, answer, caption] :
         {std::tuple{"?PrintIncome", "&Summary", "Generating Income Statement"},
          std::tuple{"?PrintBalanceSheets", "&Proceed", "Generating Balance Sheet"}}) {
        TestDriver::Options o;
        o.request = ChangeRecord;
        o.recordShown = true;
        auto ui = TestDriver::start(changing(id), o);
        ui.chooseTab("?Sheet", "Analysis");
        ui.press(button);
        ui.answer(answer);
        ui.press("?OK");
        ASSERT_TRUE(ui.finished()) << ui.describe();
        std::vector<std::string> titles;
        for (const HeadlessDisplay::WindowShown& w : ui.shownOverTime()) titles.push_back(w.title);
        EXPECT_NE(std::find(titles.begin(), titles.end(), caption), titles.end()) << caption;
    }
}

// ---- the text exports, cell for cell: spreadsheets read them ----

// An export row: the cells joined by tabs.
std::string tabbed(const std::vector<std::string>& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
    return out;
}

// A file's text: each row and a line end.
std::string fileOf(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

// A month-by-month row: the text, twelve months (0.00 but those given, by column 1..12) and the total.
std::string monthsRow(const std::string& text, const std::map<int, std::string>& months, const std::string& total) {
    std::vector<std::string> cells = {text};
    for (int m = 1; m <= 12; ++m) cells.push_back(months.count(m) ? months.at(m) : "0.00");
    cells.push_back(total);
    return tabbed(cells);
}

const std::vector<std::string> kAdjustments = {
    "Purchase of Fixed Assets",  "Sale of Fixed Assets",          "New Debt",
    "Additional Equity/Capital", "Interest Payments on New Debt", "Principal Payments on New Debt",
    "Withdrawals/Dividends",     "Provision for Income Taxes"};

// The fiscal year ends in March: the first year's columns start with nine empty months, January
// to March 2027 in the last three; the sale collected in February is the only movement of cash,
// its cost of sales no row of the cash flow.
// The heading before the ending balance is one no-break space, which prints an empty line.
TEST_F(ProjectionPrintedPages, TheCashFlowExportsItsYearsAndItsSummaryCellForCell) {
    const std::string noBreakSpace = "\u00A0";
    COMPANYNAME.set(Str<50>("Hillside Builders"));
    const std::vector<std::string> files = exportedFiles("?PrintCashFlow", "&Both");
    ASSERT_EQ(files.size(), 2u);

    std::vector<std::string> detail;
    const char* years[] = {"First", "Second", "Third"};
    for (int y = 0; y < 3; ++y) {
        std::vector<std::string> headings = {""};
        for (int m = 1; m <= 12; ++m) {
            const int month = 12 * y + m - 9;  // projection month in this column
            static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
            headings.push_back(
                month < 1 ? "" : std::string(names[(month - 1) % 12]) + " " + std::to_string(2027 + (month - 1) / 12));
        }
        headings.push_back("Total");
        const bool first = y == 0;
        const std::map<int, std::string> none, collected = first ? std::map<int, std::string>{{11, "1,000.00"}} : none,
                                               net = collected;
        std::map<int, std::string> opening, closing;
        for (int m = 1; m <= 12; ++m) {
            if (!first) opening[m] = closing[m] = "11,000.00";
        }
        if (first) {
            opening = {{10, "10,000.00"}, {11, "10,000.00"}, {12, "11,000.00"}};
            closing = {{10, "10,000.00"}, {11, "11,000.00"}, {12, "11,000.00"}};
        }
        const std::vector<std::string> page = {
            "Hillside Builders",
            std::string("Monthly Cash Flow Projection for ") + years[y] + " Year",
            "",
            tabbed(headings),
            monthsRow("Beginning Cash Balance", opening, "0.00"),
            "",
            "Cash Receipts",
            monthsRow("Cash Sales", none, "0.00"),
            monthsRow("Accounts Receivable Collection", collected, first ? "1,000.00" : "0.00"),
            monthsRow("Total Cash Receipts", collected, first ? "1,000.00" : "0.00"),
            "",
            "Cash Disbursements",
            monthsRow("Total Cash Disbursements", none, "0.00"),
            monthsRow("Net Cash Flow", net, first ? "1,000.00" : "0.00"),
            "",
            "Adjustments to Net Cash Flow"};
        detail.insert(detail.end(), page.begin(), page.end());
        for (const std::string& a : kAdjustments) detail.push_back(monthsRow(a, none, "0.00"));
        detail.push_back(monthsRow("Adjusted Net Cash Flow", net, first ? "1,000.00" : "0.00"));
        detail.insert(detail.end(), {"", noBreakSpace, monthsRow("Ending Cash Balance", closing, "0.00")});
        if (y < 2) detail.insert(detail.end(), 4, "");
    }
    EXPECT_EQ(files[0], fileOf(detail));

    // Each year a block of four cells: the text under the year's name, an empty cell, the amount.
    const auto years3 = [](const std::string& text, const char* a1, const char* a2, const char* a3) {
        return tabbed({"", text, "", a1, "", text, "", a2, "", text, "", a3, ""});
    };
    const auto heading = [](const std::string& text) { return tabbed({"", text, "", "", "", text, "", "", "", text}); };
    std::vector<std::string> summary = {"\tFirst Year\t\t\t\tSecond Year\t\t\t\tThird Year",
                                        years3("Beginning Cash Balance", "10,000.00", "11,000.00", "11,000.00"),
                                        heading("Cash Receipts"),
                                        years3("Cash Sales", "0.00", "0.00", "0.00"),
                                        years3("Accounts Receivable Collection", "1,000.00", "0.00", "0.00"),
                                        years3("Total Cash Receipts", "1,000.00", "0.00", "0.00"),
                                        heading("Cash Disbursements"),
                                        years3("Total Cash Disbursements", "0.00", "0.00", "0.00"),
                                        years3("Net Cash Flow", "1,000.00", "0.00", "0.00"),
                                        heading("Adjustments to Net Cash Flow")};
    for (const std::string& a : kAdjustments) summary.push_back(years3(a, "0.00", "0.00", "0.00"));
    summary.push_back(years3("Adjusted Net Cash Flow", "1,000.00", "0.00", "0.00"));
    summary.push_back(heading(noBreakSpace));
    summary.push_back(years3("Ending Cash Balance", "11,000.00", "11,000.00", "11,000.00"));
    EXPECT_EQ(files[1], fileOf(summary));
}

// A gross profit total, a page heading after it, a column heading, an empty heading and a centered
// one: the summary's lines of ten cells under its two rows of year headings; the detail's months, the
// page heading's break (four empty rows, the title, an empty row; its text prints nothing more), the
// column heading with the months, an empty row, and nothing of the centered heading's text.
TEST_F(ProjectionPrintedPages, TheIncomeStatementExportsItsYearsAndItsSummaryCellForCell) {
    COMPANYNAME.set(Str<50>("Hillside Builders"));
    add<GLGROUPRecord>([](GLGROUPRecord& g) {
        g.GROUPID = g.SortID = 9;
        g.Description = "Gross Profit";
        g.TYPE = "T";
        g.StatementID = 1;
        g.CREDITDEBIT = "C";
    });
    for (uint16_t member : {7, 8})
        add<GLGRPMEMRecord>([&](GLGRPMEMRecord& m) {
            m.GROUPID = 9;
            m.TYPE = "I";
            m.MEMBERGROUP = member;
        });
    heading(10, "Operating Expenses", "P");
    heading(11, "Account[Heading]", "L");
    heading(12, "", "C");
    heading(13, "Forecast [Today]", "C");
    const std::vector<std::string> files = exportedFiles("?PrintIncome", "&Both");
    ASSERT_EQ(files.size(), 2u);

    std::vector<std::string> detail = {"Hillside Builders", "Projected Income Statement for First Year", ""};
    const char* years[] = {"First", "Second", "Third"};
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int y = 0; y < 3; ++y) {
        const bool first = y == 0;
        const auto only = [&](const char* amount) {
            return first ? std::map<int, std::string>{{10, amount}} : std::map<int, std::string>{};
        };
        std::vector<std::string> headings = {"Account"};
        for (int m = 1; m <= 12; ++m) {
            const int month = 12 * y + m - 9;
            headings.push_back(
                month < 1 ? "" : std::string(names[(month - 1) % 12]) + " " + std::to_string(2027 + (month - 1) / 12));
        }
        headings.push_back("Total");
        const std::vector<std::string> pass = {monthsRow("Sales", only("1,000.00"), first ? "1,000.00" : "0.00"),
                                               monthsRow("Cost of Sales", only("600.00"), first ? "600.00" : "0.00"),
                                               monthsRow("Gross Profit", only("400.00"), first ? "400.00" : "0.00"),
                                               "",
                                               "",
                                               "",
                                               "",
                                               std::string("Projected Income Statement for ") + years[y] + " Year",
                                               "",
                                               tabbed(headings),
                                               ""};
        detail.insert(detail.end(), pass.begin(), pass.end());
    }
    EXPECT_EQ(files[0], fileOf(detail));

    EXPECT_EQ(files[1], fileOf({"Hillside Builders", "Projected Income Statement for Three Years", "",
                                "\t\tEnd of First Year\t\t\tEnd of Second Year\t\t\tEnd of Third Year",
                                "\t\tMar 2027\t\t\tMar 2028\t\t\tMar 2029",
                                "Sales\t\t1,000.00\t100.0%\t\t0.00\t0.0%\t\t0.00\t0.0%",
                                "Cost of Sales\t\t600.00\t60.0%\t\t0.00\t0.0%\t\t0.00\t0.0%",
                                "Gross Profit\t\t400.00\t40.0%\t\t0.00\t0.0%\t\t0.00\t0.0%", "", "", "", "",
                                "Projected Income Statement for Three Years", "", "Account", ""}));
}

// An account or total line's text is made as a heading's: its macros replaced, or the text before a
// column-heading marker; so it prints and exports.
TEST_F(ProjectionPrintedPages, TheIncomeStatementsLinesTakeTheirMacros) {
    COMPANYNAME.set(Str<50>("Hillside Builders"));
    for (const auto& [item, text] : {std::pair{7, "Sales of [Company]"}, std::pair{8, "Cost of Sales$H1 marked"}}) {
        LocalRecord<GLGROUPRecord> g;
        g.rec.GROUPID = static_cast<uint16_t>(item);
        ASSERT_EQ(g.file().tryFetch("KEYGROUPID"), 0);
        g.rec.Description = text;
        ASSERT_EQ(g.file().tryUpdate(), 0);
    }
    const std::vector<std::string> files = exportedFiles("?PrintIncome", "&Summary");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], fileOf({"Hillside Builders", "Projected Income Statement for Three Years", "",
                                "\t\tEnd of First Year\t\t\tEnd of Second Year\t\t\tEnd of Third Year",
                                "\t\tMar 2027\t\t\tMar 2028\t\t\tMar 2029",
                                "Sales of  Hillside Builders\t\t1,000.00\t100.0%\t\t0.00\t0.0%\t\t0.00\t0.0%",
                                "Cost of Sales\t\t600.00\t60.0%\t\t0.00\t0.0%\t\t0.00\t0.0%"}));
}

// Opening payables of 2,000.00 paid in the first month, the cash and the payables named for the
// ratios: the month headings' row of its own (the format's centered title prints nothing), the
// ratios' column headings and labels, the working capital and the equity statement.
TEST_F(ProjectionPrintedPages, TheProFormaSheetsExportCellForCell) {
    COMPANYNAME.set(Str<50>("Hillside Builders"));
    for (const auto& [account, opening] : {std::pair{"1000", "12000.00"}, std::pair{"2000", "-2000.00"}})
        openWith(account, opening);
    {
        LocalRecord<SYSTEMSRecord> setup;
        setup.file().setRecordOrder();
        ASSERT_EQ(setup.file().tryNext(), 0);
        setup.rec.CurrentAssetsItem = 2;  // Cash
        setup.rec.CurrentLiabilitiesItem = 4;  // Payables
        ASSERT_EQ(setup.file().tryUpdate(), 0);
    }
    const std::vector<std::string> files = exportedFiles("?PrintBalanceSheets", "&Proceed");
    ASSERT_EQ(files.size(), 1u);
    const std::string columns =
        "Current\tProjected End of First Year\tProjected End of Second Year\t"
        "Projected End of Third Year";
    EXPECT_EQ(files[0], fileOf({"Hillside Builders",
                                "Pro Forma Balance Sheets",
                                "",
                                "\t" + columns,
                                "\t(Jan 2027)\t(Mar 2027)\t(Mar 2028)\t(Mar 2029)",
                                "Cash\t12,000.00\t10,400.00\t10,400.00\t10,400.00",
                                "Receivables\t0.00\t0.00\t0.00\t0.00",
                                "Payables\t2,000.00\t0.00\t0.00\t0.00",
                                "Retained Earnings\t10,000.00\t10,000.00\t10,400.00\t10,400.00",
                                "Current Earnings\t0.00\t400.00\t0.00\t0.00",
                                "",
                                "Liquidity Ratios\t" + columns,
                                "  Current Ratio\t6.00:1\t0.00:1\t0.00:1\t0.00:1",
                                "  Quick Ratio\t6.00:1\t0.00:1\t0.00:1\t0.00:1",
                                "",
                                "Working Capital\t10,000.00\t10,400.00\t10,400.00\t10,400.00",
                                "",
                                "\tPro Forma Statements of Owners",
                                "\tEquity for Three Years\t(Mar 2027)\t(Mar 2028)\t(Mar 2029)",
                                "\t  Beginning Retained Earnings\t10,000.00\t10,400.00\t10,400.00",
                                "\t  (+) New Investment\t0.00\t0.00\t0.00",
                                "\t  (+) Net Income\t400.00\t0.00\t0.00",
                                "\t  (-) Dividents / Withdrawals\t0.00\t0.00\t0.00",
                                "\t  Ending Retained Earnings\t10,400.00\t10,400.00\t10,400.00"}));
}

// The printed statements repay new debt. Worked by hand: 10,000.00 at 12 % over a year, taken in
// January 2027, pays 888.49 a month from February, the last month only the balance left with no
// interest; its interest is 100.00 and 92.12 by the March year end and 460.94 in the next year
// (653.06 in all); 8,415.14 is owed at the first year end.
TEST_F(ProjectionWindows, PrintedStatementsRepayNewDebt) {
    if (!pdfToolsPresent()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
    qrvtest::seedAccount("6200");
    item(9, "Interest Expense", "S", false, {"6200"});
    const uint32_t id = addProjection("Borrowing");
    add<GLPDISCRecord>([&](GLPDISCRecord& d) {
        d.LIMITID = id;
        d.Description = "Equipment loan";
        d.TYPE = "New Long Term Debt";
        d.AMOUNT = Decimal::fromString("10000.00");
        d.Month = 1;
        d.RATE = Decimal(12);
        d.TERM = 12;
        d.GroupID = 4;
        d.ExpenseGroupID = 9;
    });
    test::ScratchFolder output;
    std::map<std::string, std::string> text;
    for (const char* procedure : {"PRINTPROJECTEDSTATEMENT", "PRINTPROFORMABALANCESHEETS"}) {
        text[procedure] = printedPdfText(*preview, procedure, id, output.path());
    }
    const auto lineOf = [](const std::string& page, const char* caption) {
        const size_t at = page.find(caption);
        return at == std::string::npos ? std::string() : page.substr(at, page.find('\n', at) - at);
    };
    const std::string interest = lineOf(text["PRINTPROJECTEDSTATEMENT"], "Interest Expense");
    EXPECT_NE(interest.find("192"), std::string::npos) << interest;
    EXPECT_NE(interest.find("461"), std::string::npos) << interest;
    const std::string owed = lineOf(text["PRINTPROFORMABALANCESHEETS"], "Payables");
    EXPECT_NE(owed.find("8415.14"), std::string::npos) << owed << "\n" << text["PRINTPROFORMABALANCESHEETS"];
}

}  // namespace
}  // namespace qrv
