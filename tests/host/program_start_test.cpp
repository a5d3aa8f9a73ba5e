// What the host program does as it starts on an installation: the hidden temporary files that
// saves killed midway left beside their files go, wherever they lie in it, while a save another
// process has in progress keeps its own and puts its file in place afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_command.h"
#include "support/save_in_progress.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "Start-Check-9";

#ifdef QRV_HOST_PROGRAM
TEST(ProgramStart, RemovesWhatSavesKilledMidwayLeftAndKeepsASaveInProgress) {
    qrv::test::ScratchFolder scratch;
    const fs::path home = scratch.path() / "home";
    const qrv::test::CommandResult made =
        qrv::test::runCommand({QRV_HOST_PROGRAM, "--home", home.string(), "--password", kPassword, "init"});
    ASSERT_EQ(made.status, 0) << made.output;
    fs::create_directories(home / "reports");
    std::vector<fs::path> leftovers;
    for (const fs::path& file : {home / "reports" / "listing.rpt", home / "companies" / "DEMO" / "checks.rpt"}) {
        qrvtest::SaveInProgress killed(file, std::string(93 * 1024, 'r'), "");
        ASSERT_FALSE(killed.temporaryFile().empty()) << file;
        killed.kill();
        leftovers.push_back(killed.temporaryFile());
    }
    qrvtest::SaveInProgress live(home / "reports" / "live.rpt", "a report ", "saved by another station");
    ASSERT_FALSE(live.temporaryFile().empty());
    const fs::path script = scratch.path() / "acts.txt";
    std::ofstream(script) << "start BROWSEGLFISCAL\nclose\nwait\n";

    const qrv::test::CommandResult ran =
        qrv::test::runCommand({QRV_HOST_PROGRAM, "--home", home.string(), "--user", "ADM", "--password", kPassword,
                               "script", script.string()});
    ASSERT_EQ(ran.status, 0) << ran.output;
    for (const fs::path& left : leftovers) EXPECT_FALSE(fs::exists(left)) << left;
    EXPECT_TRUE(fs::exists(live.temporaryFile()));
    ASSERT_TRUE(live.finish());
    std::ifstream saved(home / "reports" / "live.rpt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "a report saved by another station");
}
#else
TEST(ProgramStart, RemovesWhatSavesKilledMidwayLeftAndKeepsASaveInProgress) {
    GTEST_SKIP() << "the host program is not built";
}
#endif

}  // namespace
