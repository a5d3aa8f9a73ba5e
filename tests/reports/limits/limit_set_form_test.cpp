// The transaction listing's limit-set form driven as a user would: a new set's defaults, From and
// To, the account lookup, No Jobs, the lock of another user, Load Defaults, Save and Print, and
// deleting a set with what belongs to it.

#include <gtest/gtest.h>

#include "data/glfiscal.h"
#include "data/glstmt.h"
#include "data/systems.h"
#include "frame/frame_error_manager.h"
#include "suite/records/jobcost.h"
#include "tests/reports/limits/limit_sets.h"
#include "runtime/values/text.h"
#include "suite/services/procedure_registry.h"
#include "support/write_faults.h"

namespace qrvtest {
namespace {

constexpr const char* kTrans = "Transaction File Listing";

class LimitSetForm : public LimitSets {
protected:
    void SetUp() override {
        LimitSets::SetUp();
        for (uint16_t n = 1; n <= 6; ++n) {
            qrv::LocalRecord<qrv::GLFISCALRecord> p;
            p.rec.FiscalPeriod = n;
            p.rec.Description = "Period " + std::to_string(n);
            p.rec.Status = n == 1 ? "C" : "O";
            ASSERT_EQ(p.file().tryInsert(), 0);
        }
    }
    // The form on a stored set with the request.
    static qrv::TestDriver change(uint32_t id, int32_t request = qrv::ChangeRecord) {
        const qrv::GLLIMITSRecord set = stored(id);
        return qrv::TestDriver::start(
            [set] {
                qrv::GLL = set;  // the caller's buffer on the form's thread, as a list leaves it
                qrv::ProcedureRegistry::instance().call("UPDATEGLTRANSLIMITS");
            },
            request);
    }
};

TEST_F(LimitSetForm, ANewSetHasTheFamilysDefaultsAndIsStoredWithOk) {
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ui.press("?Insert");
    EXPECT_EQ(ui.title(), "Adding a Transaction Listing  (New)");
    EXPECT_TRUE(ui.checked("?GLL:TYPEL") && ui.checked("?GLL:TYPEM") && ui.checked("?GLL:TYPES") &&
                ui.checked("?GLL:TYPEE") && ui.checked("?GLL:TYPEG") && ui.checked("?GLL:TYPEINCOME"));
    EXPECT_FALSE(ui.checked("?GLL:TYPEB"));
    EXPECT_EQ(ui.text("?GLL:FPFROM"), "2");
    EXPECT_EQ(ui.text("?GLL:FPTO"), "2");
    EXPECT_EQ(ui.text("?FPFromDescription"), "Period 2");
    EXPECT_TRUE(ui.checked("?GLL:TRIALBALTYPE:A"));
    EXPECT_TRUE(ui.checked("?GLL:ORIENTATION:P"));
    EXPECT_EQ(ui.text("?GLL:USERID"), "ABC");
    ui.type("?GLL:ReportTitle", "Month end");
    ui.press("?OK");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
    ui.press("?Close");
    const auto sets = allSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].REPORT.str(), kTrans);
    EXPECT_EQ(sets[0].ReportTitle.str(), "Month end");
    EXPECT_EQ(sets[0].BarColor, 14155735);
    EXPECT_EQ(sets[0].MODIFYDATE, qrv::makeDate(4, 2, 2024));
    EXPECT_EQ(sets[0].ORIENTATION.str(), "P");
}

TEST_F(LimitSetForm, AFromFillsAnEmptyToAndAnEmptyToTakesTheFrom) {
    const uint32_t id = addSet(kTrans, "Ranges", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDFP = 1;
        s.SELECTEDREF = 1;
    });
    auto ui = change(id);
    ui.type("?GLL:FPFROM", "5");
    EXPECT_EQ(ui.text("?GLL:FPTO"), "5");
    EXPECT_EQ(ui.text("?FPFromDescription"), "Period 5");
    EXPECT_EQ(ui.text("?FPToDescription"), "Period 5");
    ui.type("?GLL:FPTO", "0");
    ui.focus("?GLL:FPFROM").focus("?GLL:FPTO");
    EXPECT_EQ(ui.text("?GLL:FPTO"), "5");
    ui.type("?GLL:FPFROM", "1");
    EXPECT_EQ(ui.text("?FPFromDescription"), "Period 1 (CLOSED)");
    ui.type("?GLL:REFFROM", "120");
    EXPECT_EQ(ui.text("?GLL:REFTO"), "120");
    ui.press("?OK");
    EXPECT_EQ(stored(id).FPTO.value(), qrv::Decimal(5));
}

TEST_F(LimitSetForm, AnAccountNotOnFileOpensTheAccountListAndCancellingKeepsWhatWasTyped) {
    const uint32_t id = addSet(kTrans, "Accounts", [](qrv::GLLIMITSRecord& s) { s.SELECTEDACCOUNTS = 1; });
    auto ui = change(id);
    EXPECT_TRUE(ui.visible("?GLL:AccountFrom"));
    EXPECT_FALSE(ui.visible("?EditAccountList"));
    ui.type("?GLL:AccountFrom", "9999");
    EXPECT_EQ(ui.title(), "General Ledger Accounts");  // the account list, to pick from
    ui.closeWindow();
    EXPECT_EQ(ui.title(), "Changing a Transaction Listing  (Accounts)");
    EXPECT_EQ(ui.focusedEquate(), "?GLL:AccountFrom");
    EXPECT_EQ(ui.text("?GLL:AccountFrom"), "9999");
    ui.choose("?GLL:SELECTEDACCOUNTS", "List");
    EXPECT_FALSE(ui.visible("?GLL:AccountFrom"));
    EXPECT_TRUE(ui.visible("?EditAccountList"));
    ui.press("?Cancel");
}

TEST_F(LimitSetForm, AJobNotOnFileIsPickedFromTheJobList) {
    for (const char* job : {"J100", "J200"}) {
        qrv::LocalRecord<qrv::JCHEADERRecord> j;
        j.rec.JobID = job;
        j.rec.JobName = std::string("Job ") + job;
        ASSERT_EQ(j.file().tryInsert(), 0);
    }
    const uint32_t id = addSet(kTrans, "Jobs", [](qrv::GLLIMITSRecord& s) { s.SELECTEDJOBS = 1; });
    auto ui = change(id);
    ui.type("?GLL:JobFrom", "J150");
    EXPECT_EQ(ui.title(), "Select a Job");
    EXPECT_EQ(ui.selectedRow("?Browse:1"), 2);  // at the value typed
    ui.press("?Select");
    EXPECT_EQ(ui.text("?GLL:JobFrom"), "J200");
    EXPECT_EQ(ui.text("?GLL:JobTo"), "J200");
    ui.press("?OK");
    EXPECT_EQ(stored(id).JobFrom.str(), "J200");
}

// A job typed that is no job's id is looked for by the start of its name, whatever the capitals: the
// open jobs whose name begins with it are offered, one alone taken at once; none opens the job list.
TEST_F(LimitSetForm, AJobIsFoundByTheStartOfItsName) {
    struct Job {
        const char* id;
        const char* name;
        uint8_t closed, active;
    };
    for (const Job& j : {Job{"J100", "Riverside Mall", 0, 1}, Job{"J200", "Riverside Clinic", 0, 1},
                         Job{"J300", "Riverside Old Depot", 1, 1}, Job{"J400", "Hilltop School", 0, 1},
                         Job{"J500", "Hillcrest Barn", 0, 0}}) {
        qrv::LocalRecord<qrv::JCHEADERRecord> r;
        r.rec.JobID = j.id;
        r.rec.JobName = j.name;
        r.rec.Closed = j.closed;
        r.rec.Active = j.active;
        ASSERT_EQ(r.file().tryInsert(), 0);
    }
    const uint32_t id = addSet(kTrans, "Jobs", [](qrv::GLLIMITSRecord& s) { s.SELECTEDJOBS = 1; });
    auto ui = change(id);
    ui.type("?GLL:JobFrom", "rIVERSIDE");
    EXPECT_EQ(ui.title(), "Select a Job");  // the two open jobs, not the closed one
    ASSERT_EQ(ui.rowCount("?List"), 2);
    ui.pick("?List", 1);  // by name: Riverside Clinic first
    ui.press("?Select");
    EXPECT_EQ(ui.text("?GLL:JobFrom"), "J200");
    EXPECT_EQ(ui.text("?GLL:JobTo"), "J200");
    ui.type("?GLL:JobTo", "hill");  // the inactive job is not offered: one left, taken at once
    EXPECT_EQ(ui.title(), "Changing a Transaction Listing  (Jobs)");
    EXPECT_EQ(ui.text("?GLL:JobTo"), "J400");
    ui.type("?GLL:JobTo", "Nowhere");
    EXPECT_EQ(ui.title(), "Select a Job");  // the job list
    EXPECT_NE(ui.window().find("?Browse:1"), nullptr);
    ui.closeWindow();
    EXPECT_EQ(ui.focusedEquate(), "?GLL:JobTo");
    ui.type("?GLL:JobTo", "J400");
    ui.press("?OK");
    EXPECT_EQ(stored(id).JobFrom.str(), "J200");
    EXPECT_EQ(stored(id).JobTo.str(), "J400");
}

TEST_F(LimitSetForm, TheAccountListAndTheBarColourAreEditedFromTheForm) {
    const uint32_t id = addSet(kTrans, "Listed", [](qrv::GLLIMITSRecord& s) {
        s.SELECTEDACCOUNTS = 2;
        s.BarColor = 14155735;
    });
    auto ui = change(id);
    ui.press("?EditAccountList");
    EXPECT_EQ(ui.title(), "Edit List");
    ui.type("?Value", "1000").press("?Add");
    ui.press("?Close");
    EXPECT_EQ(ui.control("?BarColor").colours().background, 14155735);  // the sample shows the colour
    EXPECT_TRUE(ui.control("?BarColor").hasHandCursor());  // under a hand, a place to click
    ui.press("?BarColor");  // a click on the colour's sample
    EXPECT_EQ(ui.title(), "Readability Bar Color");
    ui.press("?NoColor");
    ui.press("?OK");
    qrv::LocalRecord<qrv::LIMLISTRecord> l;
    l.file().set("KEYSTRING");
    ASSERT_EQ(l.file().tryNext(), 0);
    EXPECT_EQ(l.rec.LimitID, static_cast<int32_t>(id));
    EXPECT_EQ(l.rec.Value.str(), "1000");
    EXPECT_EQ(stored(id).BarColor, 0);
}

// With departments in use the department list shows each department's identifier and description in
// two columns, "All" first; the one chosen is stored by its identifier.
TEST_F(LimitSetForm, TheDepartmentListShowsIdentifierAndDescription) {
    qrv::LocalRecord<qrv::SYSTEMSRecord> company;
    company.rec.UseDepartments = 1;
    ASSERT_EQ(company.file().tryInsert(), 0);
    for (const auto& [id, description] : {std::pair{"10", "Field"}, {"20", "Shop"}}) {
        qrv::LocalRecord<qrv::GLDEPRecord> d;
        d.rec.DepartmentID = id;
        d.rec.Description = description;
        ASSERT_EQ(d.file().tryInsert(), 0);
    }
    const uint32_t id = addSet(kTrans, "By department", [](qrv::GLLIMITSRecord&) {});
    auto ui = change(id);
    EXPECT_EQ(ui.control("?Department").itemCells(),
              (std::vector<std::vector<std::string>>{{"All", ""}, {"10", "Field"}, {"20", "Shop"}}));
    EXPECT_EQ(ui.text("?Department"), "All");
    ui.choose("?Department", "20 | Shop");
    ui.press("?OK");
    EXPECT_EQ(qrv::clip(stored(id).CheckFrom.str()), "20");
}

TEST_F(LimitSetForm, NoJobsClearsAndDisablesTheJobSelection) {
    const uint32_t id = addSet(kTrans, "Jobs", [](qrv::GLLIMITSRecord& s) { s.SELECTEDJOBS = 1; });
    auto ui = change(id);
    EXPECT_TRUE(ui.enabled("?GLL:JobFrom"));
    ui.check("?GLL:NOJOBS");
    EXPECT_FALSE(ui.checked("?GLL:SELECTEDJOBS"));
    EXPECT_FALSE(ui.enabled("?GLL:SELECTEDJOBS"));
    EXPECT_FALSE(ui.enabled("?GLL:JobFrom") || ui.enabled("?GLL:TYPEL"));
    ui.press("?OK");
    EXPECT_EQ(stored(id).SELECTEDJOBS, 0);
}

TEST_F(LimitSetForm, ASetLockedByAnotherUserOpensWithItsFieldsDisabled) {
    const uint32_t id = addSet(kTrans, "Locked", [](qrv::GLLIMITSRecord& s) {
        s.USERID = "XYZ";
        s.LOCKED = 1;
    });
    auto ui = change(id);
    EXPECT_FALSE(ui.enabled("?GLL:ReportTitle"));
    EXPECT_FALSE(ui.enabled("?GLL:SELECTEDFP"));
    EXPECT_TRUE(ui.enabled("?OK") && ui.enabled("?SaveAndPrint"));
    ui.press("?Cancel");
    qrv::USERID.set(qrv::Str<3>("XYZ"));
    auto owner = change(id);
    EXPECT_TRUE(owner.enabled("?GLL:ReportTitle"));
    owner.press("?Cancel");
}

TEST_F(LimitSetForm, LoadDefaultsKeepsTheTitleAndGivesTheSetToTheCurrentUser) {
    const std::string title40 = "Every line of the year for the auditors.";
    const uint32_t id = addSet(kTrans, title40.c_str(), [](qrv::GLLIMITSRecord& s) {
        s.USERID = "XYZ";
        s.SELECTEDDATES = 1;
        s.DATEFROM = qrv::makeDate(1, 1, 2024);
        s.SELECTEDFP = 0;
    });
    auto ui = change(id);
    ui.press("?LoadDefaults");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Confirm Loading Default Limits");
    ui.answer("&Yes");
    EXPECT_EQ(ui.text("?GLL:ReportTitle"), title40);
    EXPECT_EQ(ui.text("?GLL:USERID"), "ABC");
    EXPECT_FALSE(ui.checked("?GLL:SELECTEDDATES"));
    EXPECT_TRUE(ui.checked("?GLL:SELECTEDFP"));
    EXPECT_FALSE(ui.checked("?GLL:ORIENTATION:P") || ui.checked("?GLL:ORIENTATION:L"));  // left blank
    ui.press("?OK");
    const qrv::GLLIMITSRecord s = stored(id);
    EXPECT_EQ(s.ReportTitle.str(), title40);
    EXPECT_EQ(s.USERID.str(), "ABC");
    EXPECT_EQ(s.DATEFROM, 0);
    EXPECT_EQ(s.FPFROM.value(), qrv::Decimal(2));
    EXPECT_EQ(s.ORIENTATION.str(), "");
}

TEST_F(LimitSetForm, SaveAndPrintWritesTheSetAndCancelKeepsWhatItWrote) {
    const uint32_t id = addSet(kTrans, "Printed");
    auto ui = change(id);
    ui.check("?GLL:SELECTEDREF");
    ui.type("?GLL:REFFROM", "7");
    ui.press("?SaveAndPrint");
    ASSERT_TRUE(ui.showsMessage());  // the ledger is empty
    EXPECT_EQ(ui.message().title, "Nothing to Print...");
    ui.answer(1);
    EXPECT_EQ(ui.title(), "Changing a Transaction Listing  (Printed)");
    ui.press("?Cancel");
    EXPECT_TRUE(ui.finished());
    const qrv::GLLIMITSRecord s = stored(id);
    EXPECT_EQ(s.REFFROM, 7u);
    EXPECT_EQ(s.MODIFYDATE, 0);  // not dated: only OK dates a set
}

// Save and Print that cannot write the set says so and prints nothing: the set on file is not the
// one on the screen.
TEST_F(LimitSetForm, ASaveAndPrintWhoseWriteFailsSaysSoAndPrintsNothing) {
    qrv::FrameErrorManager errors;  // the module's: a failed write shows as a message
    qrv::setErrorManagerInForce(&errors);
    const uint32_t id = addSet(kTrans, "Printed");
    std::vector<qrv::MessageBox> shown;
    const int writes = qrvtest::failEachWriteOf(
        [&] {
            shown.clear();
            auto ui = change(id);
            ui.check("?GLL:SELECTEDREF");
            ui.type("?GLL:REFFROM", "7");
            ui.press("?SaveAndPrint");
            while (ui.showsMessage()) {
                shown.push_back(ui.message());
                ui.answer(1);
            }
            ui.press("?Cancel");
        },
        [&] {
            EXPECT_EQ(stored(id).REFFROM, 0u);
            ASSERT_FALSE(shown.empty()) << "the failure is told";
            for (const qrv::MessageBox& m : shown) EXPECT_NE(m.title, "Nothing to Print...") << m.text;
        });
    qrv::setErrorManagerInForce(nullptr);
    EXPECT_GE(writes, 1);
    EXPECT_EQ(stored(id).REFFROM, 7u);
}

// A new set is added by its first Save and Print: the report prints it and the form goes on as a
// change of the stored set, which Cancel then keeps; the window keeps the caption it opened with.
TEST_F(LimitSetForm, SaveAndPrintOnANewSetOfEveryFamilyStoresItAndPrintsIt) {
    struct Family {
        const char* list;
        const char* words;
    };
    for (const Family& f :
         {Family{"BROWSEGLTRANSLIMITS", "Transaction Listing"}, Family{"BROWSEGLDETAILLIMITS", "Detail Listing"},
          Family{"BROWSEGLPROOFLIMITS", "Proof List"}}) {
        SCOPED_TRACE(f.list);
        const size_t before = allSets().size();
        auto ui = qrv::TestDriver::start(f.list);
        const int listed = ui.rowCount("?Browse:1");  // the family's own sets
        ui.press("?Insert");
        ui.type("?GLL:ReportTitle", "Printed at once");
        for (int time = 1; time <= 2; ++time) {
            ui.press("?SaveAndPrint");
            while (ui.showsMessage()) ui.answer(1);  // the ledger is empty: nothing to print
            EXPECT_EQ(ui.title(), std::string("Adding a ") + f.words + "  (New)");
        }
        for (const qrv::MessageBox& m : ui.messages()) {
            EXPECT_EQ(m.text.find("Not Available"), std::string::npos) << m.title << ": " << m.text;
            EXPECT_EQ(m.text.find("GLLimits"), std::string::npos) << m.title << ": " << m.text;
        }
        ui.press("?Cancel");
        EXPECT_EQ(ui.rowCount("?Browse:1"), listed + 1) << "the list shows the set saved";
        ui.press("?Close");
        ASSERT_EQ(allSets().size(), before + 1) << "one set, written once and then put";
        EXPECT_EQ(allSets().back().ReportTitle.str(), "Printed at once");
    }
}

// The account list of a new set that was cancelled is not handed to the next new set, which is
// given the number the cancelled one held.
TEST_F(LimitSetForm, ACancelledNewSetsAccountListIsNotTheNextSetsList) {
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ui.press("?Insert");
    ui.choose("?GLL:SELECTEDACCOUNTS", "List");
    ui.press("?EditAccountList");
    ui.type("?Value", "1000").press("?Add");
    ui.press("?Close");
    ui.press("?Cancel");
    ASSERT_EQ(rows<qrv::LIMLISTRecord>(), 1);  // written by the list's editor at once
    ui.press("?Insert");
    ui.type("?GLL:ReportTitle", "Next");
    ui.press("?OK");
    ui.press("?Close");
    ASSERT_EQ(allSets().size(), 1u);
    qrv::LocalRecord<qrv::LIMLISTRecord> l;
    l.file().set("KEYSTRING");
    while (l.file().tryNext() == 0)
        EXPECT_NE(l.rec.LimitID, static_cast<int32_t>(allSets()[0].LimitID)) << l.rec.Value.str();
}

TEST_F(LimitSetForm, AFormOpenedWithoutARequestAddsANewSet) {
    auto ui = qrv::TestDriver::start("UPDATEGLTRANSLIMITS");
    EXPECT_EQ(ui.title(), "Adding a Transaction Listing  (New)");
    ui.type("?GLL:ReportTitle", "From the menu");
    ui.press("?OK");
    EXPECT_FALSE(ui.showsMessage()) << ui.message().text;
    EXPECT_TRUE(ui.finished());
    ASSERT_EQ(allSets().size(), 1u);
    EXPECT_EQ(allSets()[0].ReportTitle.str(), "From the menu");
    EXPECT_EQ(allSets()[0].REPORT.str(), kTrans);
}

TEST_F(LimitSetForm, DeletingASetTakesItsAccountListAndFavouritesAlong) {
    const uint32_t id = addSet(kTrans, "Old", [](qrv::GLLIMITSRecord& s) {
        s.USERID = "XYZ";
        s.LOCKED = 1;
    });
    const uint32_t kept = addSet(kTrans, "Kept");
    listAccount(id, "1000");
    listAccount(kept, "2000");
    qrv::LocalRecord<qrv::MEMLIMITRecord> fav;
    fav.rec.LimitID = static_cast<int32_t>(id);
    fav.rec.FileName = "GLLimits";
    fav.rec.UserID = "XYZ";
    ASSERT_EQ(fav.file().tryInsert(), 0);
    removeUser("XYZ");  // a locked set of a removed user may be deleted by anyone
    auto ui = qrv::TestDriver::start("BROWSEGLTRANSLIMITS");
    ui.pick("?Browse:1", 2);
    ui.press("?Delete");
    ASSERT_TRUE(ui.showsMessage());
    EXPECT_EQ(ui.message().title, "Confirm Delete");
    ui.answer("OK");
    EXPECT_EQ(ui.rowCount("?Browse:1"), 1);
    ui.press("?Close");
    ASSERT_EQ(allSets().size(), 1u);
    EXPECT_EQ(allSets()[0].LimitID, kept);
    EXPECT_EQ(rows<qrv::LIMLISTRecord>(), 1);
    EXPECT_EQ(rows<qrv::MEMLIMITRecord>(), 0);
}

}  // namespace
}  // namespace qrvtest
