/*
 * Exercises five small services one by one: remembered field entries, recorded calls to sibling
 * modules, the spell checker's settings path, a trace log and a word matcher. The entry tests each
 * work on a store path in a scratch folder of their own, so nothing carries over between them. The
 * sibling calls and the trace are kept process-wide, and their tests clear them before and after
 * use. The matcher has to be initialised before it finds anything, and its options stay set from
 * one check to the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "suite/services/easy_auto_entry.h"
#include "suite/services/fuzzy_matcher.h"
#include "suite/services/net_trace.h"
#include "suite/services/sibling_modules.h"
#include "suite/services/spell_checker_setup.h"
#include "support/scratch_folder.h"

namespace {

using Entries = std::vector<std::string>;

TEST(EasyAutoEntry, RemembersEntriesInItsStoreFileMostRecentFirst) {
    qrv::test::ScratchFolder dir;
    const auto store = dir.path() / "EasyAutoEntry.tps";
    {
        // The first kit is closed and destroyed before the second one opens the store, so what the
        // second finds must have come from the file.
        qrv::EasyAutoEntry kit;
        kit.InitGlobals(store, 1, "");
        kit.Remember("UpdateGLMaster", "GLM:Description", "Rent");
        // Trailing blanks are dropped, so this is kept as "Repairs". The second "Rent" then moves
        // to the front instead of being listed twice, and the blank entry is ignored.
        kit.Remember("UpdateGLMaster", "GLM:Description", "Repairs  ");
        kit.Remember("UpdateGLMaster", "GLM:Description", "Rent");
        kit.Remember("UpdateGLMaster", "GLM:Description", "   ");
        kit.Remember("UpdateGLMaster", "GLM:Department", "Rent");
        kit.CloseWindow();
    }
    EXPECT_TRUE(std::filesystem::exists(store));
    qrv::EasyAutoEntry again;
    again.InitGlobals(store, 1, "");
    // Window and field names match in any letter case. The "Rent" of GLM:Department does not show
    // here, as each field has its own list.
    EXPECT_EQ(again.Entries("updateglmaster", "glm:description"), (Entries{"Rent", "Repairs"}));
    // The third argument narrows the list to entries that start with it, again in any letter case.
    EXPECT_EQ(again.Entries("UpdateGLMaster", "GLM:Description", "rep"), (Entries{"Repairs"}));
}

TEST(EasyAutoEntry, OffNeitherRemembersNorOffers) {
    qrv::test::ScratchFolder dir;
    qrv::EasyAutoEntry kit;
    kit.InitGlobals(dir.path() / "EasyAutoEntry.tps", 1, "");
    kit.Remember("W", "F", "one");
    kit.SetStatus(0, 0);
    kit.Remember("W", "F", "two");
    EXPECT_TRUE(kit.Entries("W", "F").empty());
    kit.SetStatus(1, 0);
    // Switching back on brings back "one", so being off hides entries without erasing them, and
    // "two" was never taken in.
    EXPECT_EQ(kit.Entries("W", "F"), (Entries{"one"}));
}

TEST(EasyAutoEntry, AStoreThatCannotBeUsedChangesNothing) {
    qrv::test::ScratchFolder dir;
    const auto foreign = dir.path() / "EasyAutoEntry.tps";
    std::ofstream(foreign) << "not a store of ours";
    qrv::EasyAutoEntry kit;
    kit.InitGlobals(foreign, 1, "");
    kit.Remember("W", "F", "one");
    EXPECT_TRUE(kit.Entries("W", "F").empty());
    std::ifstream in(foreign);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not a store of ours");

    // The same kit is now pointed into a folder that does not exist; it must not create that
    // folder.
    kit.InitGlobals(dir.path() / "missing" / "EasyAutoEntry.tps", 1, "");
    kit.Remember("W", "F", "one");
    EXPECT_TRUE(kit.Entries("W", "F").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(SiblingModules, RecordCallsWithTheirArgumentsAsPassed) {
    qrv::clearSiblingCalls();
    // The address is only compared, never followed; it just has to differ from null.
    auto* settings = reinterpret_cast<qrv::SettingsManager*>(0x10);
    qrv::qrvap::INIT(nullptr, settings);
    qrv::qrvpr::KILL();
    EXPECT_EQ(qrv::siblingCalls(), (std::vector<qrv::SiblingCall>{{"QRVAP", "INIT", nullptr, settings},
                                                                  {"QRVPR", "KILL", nullptr, nullptr}}));
    qrv::clearSiblingCalls();
}

TEST(SpellCheckerSetup, NamesItsSettingsFileInItsFolder) {
    qrv::JSPELL_SETEXEPATH("/opt/qrv/");
    EXPECT_EQ(qrv::jspellExePath(), "/opt/qrv/");
    EXPECT_EQ(qrv::JSPELL_GETINIFILENAME("sol.ini"), "/opt/qrv/sol.ini");
}

TEST(NetTrace, KeepsLinesAndPassesThemToTheSink) {
    qrv::clearNetTrace();
    std::vector<std::string> seen;
    qrv::setNetTraceSink([&](std::string_view s) { seen.emplace_back(s); });
    qrv::NetDebugTrace("one");
    qrv::NetCloseCallBackWindow();
    // The sink writes into the local `seen`, so it is removed before that vector goes. "two" is
    // still kept as a line but no longer passed on.
    qrv::setNetTraceSink({});
    qrv::NetDebugTrace("two");
    EXPECT_EQ(qrv::netTraceLines(), (Entries{"one", "two"}));
    EXPECT_EQ(seen, (Entries{"one"}));
    EXPECT_EQ(qrv::netCallBackWindowCloses(), 1);
    qrv::clearNetTrace();
}

TEST(FuzzyMatcher, MatchesWordsUnderItsOptions) {
    qrv::FuzzyMatcher m;
    EXPECT_EQ(m.Match("Office Rent", "rent"), 0);  // not initialised
    m.Init();
    m.SetOption(1, 1);
    m.SetOption(2, 0);
    EXPECT_EQ(m.Match("Office Rent", "rent"), 100);
    // Two of the three words sought are found, "rent" inside "Rentals" and "office", so the score
    // is 2 * 100 / 3 = 66, rounded down.
    EXPECT_EQ(m.Match("Office Rentals", "rent office supplies"), 66);
    // With option 2 on, only whole words count, so "rent" no longer matches "Rentals".
    m.SetOption(2, 1);
    EXPECT_EQ(m.Match("Office Rentals", "rent"), 0);
    // With option 1 off, letter case matters: "Rent" is a whole word here but differs from "rent"
    // in its capital.
    m.SetOption(1, 0);
    EXPECT_EQ(m.Match("Office Rent", "rent"), 0);
}

}  // namespace
