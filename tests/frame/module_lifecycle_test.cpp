/*
 * Checks what a host sees of the GL module as it is loaded, initialised, killed and unloaded.
 * Tests call ModuleLoad first, usually through the fixture, then QRVGL_INIT or QRVGL_KILL, and
 * read the outcome from shared state: the managers in force, the file managers of the registry,
 * the recorded sibling calls and the trace lines. The fixture clears the two records around each
 * test and unloads the module at the end. Other globals, such as the data path and folders,
 * outlive a test, so the tests that set them put them back.
 */
#include "frame/module_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/file_registry.h"
#include "frame/module_globals.h"
#include "frame/module_trace.h"
#include "data/glmaster.h"
#include "suite/services/session_globals.h"
#include "suite/services/window_globals.h"
#include "suite/services/queues.h"
#include "runtime/records/database.h"
#include "runtime/windows/error_manager.h"
#include "runtime/records/file_manager.h"
#include "runtime/files/settings_manager.h"
#include "suite/services/easy_auto_entry.h"
#include "suite/services/fuzzy_matcher.h"
#include "suite/services/net_trace.h"
#include "suite/services/procedure_registry.h"
#include "suite/services/sibling_modules.h"
#include "suite/services/spell_checker_setup.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The calling thread's file managers of the module's files that report through `e`.
size_t fileManagersReportingTo(const qrv::ErrorManager* e) {
    // Compares addresses, so an equal but different manager does not count. A result equal to the
    // size of the registry means that no file manager reports anywhere else.
    size_t n = 0;
    for (const auto& f : qrv::fileRegistry()) n += &qrv::access(f.descriptor(), f.buffer()).errors() == e ? 1 : 0;
    return n;
}

// Adds nothing to its base; it stands for the manager a host passes to QRVGL_INIT.
class HostErrorManager : public qrv::ErrorManager {};

// The calls expected in the record when the module passes entry on to its siblings. The comparison
// is by element, so the order of the nine names counts as well as the two pointers, which may be
// null.
std::vector<qrv::SiblingCall> siblingSequence(const char* entry, qrv::ErrorManager* e, qrv::SettingsManager* s) {
    std::vector<qrv::SiblingCall> out;
    for (const char* m : {"QRVMISC", "QRVJC", "QRVDATA", "QRVM2", "QRVAP", "QRVAR", "QRVEQ", "QRVIN", "QRVPR"}) {
        out.push_back({m, entry, e, s});
    }
    return out;
}

class ModuleLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::clearSiblingCalls();
        qrv::clearNetTrace();
    }
    void TearDown() override {
        // Runs also after tests that have unloaded the module themselves, so ModuleUnload must
        // accept a second call. It comes before the members are destroyed, while hostErrors and
        // hostSettings may still be in force.
        qrvgl::ModuleUnload();
        qrv::clearSiblingCalls();
        qrv::clearNetTrace();
    }
    void load(std::string_view commandLine = "") { qrvgl::ModuleLoad(commandLine, folder.path()); }

    qrv::test::ScratchFolder folder;
    HostErrorManager hostErrors;
    qrv::SettingsManager hostSettings;
};

TEST_F(ModuleLifecycle, LoadPutsTheModulesOwnObjectsInForce) {
    // Dirties the queue's row first, so that the blank field checked at the end shows that loading
    // clears it.
    qrv::ExportQ.lock()->row.EQFIELD1 = "left over";
    load();
    ASSERT_NE(qrvgl::moduleErrorManager(), nullptr);
    EXPECT_EQ(&qrv::errorManagerInForce(), qrvgl::moduleErrorManager());
    ASSERT_NE(qrvgl::moduleSettingsManager(), nullptr);
    EXPECT_EQ(qrvgl::settingsManagerInForce(), qrvgl::moduleSettingsManager());
    EXPECT_EQ(qrvgl::moduleSettingsManager()->file(), folder.path() / "QRVGL.INI");
    EXPECT_EQ(qrvgl::spellLanguage(), "en_US");
    EXPECT_EQ(qrv::jspellExePath(), folder.path().string());
    ASSERT_NE(qrvgl::moduleAutoEntry(), nullptr);
    EXPECT_EQ(qrvgl::moduleAutoEntry()->storeFile(), folder.path() / "EasyAutoEntry.tps");
    ASSERT_NE(qrvgl::moduleFuzzyMatcher(), nullptr);
    EXPECT_EQ(qrvgl::moduleFuzzyMatcher()->Option(1), 1);
    EXPECT_EQ(qrvgl::moduleFuzzyMatcher()->Option(2), 0);
    EXPECT_EQ(qrv::ExportQ.lock()->row.EQFIELD1.str(), "");
    // Loading alone calls no sibling; that is left to QRVGL_INIT.
    EXPECT_TRUE(qrv::siblingCalls().empty());
}

TEST_F(ModuleLifecycle, InitHandsOverWhatTheHostGivesAndPassesTheArgumentsOnAsGiven) {
    struct Case {
        const char* name;
        bool giveErrors, giveSettings;
    } cases[] = {{"both null", false, false},
                 {"settings only", false, true},
                 {"errors only", true, false},
                 {"both", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand so that each round starts with empty records; the framework does it just
        // once for the whole test.
        SetUp();
        load();
        qrv::ErrorManager* e = c.giveErrors ? &hostErrors : nullptr;
        qrv::SettingsManager* s = c.giveSettings ? &hostSettings : nullptr;
        // Lives for one round only, so no file manager may still point to it when the round ends.
        qrv::ErrorManager stray;
        qrv::access(qrv::GLM).setErrors(&stray);  // a file manager handed another manager earlier
        qrvgl::QRVGL_INIT(e, s);

        // A null argument leaves the module's own object in force, and each of the two arguments
        // is decided separately.
        qrv::ErrorManager* expectedErrors = e ? e : qrvgl::moduleErrorManager();
        qrv::SettingsManager* expectedSettings = s ? s : qrvgl::moduleSettingsManager();
        EXPECT_EQ(&qrv::errorManagerInForce(), expectedErrors);
        EXPECT_EQ(qrvgl::settingsManagerInForce(), expectedSettings);
        EXPECT_EQ(fileManagersReportingTo(expectedErrors), qrv::fileRegistry().size());
        // The siblings get e and s exactly as the host gave them: a null stays null and is not
        // replaced by the module's own manager.
        EXPECT_EQ(qrv::siblingCalls(), siblingSequence("INIT", e, s));
        qrvgl::ModuleUnload();
    }
}

TEST_F(ModuleLifecycle, ASecondInitChangesNothing) {
    load();
    qrvgl::QRVGL_INIT(nullptr, nullptr);
    HostErrorManager otherErrors;
    // The first call, with two nulls, has settled the matter. These non-null managers are ignored,
    // and the siblings are not called again: nine calls are recorded, not eighteen.
    qrvgl::QRVGL_INIT(&otherErrors, &hostSettings);
    EXPECT_EQ(&qrv::errorManagerInForce(), qrvgl::moduleErrorManager());
    EXPECT_EQ(qrvgl::settingsManagerInForce(), qrvgl::moduleSettingsManager());
    EXPECT_EQ(fileManagersReportingTo(qrvgl::moduleErrorManager()), qrv::fileRegistry().size());
    EXPECT_EQ(qrv::siblingCalls(), siblingSequence("INIT", nullptr, nullptr));
}

TEST_F(ModuleLifecycle, KillRunsOnceAndIndependentlyOfInit) {
    load();
    qrvgl::QRVGL_KILL();
    qrvgl::QRVGL_KILL();
    // Two calls leave a single round of nine in the record, with null for both managers.
    EXPECT_EQ(qrv::siblingCalls(), siblingSequence("KILL", nullptr, nullptr));
    ASSERT_NE(qrvgl::moduleErrorManager(), nullptr);  // the module's own objects stay until unload

    // Emptied so that the next comparison sees the calls of INIT alone.
    qrv::clearSiblingCalls();
    qrvgl::QRVGL_INIT(&hostErrors, nullptr);  // runs all the same: it had not run before
    EXPECT_EQ(qrv::siblingCalls(), siblingSequence("INIT", &hostErrors, nullptr));
}

TEST_F(ModuleLifecycle, TraceSwitchesDecideTheTraceLines) {
    const Lines startup = {"[Nettalk Template] NetTalk Template version 8.25",
                           "[Nettalk Template] NetTalk Template using Zantrel 8.0",
                           "[Nettalk Template] NetTalk Object version 8.25", "[Nettalk Template] Ovik Template Chain"};
    const Lines shutdown = {"[Nettalk Template] NetTalk Template version 8.25",
                            "[Nettalk Template] NetTalk Template using Zantrel 8.0",
                            "[Nettalk Template] Closing Down NetTalk (Object) version 8.25"};
    // One of four switches turns the trace on, in upper or lower case and anywhere on the command
    // line. /netnolog turns it off whether it stands before or after them. A switch must match as
    // a whole, so /netallx does nothing, while quotes around it do no harm.
    struct Case {
        const char* commandLine;
        bool traced;
    } cases[] = {
        {"", false},
        {"/neterrors", true},
        {"/netall", true},
        {"/nettalklog", true},
        {"/nettalklogerrors", true},
        {"QRV.EXE /NetAll company=3", true},
        {"/netall /netnolog", false},
        {"/netnolog /neterrors", false},
        {"/netallx /netnologx", false},
        {"\"/netall\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        qrv::clearNetTrace();
        load(c.commandLine);
        EXPECT_EQ(qrv::netTraceLines(), c.traced ? startup : Lines{});
        // Drops the startup lines, so that the next comparison holds only what unloading adds.
        qrv::clearNetTrace();
        qrvgl::ModuleUnload();
        EXPECT_EQ(qrv::netTraceLines(), c.traced ? shutdown : Lines{});
        // Expected in untraced rounds too: closing the window does not depend on the switches.
        EXPECT_EQ(qrv::netCallBackWindowCloses(), 1);
    }
}

TEST_F(ModuleLifecycle, AutoEntryStoreNeverGetsADoubledSeparator) {
    for (std::string ending : {"", "/", "\\"}) {
        SCOPED_TRACE(ending);
        // Calls ModuleLoad directly because load() passes the folder's path without an ending.
        qrvgl::ModuleLoad("", folder.path().string() + ending);
        // Compared as strings on purpose. Two fs::path values are equal even when one has a
        // doubled separator, so comparing paths would not notice it.
        EXPECT_EQ(qrvgl::moduleAutoEntry()->storeFile().string(), (folder.path() / "EasyAutoEntry.tps").string());
        EXPECT_EQ(qrvgl::moduleSettingsManager()->file().string(), (folder.path() / "QRVGL.INI").string());
        qrvgl::ModuleUnload();
    }
}

TEST_F(ModuleLifecycle, ToggleSwitchesTheKitAndAlwaysMovesItsStoreToTheCompanyFolder) {
    load();
    const fs::path company = folder.path() / "company";
    fs::create_directory(company);
    // The padding checks that trailing blanks are dropped before the file name is appended.
    qrv::DATAPATH.set(company.string() + "   ");
    qrv::GLO_EASYAUTOENTRY = 0;
    // Reached by its registered name here and by a direct call below, so both ways in are covered.
    qrv::ProcedureRegistry::instance().call("TOGGLEEASYAUTOENTRYGL");
    EXPECT_FALSE(qrvgl::moduleAutoEntry()->on());
    // The store moves although the switch is off: 0 turns the kit off but does not keep it in the
    // old folder.
    EXPECT_EQ(qrvgl::moduleAutoEntry()->storeFile(), company / "EasyAutoEntry.tps");

    qrv::GLO_EASYAUTOENTRY = 1;
    qrvgl::TOGGLEEASYAUTOENTRYGL();
    EXPECT_TRUE(qrvgl::moduleAutoEntry()->on());
    // Remembering an entry makes the store write its file, which shows where it really goes.
    qrvgl::moduleAutoEntry()->Remember("UpdateGLMaster", "GLM:Description", "Rent");
    EXPECT_TRUE(fs::exists(company / "EasyAutoEntry.tps"));
    EXPECT_FALSE(fs::exists(folder.path() / "EasyAutoEntry.tps"));
    qrv::DATAPATH.set(std::string());
    qrv::GLO_EASYAUTOENTRY = 0;
}

TEST_F(ModuleLifecycle, UnloadTakesEverythingDown) {
    load();
    qrvgl::QRVGL_INIT(nullptr, nullptr);
    // Gives unloading something to clear; without a record the count of 0 below would prove
    // nothing.
    qrv::ExportQ.lock()->add();
    // Kept for its address only. The object is gone after the unload, so the pointer may be
    // compared but not followed.
    qrv::ErrorManager* own = qrvgl::moduleErrorManager();
    qrvgl::ModuleUnload();
    EXPECT_FALSE(qrvgl::moduleLoaded());
    EXPECT_EQ(qrvgl::settingsManagerInForce(), nullptr);
    EXPECT_NE(&qrv::errorManagerInForce(), own);
    EXPECT_EQ(qrvgl::moduleErrorManager(), nullptr);
    EXPECT_EQ(qrvgl::moduleAutoEntry(), nullptr);
    EXPECT_EQ(qrv::ExportQ.lock()->records(), 0);
    // none keeps the destroyed manager: they follow the error manager in force
    EXPECT_EQ(fileManagersReportingTo(&qrv::errorManagerInForce()), qrv::fileRegistry().size());
    // The nine are the calls of INIT above; a round of KILL would have made it eighteen.
    EXPECT_TRUE(qrv::siblingCalls().size() == 9u);  // unload does not kill the siblings
}

TEST_F(ModuleLifecycle, AnErrorManagerAlreadyInForceIsNotReplacedAtLoad) {
    // Must come before the load, which puts the module's own manager in force only when there is
    // none yet.
    qrv::setErrorManagerInForce(&hostErrors);
    load();
    EXPECT_EQ(&qrv::errorManagerInForce(), &hostErrors);
    qrvgl::ModuleUnload();
    // The fixture is about to destroy hostErrors, and the unload does not withdraw a manager that
    // the module did not put there.
    qrv::setErrorManagerInForce(nullptr);
}

// A procedure that reads an account that does not exist, as any window's list would.
void ReadMissingAccount() {
    // Set before the read, since the report carries the name that is current when the error is
    // thrown.
    qrv::errorManagerInForce().setProcedureName("ReadMissingAccount");
    // fetch looks for the key value that stands in the record, so it has to be put there first.
    qrv::GLM.AccountNumber = "NOSUCH";
    qrv::access(qrv::GLM).fetch("KEYACCOUNT");
    qrv::errorManagerInForce().setProcedureName();
}
// Registers the procedure while the program starts, so that the test can start it by name.
const qrv::ProcedureRegistrar readMissingAccount("LIFECYCLEREADMISSINGACCOUNT", &ReadMissingAccount);

TEST_F(ModuleLifecycle, ProceduresOnThreadsStartedAfterInitReportThroughTheHostsErrorManager) {
    // Both folders point to the empty scratch folder, where no account can be found.
    qrv::setDataFolder(folder.path().string());
    qrv::setControlFolder(folder.path().string());
    load();
    qrvgl::QRVGL_INIT(&hostErrors, &hostSettings);
    // File managers belong to a thread, so those of the new thread were not there when INIT ran;
    // they must still pick up the host's manager. The join makes sure the report has been made
    // before it is read.
    qrv::ProcedureRegistry::instance().start("LIFECYCLEREADMISSINGACCOUNT").join();

    const auto reports = hostErrors.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].procedure, "ReadMissingAccount");
    EXPECT_EQ(reports[0].error.code, qrv::FileErrorCode::RecordNotFound);
    EXPECT_TRUE(qrvgl::moduleErrorManager()->reports().empty());
    qrv::setDataFolder("");
    qrv::setControlFolder("");
}

// Pins the message numbers, 23 for a refused insert and 14 for a refused delete, along with some
// of their wording. It needs no loaded module and so no fixture.
TEST(ErrorManagerMessages, RefusedInsertsAndDeletesHaveMessagesOfTheirOwn) {
    qrv::ErrorManager errors;
    errors.throwMessage(qrv::Msg::InsertIllegal, "");
    errors.throwMessage(qrv::Msg::DeleteIllegal, "");
    const auto reports = errors.reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, 23);
    EXPECT_EQ(reports[0].title, "Insert Not Allowed");
    EXPECT_EQ(reports[1].message, 14);
    EXPECT_EQ(reports[1].text, "This window cannot be used to delete records.");
}

}  // namespace
