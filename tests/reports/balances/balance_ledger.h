#pragma once
// The posted ledger of the listings' tests (reports/posted_ledger.h), with what the balance reports
// read besides: a statement format whose line items hold the accounts, and the set-up record.
//
//   format 1 "Operating Statement": item 10 "Cash in Bank" (single, member 1000, sort 1), item 20
//   "Revenue" (master, members 4000, sort 2), item 30 "Heading" (sort 3, no members).
//   Account 5000 belongs to no line item.
//
// Figures by hand (debits positive), periods 1 to 3:
//   1000  +1,000.00 / -500.00 / +250.00   closing 1,000.00 / 500.00 / 750.00
//   4000  -1,000.00 /    0.00 / -250.00   closing -1,000.00 / -1,000.00 / -1,250.00
//   5000       0.00 / +500.00 /    0.00   closing 0.00 / 500.00 / 500.00

#include <memory>
#include <string>
#include <vector>

#include "data/glstmt.h"
#include "data/systems.h"
#include "suite/records/installation_files.h"
#include "tests/reports/posted_ledger.h"

namespace qrvtest {

class BalanceLedger : public PostedLedger {
protected:
    void SetUp() override {
        PostedLedger::SetUp();
        insert<qrv::SYSTEMSRecord>([](qrv::SYSTEMSRecord& s) { s.CheckingAccount = "1000"; });
        insert<qrv::USERFILERecord>([](qrv::USERFILERecord& u) { u.USERID = "ABC"; });
        addFormat(1, "Operating Statement");
        addItem(10, 1, 1, "S", "Cash in Bank", {"1000"});
        addItem(20, 1, 2, "M", "Revenue", {"4000"});
        addItem(30, 1, 3, "H", "Heading", {});
        qrv::CURRENTFISCALPERIOD = 3;
    }

    static void addFormat(uint16_t id, const char* name, uint8_t multiCompany = 0) {
        insert<qrv::GLSTMTRecord>([&](qrv::GLSTMTRecord& s) {
            s.StatementID = id;
            s.Description = name;
            s.MultiCompany = multiCompany;
        });
    }
    static void addItem(uint16_t id, uint16_t format, uint16_t sort, const char* type, const char* description,
                        std::vector<std::string> members, const char* account = "") {
        insert<qrv::GLGROUPRecord>([&](qrv::GLGROUPRecord& g) {
            g.GROUPID = id;
            g.StatementID = format;
            g.SortID = sort;
            g.TYPE = type;
            g.Description = description;
            g.AccountNumber = account;
        });
        for (const std::string& m : members)
            insert<qrv::GLGRPMEMRecord>([&](qrv::GLGRPMEMRecord& r) {
                r.GROUPID = id;
                r.TYPE = "A";
                r.MemberAccount = m;
            });
    }
    static void setCompany(void (*change)(qrv::SYSTEMSRecord&)) {
        qrv::LocalRecord<qrv::SYSTEMSRecord> s;
        s.file().setRecordOrder();
        ASSERT_EQ(s.file().tryNext(), 0);
        change(s.rec);
        ASSERT_EQ(s.file().tryUpdate(), 0);
    }
    static void setPeriodStatus(uint16_t period, const char* status) {
        qrv::LocalRecord<qrv::GLFISCALRecord> p;
        p.rec.FiscalPeriod = period;
        ASSERT_EQ(p.file().tryFetch("KEYFISCALPERIODUP"), 0);
        p.rec.Status = status;
        ASSERT_EQ(p.file().tryUpdate(), 0);
    }
    // What a control printed on the last preview's pages, without the blanks around it.
    std::vector<std::string> texts(const std::string& control) const {
        std::vector<std::string> out;
        for (std::string t : printed(control)) {
            t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
            while (!t.empty() && t.back() == ' ') t.pop_back();
            out.push_back(t);
        }
        return out;
    }
    // The first set on file, as stored.
    static qrv::GLLIMITSRecord firstStoredSet() {
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.file().setRecordOrder();
        EXPECT_EQ(s.file().tryNext(), 0);
        return s.rec;
    }
    static qrv::GLLIMITSRecord stored(uint32_t id) {
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.rec.LimitID = id;
        EXPECT_EQ(s.file().tryFetch("KEYLIMITID"), 0);
        return s.rec;
    }
    // Prints the set of a list's row as a user does (Print, then Close); the rows it exported.
    static std::vector<std::string> printFromList(const char* list, int row) {
        auto rows = std::make_shared<std::vector<std::string>>();
        auto ui = qrv::TestDriver::start([rows, name = std::string(list)] {
            qrv::ProcedureRegistry::instance().call(name);
            *rows = exportRows();
        });
        ui.pick("?Browse:1", row);
        ui.press("?Print");
        ui.press("?Close");
        EXPECT_TRUE(ui.finished()) << ui.describe();
        return *rows;
    }
    // The rows of an export after its headings (the company, the title, a blank row and `headings` rows).
    static std::vector<std::string> after(const std::vector<std::string>& rows, size_t headings = 1) {
        return rows.size() <= 3 + headings ? std::vector<std::string>{}
                                           : std::vector<std::string>(rows.begin() + 3 + headings, rows.end());
    }
};

}  // namespace qrvtest
