/*
 * Gives each test a company in its own scratch folder, with a fixed date and known values in the
 * globals the lists read. SetUp points the stores at the folder before it inserts the users, and
 * TearDown puts back the globals that would otherwise leak into later tests. The static helpers
 * open a record of their own per call, so they can seed or read the tables while a window is open.
 */
#pragma once
// A company with the users ABC (the one signed in) and XYZ, for the tests of the limit-set lists
// and forms; helpers that add and read sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/clock.h"
#include "runtime/records/database.h"
#include "runtime/values/date.h"
#include "runtime/records/local_record.h"
#include "runtime/reports/preview.h"
#include "runtime/reports/preview_scripted.h"
#include "suite/records/installation_files.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace qrvtest {

class LimitSets : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setDataFolder(folder.path().string());
        qrv::setControlFolder(folder.path().string());
        qrv::DATAPATH.set(qrv::Str<255>(folder.path().string()));
        qrv::USERID.set(qrv::Str<3>("ABC"));
        qrv::GLO_PRINTPREVIEW = 1;
        qrv::GLOBALREPORTLIMIT.set(uint16_t{0});
        qrv::CURRENTFISCALPERIOD = 2;
        qrv::setPreviewSink(preview);
        // Tests compare stored dates with this April 2, 2024, so changing it breaks them.
        qrv::setFixedClock(qrv::makeDate(4, 2, 2024), qrv::makeTime(9, 30));
        addUser("ABC");
        addUser("XYZ");
    }
    void TearDown() override {
        qrv::setPreviewSink(nullptr);
        qrv::clearFixedClock();
        qrv::GLOBALREPORTLIMIT.set(uint16_t{0});
        qrv::GLO_PRINTPREVIEW = 1;
    }
    static void addUser(const char* id) {
        qrv::LocalRecord<qrv::USERFILERecord> u;
        u.rec.USERID = id;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(u.file().tryInsert(), 0);
    }
    static void removeUser(const char* id) {
        qrv::LocalRecord<qrv::USERFILERecord> u;
        u.rec.USERID = id;
        ASSERT_EQ(u.file().tryFetch("KEYUSERID"), 0);
        ASSERT_EQ(u.file().tryDeleteRecord(), 0);
    }
    // The change runs after the defaults and can override any of them. LimitID is read after the
    // insert, which gives the number. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    template <class F>
    static uint32_t addSet(const char* family, const char* title, F change) {
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.rec.REPORT = family;
        s.rec.ReportTitle = title;
        s.rec.USERID = "ABC";
        change(s.rec);
        EXPECT_EQ(s.file().tryInsert(), 0);
        return s.rec.LimitID;
    }
    static uint32_t addSet(const char* family, const char* title) {
        return addSet(family, title, [](qrv::GLLIMITSRecord&) {});
    }
    static qrv::GLLIMITSRecord stored(uint32_t id) {
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.rec.LimitID = id;
        EXPECT_EQ(s.file().tryFetch("KEYLIMITID"), 0) << id;
        return s.rec;
    }
    // Reads the table itself in LimitID order until tryNext answers nonzero; an empty table gives
    // an empty vector.
    static std::vector<qrv::GLLIMITSRecord> allSets() {
        std::vector<qrv::GLLIMITSRecord> sets;
        qrv::LocalRecord<qrv::GLLIMITSRecord> s;
        s.file().set("KEYLIMITID");
        while (s.file().tryNext() == 0) sets.push_back(s.rec);
        return sets;
    }
    template <class R>
    static long long rows() {
        qrv::LocalRecord<R> r;
        return r.file().records();
    }
    // Ties an account to a set by table name and number, without touching the set's
    // SELECTEDACCOUNTS.
    static void listAccount(uint32_t id, const char* account) {
        qrv::LocalRecord<qrv::LIMLISTRecord> l;
        l.rec.FileName = "GLLimits";
        l.rec.LimitID = static_cast<int32_t>(id);
        l.rec.ListType = "GLAccount";
        l.rec.Value = account;
        ASSERT_EQ(l.file().tryInsert(), 0);
    }

    qrv::test::ScratchFolder folder;
    std::shared_ptr<qrv::ScriptedPreviewSink> preview = std::make_shared<qrv::ScriptedPreviewSink>();
};

}  // namespace qrvtest
