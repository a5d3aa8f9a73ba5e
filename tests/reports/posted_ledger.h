#pragma once
// A small posted ledger for the listings' tests: three periods of 2024 (JAN24, FEB24, MAR24), the
// accounts 1000 Cash, 4000 Sales and 5000 Rent (inactive), and six posted lines in three entries
// whose figures the tests work out by hand:
//
//   rec  account  period  date     journal     side  amount    what
//   1    1000     1       1/5/24   G/J 100-1   D     1,000.00  "Opening cash"
//   2    4000     1       1/5/24   G/J 100-2   C     1,000.00  "Opening sales"
//   3    5000     2       2/1/24   A/P 101-1   D       500.00  "February rent", vendor 7, AP invoice INV-9
//   4    1000     2       2/1/24   A/P 101-2   C       500.00  "February rent", check 1001
//   5    1000     3       3/10/24  C/R 102-1   D       250.00  "March deposit", customer 3, billing without number, a note
//   6    4000     3       3/10/24  C/R 102-2   C       250.00  job J100 cost code 0100 type L group A, no budget row
//
// Balance rows hold each account's activity per period and the running balance at its end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/file_registry.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "data/gltrans.h"
#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/records/sqlite_schema.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "suite/records/limits.h"
#include "suite/records/notes.h"
#include "suite/records/payables.h"
#include "suite/records/payroll.h"
#include "suite/records/receivables.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/queues.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

struct LineSpec {
    uint32_t record;
    const char* account;
    int period;
    qrv::Date date;
    const char* journal;
    int journalNo, lineNo;
    char side;
    const char* amount;
    const char* description;
};

class PostedLedger : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        qrv::setControlFolder(folder.path().string());
        // Every table, as the program makes them with a company: a report makes none.
        qrv::ensureTables(qrv::Database::forStore(qrv::Store::Company), qrv::filesOfStore(qrv::Store::Company));
        qrv::setPreviewSink(preview);
        qrv::USERID.set(qrv::Str<3>("ABC"));
        qrv::COMPANYNAME.set(qrv::Str<50>("Hillside Builders"));
        qrv::DATAPATH.set(qrv::Str<255>(folder.path().string()));
        qrv::GLO_PRINTPREVIEW = 1;
        qrv::EXECPR = 0;
        qrv::setFixedClock(qrv::makeDate(4, 2, 2024), qrv::makeTime(9, 30));
        addPeriod(1, "JAN24", qrv::makeDate(1, 1, 2024), qrv::makeDate(1, 31, 2024));
        addPeriod(2, "FEB24", qrv::makeDate(2, 1, 2024), qrv::makeDate(2, 29, 2024));
        addPeriod(3, "MAR24", qrv::makeDate(3, 1, 2024), qrv::makeDate(3, 31, 2024));
        addAccount("1000", "Cash", true);
        addAccount("4000", "Sales", true);
        addAccount("5000", "Rent", false);
        const std::vector<LineSpec> lines = {
            {1, "1000", 1, qrv::makeDate(1, 5, 2024), "G/J", 100, 1, 'D', "1000.00", "Opening cash"},
            {2, "4000", 1, qrv::makeDate(1, 5, 2024), "G/J", 100, 2, 'C', "1000.00", "Opening sales"},
            {3, "5000", 2, qrv::makeDate(2, 1, 2024), "A/P", 101, 1, 'D', "500.00", "February rent"},
            {4, "1000", 2, qrv::makeDate(2, 1, 2024), "A/P", 101, 2, 'C', "500.00", "February rent"},
            {5, "1000", 3, qrv::makeDate(3, 10, 2024), "C/R", 102, 1, 'D', "250.00", "March deposit"},
            {6, "4000", 3, qrv::makeDate(3, 10, 2024), "C/R", 102, 2, 'C', "250.00", ""},
        };
        for (const LineSpec& l : lines) addLine(l);
        changeLine(3, [](qrv::GLTRANSRecord& t) {
            t.VendorID = 7;
            t.APInvoiceID = 12;
        });
        changeLine(4, [](qrv::GLTRANSRecord& t) { t.CheckNo = "1001"; });
        changeLine(5, [](qrv::GLTRANSRecord& t) {
            t.CustomerID = 3;
            t.ARInvoiceID = 5;
        });
        changeLine(6, [](qrv::GLTRANSRecord& t) {
            t.SubsidiaryID = "J";
            t.JobID = "J100";
            t.CostCode = "0100";
            t.CostType = "L";
            t.CostGroup = "A";
            t.SubsidiaryCode = "J1000100LA";
        });
        insert<qrv::APVENDORRecord>([](qrv::APVENDORRecord& v) {
            v.VENDORID = 7;
            v.VENDORNAME = "Acme Supply Company";
        });
        insert<qrv::APINVRecord>([](qrv::APINVRecord& i) {
            i.InvoiceID = 12;
            i.InvoiceNumber = "INV-9";
        });
        insert<qrv::ARCUSTRecord>([](qrv::ARCUSTRecord& c) {
            c.CUSTOMERID = 3;
            c.CUSTOMERNAME = "Best Builders";
        });
        insert<qrv::ARINVRecord>([](qrv::ARINVRecord& i) { i.InvoiceID = 5; });
        insert<qrv::NOTESRecord>([](qrv::NOTESRecord& n) {
            n.FILENAME = "GLTrans";
            n.ENTITYID = "5";
            n.HEADING = "Deposit";
            n.NOTE = "Deposit slip 77";
            n.UserID = "ABC";
            n.Date = qrv::makeDate(3, 11, 2024);
        });
        // Activity and running balance per account and period (beginning balances are zero).
        addBalance("1000", 1, "1000.00", "1000.00");
        addBalance("1000", 2, "-500.00", "500.00");
        addBalance("1000", 3, "250.00", "750.00");
        addBalance("4000", 1, "-1000.00", "-1000.00");
        addBalance("4000", 2, "0", "-1000.00");
        addBalance("4000", 3, "-250.00", "-1250.00");
        addBalance("5000", 1, "0", "0");
        addBalance("5000", 2, "500.00", "500.00");
        addBalance("5000", 3, "0", "500.00");
    }

    void TearDown() override {
        qrv::setPreviewSink(nullptr);
        qrv::clearFixedClock();
        qrv::REPORTFILTER.set(qrv::Str<3000>());
        qrv::TAGQUE.lock()->free();
    }

    template <class R, class F>
    static void insert(F fill) {
        qrv::LocalRecord<R> r;
        fill(r.rec);
        ASSERT_EQ(r.file().tryInsert(), 0)
            << r.file().fileName() << ": " << r.file().errorText() << " " << r.file().error().key;
    }

    static void addPeriod(uint16_t n, const char* label, qrv::Date begin, qrv::Date end) {
        insert<qrv::GLFISCALRecord>([&](qrv::GLFISCALRecord& p) {
            p.FiscalPeriod = n;
            p.FPLabel = label;
            p.Description = label;
            p.BeginDate = begin;
            p.EndDate = end;
            p.Status = "O";
        });
    }
    static void addAccount(const char* number, const char* name, bool active) {
        qrvtest::seedAccount({.number = number,
                              .description = name,
                              .debitCredit = "",
                              .type = "U",
                              .active = active,
                              .balanceRows = false});
    }
    static void addLine(const LineSpec& l) {
        insert<qrv::GLTRANSRecord>([&](qrv::GLTRANSRecord& t) {
            t.RecordID = l.record;
            t.GroupID = static_cast<uint16_t>(l.journalNo - 99);
            t.AccountNumber = l.account;
            t.FiscalPeriod = l.period;
            t.FiscalPeriodLabel = l.period == 1 ? "JAN24" : l.period == 2 ? "FEB24" : "MAR24";
            t.TransDate = l.date;
            t.JournalID = l.journal;
            t.JournalNo = l.journalNo;
            t.LineNo = l.lineNo;
            t.CreditDebit = std::string(1, l.side);
            t.Amount = qrv::Decimal::fromString(l.amount);
            t.Description = l.description;
            t.Posted = 1;
        });
    }
    template <class F>
    static void changeLine(uint32_t record, F change) {
        qrv::LocalRecord<qrv::GLTRANSRecord> t;
        t.rec.RecordID = record;
        ASSERT_EQ(t.file().tryFetch("KEYRECORDID"), 0);
        change(t.rec);
        ASSERT_EQ(t.file().tryUpdate(), 0);
    }
    static void addBalance(const char* account, uint16_t period, const char* activity, const char* running) {
        insert<qrv::GLBALRecord>([&](qrv::GLBALRecord& b) {
            b.AccountNumber = account;
            b.FiscalPeriod = period;
            b.Balance = qrv::Decimal::fromString(activity);
            b.RunningBalance = qrv::Decimal::fromString(running);
        });
    }

    // A saved set of a family with the given changes; its identifier.
    template <class F>
    static uint32_t addLimitSet(const char* family, F change) {
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.rec.REPORT = family;
        s.rec.ReportTitle = "Test set";
        s.rec.USERID = "ABC";
        s.rec.ORIENTATION = "P";
        for (auto flag : {&qrv::GLLIMITSRecord::TYPEL, &qrv::GLLIMITSRecord::TYPEM, &qrv::GLLIMITSRecord::TYPES,
                          &qrv::GLLIMITSRecord::TYPEE, &qrv::GLLIMITSRecord::TYPEG, &qrv::GLLIMITSRecord::TYPEB,
                          &qrv::GLLIMITSRecord::TYPEINCOME})
            s.rec.*flag = 1;
        change(s.rec);
        EXPECT_EQ(s.file().tryInsert(), 0) << s.file().errorText();
        return s.rec.LimitID;
    }

    // Runs a report on a set to the preview (closed unprinted) and answers what it exported (the
    // export rows of the report's own thread).
    std::vector<std::string> run(const char* procedure, uint32_t limitId) {
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(limitId)));
        auto rows = std::make_shared<std::vector<std::string>>();
        auto ui = qrv::TestDriver::start([rows, name = std::string(procedure)] {
            qrv::ProcedureRegistry::instance().call(name);
            *rows = exportRows();
        });
        EXPECT_TRUE(ui.finished()) << ui.describe();
        return *rows;
    }
    // What the progress window's line and bar show while the report scans the sets and prints, each
    // change once: the text, the bar (the report run to its preview as run() does, or to its
    // "Nothing to Print..." message, answered).
    static std::vector<std::pair<std::string, std::string>> scanProgress(const char* procedure, uint32_t limitId) {
        qrv::REPORTFILTER.set(qrv::Str<3000>(std::to_string(limitId)));
        qrv::UiDriver::Options o;
        o.recordShown = true;
        auto ui = qrv::TestDriver::start(procedure, o);
        if (ui.showsMessage()) ui.answer(1);
        EXPECT_TRUE(ui.finished()) << ui.describe();
        std::vector<std::pair<std::string, std::string>> shown;
        for (const qrv::HeadlessDisplay::WindowShown& w : ui.shownOverTime()) {
            if (w.title != "Generating Report") continue;
            std::pair<std::string, std::string> now{w.text("?Progress:PctText"), w.text("?Progress:Thermometer")};
            if (shown.empty() || shown.back() != now) shown.push_back(std::move(now));
        }
        return shown;
    }
    // The texts alone, each change once.
    static std::vector<std::string> scanProgressTexts(const char* procedure, uint32_t limitId) {
        std::vector<std::string> texts;
        for (const auto& [text, bar] : scanProgress(procedure, limitId))
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        return texts;
    }
    static std::vector<std::string> exportRows() {
        std::vector<std::string> rows;
        auto q = qrv::RXQUEUE.lock();
        for (const qrv::RxQueueRow& r : *q) rows.push_back(r.Line.str());
        return rows;
    }
    // The data rows of an export (after the company, title, blank and headings rows).
    static std::vector<std::string> dataRows(const std::vector<std::string>& rows) {
        return rows.size() <= 4 ? std::vector<std::string>{} : std::vector<std::string>(rows.begin() + 4, rows.end());
    }
    // The pages the last preview showed.
    std::vector<qrv::Page> previewedPages() const {
        auto shown = preview->shown();
        return shown.empty() ? std::vector<qrv::Page>{} : shown.back().pages;
    }
    // The texts of one control across the previewed pages, in print order.
    std::vector<std::string> printed(const std::string& control) const {
        std::vector<std::string> texts;
        for (const qrv::Page& p : previewedPages())
            for (const qrv::TextRun& t : p.texts)
                if (t.control == control) texts.push_back(t.text);
        return texts;
    }

    qrv::test::ScratchFolder folder;
    std::shared_ptr<qrv::ScriptedPreviewSink> preview = std::make_shared<qrv::ScriptedPreviewSink>();
};

}  // namespace qrvtest
