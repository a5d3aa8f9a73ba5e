#pragma once
// A company for the tests of the account form: three fiscal periods, account numbers of four
// digits (segments 2, 1 and 1), activity logging on, and helpers that read back what was stored.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "accounts/account_drop_queue.h"
#include "accounts/account_form_placement.h"
#include "accounts/account_form_procedures.h"
#include "accounts/account_form_statement_placement.h"
#include "data/glfiscal.h"
#include "data/glmaster.h"
#include "ledger/balance_rows.h"
#include "runtime/records/database.h"
#include "runtime/records/local_record.h"
#include "suite/records/installation_files.h"
#include "suite/records/notes.h"
#include "suite/services/session_globals.h"
#include "support/ledger_company.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

class AccountFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        qrv::setControlFolder(folder.path().string());
        qrv::ACCNUMLEN.set(std::array<uint8_t, 3>{2, 1, 1});
        qrv::CURRENTFISCALPERIOD = 3;
        qrv::GENERIC = 0;
        qrv::GLO_LOGUSERACTIVITY = 2;
        qrv::USERID.set(qrv::Str<3>("ABC"));
        qrv::AccountDropQ.lock()->free();
        qrv::setAccountFormPlacement({});  // the statement placement has tests of its own
        for (uint16_t n = 1; n <= 3; ++n) {
            qrv::LocalRecord<qrv::GLFISCALRecord> p;
            p.rec.FiscalPeriod = n;
            p.rec.Description = "Period " + std::to_string(n);
            ASSERT_EQ(p.file().tryInsert(), 0);
        }
    }
    void TearDown() override {
        qrv::GLO_LOGUSERACTIVITY = 0;
        qrv::AccountDropQ.lock()->free();
        qrv::installAccountFormStatementPlacement();
    }

    static void addAccount(const std::string& number, const std::string& description, uint8_t distribution = 0,
                           const char* beginning = "0") {
        qrvtest::seedAccount({.number = number,
                              .description = description,
                              .debitCredit = "",
                              .type = "U",
                              .beginningBalance = beginning,
                              .distribution = distribution != 0});
    }
    static void addSubAccount(const std::string& account, const std::string& sub, const char* percent) {
        qrv::LocalRecord<qrv::GLSUBACTRecord> s;
        s.rec.GLACCOUNT = account;
        s.rec.GLSubAccount = sub;
        s.rec.PERCENT = qrv::Decimal::fromString(percent);
        ASSERT_EQ(s.file().tryInsert(), 0);
    }
    static void addNote(const std::string& account, const std::string& heading) {
        qrv::LocalRecord<qrv::NOTESRecord> n;
        n.rec.FILENAME = "GLMaster";
        n.rec.ENTITYID = account;
        n.rec.HEADING = heading;
        ASSERT_EQ(n.file().tryInsert(), 0);
    }

    // Stored accounts: number -> the record.
    static std::map<std::string, qrv::GLMASTERRecord> accounts() {
        qrv::LocalRecord<qrv::GLMASTERRecord> a;
        std::map<std::string, qrv::GLMASTERRecord> out;
        a.file().set("KEYACCOUNT");
        while (a.file().tryNext() == 0) out[a.rec.AccountNumber.str()] = a.rec;
        return out;
    }
    // The sub-account rows of an account in key order: "sub percent".
    static std::vector<std::string> subAccounts(const std::string& account) {
        qrv::LocalRecord<qrv::GLSUBACTRecord> s;
        std::vector<std::string> out;
        s.file().set("KEYACCOUNT");
        while (s.file().tryNext() == 0)
            if (s.rec.GLACCOUNT == account) out.push_back(s.rec.GLSubAccount.str() + " " + s.rec.PERCENT.toString());
        return out;
    }
    // Balance rows: (account, period) -> running balance; a pair seen twice fails the test.
    static std::map<std::pair<std::string, int>, std::string> balanceRows() {
        qrv::LocalRecord<qrv::GLBALRecord> b;
        std::map<std::pair<std::string, int>, std::string> out;
        b.file().set("KEYACCOUNTFP");
        while (b.file().tryNext() == 0) {
            bool fresh = out.emplace(std::pair{b.rec.AccountNumber.str(), int(b.rec.FiscalPeriod)},
                                     b.rec.RunningBalance.toString())
                             .second;
            EXPECT_TRUE(fresh) << "two rows for " << b.rec.AccountNumber.str() << " period " << b.rec.FiscalPeriod;
        }
        return out;
    }
    // Every account has exactly one balance row for each of the three periods, and no row names
    // anything else.
    static void expectOneBalanceRowPerPeriod() {
        auto rows = balanceRows();
        auto stored = accounts();
        EXPECT_EQ(rows.size(), 3 * stored.size());
        for (const auto& [number, account] : stored)
            for (int p = 1; p <= 3; ++p) EXPECT_TRUE(rows.count({number, p})) << number << " lacks period " << p;
    }
    static std::vector<std::string> logTexts() {
        qrv::LocalRecord<qrv::USERLOGRecord> l;
        std::vector<std::string> out;
        l.file().set("KEYRECORDID");
        while (l.file().tryNext() == 0) out.push_back(l.rec.Area.str() + ": " + l.rec.Text.str());
        return out;
    }
    static std::vector<std::string> noteHeadings(const std::string& account) {
        qrv::LocalRecord<qrv::NOTESRecord> n;
        std::vector<std::string> out;
        n.file().setRecordOrder();
        while (n.file().tryNext() == 0)
            if (n.rec.ENTITYID == account) out.push_back(n.rec.HEADING.str());
        return out;
    }
    static std::vector<std::string> pickList() {
        auto q = qrv::AccountDropQ.lock();
        std::vector<std::string> out;
        for (size_t i = 1; i <= q->records(); ++i) {
            q->get(i);
            out.push_back(q->row.DQACCOUNT.str());
        }
        return out;
    }

    // The account form for the account `number` (insert: none), on a thread of its own.
    static qrv::TestDriver startAccountForm(int32_t request, const std::string& number = "") {
        return qrv::TestDriver::start(
            [number] {
                qrv::GLM = qrv::GLMASTERRecord{};
                qrv::GLM.AccountNumber = number;
                if (!number.empty()) qrv::access(qrv::GLM).tryFetch("KEYACCOUNT");  // as the account list leaves it
                qrv::UpdateGLMaster();
            },
            request);
    }

    qrv::test::ScratchFolder folder;
};

}  // namespace qrvtest
