#include "runtime/files/path_within.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_folder.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;

// An installation's folder with links planted in it, and a folder outside it.
class PathWithin : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home / "sub");
        fs::create_directories(outside / "nested");
        std::ofstream(home / "real.txt") << "x";
        fs::create_symlink(outside / "missing.txt", home / "notes.txt");
        fs::create_symlink(home / "sub" / "new.txt", home / "inward.txt");
        fs::create_symlink("hop.txt", home / "chain.txt");
        fs::create_symlink("../outside/missing.txt", home / "hop.txt");
        fs::create_directory_symlink(outside, home / "away");
        fs::create_directory_symlink(outside / "nested", home / "back");
        fs::create_symlink("loop", home / "loop");
    }

    test::ScratchFolder scratch;
    const fs::path home = scratch.path() / "home";
    const fs::path outside = scratch.path() / "outside";
};

TEST_F(PathWithin, FollowsEveryLinkToItsFinalTargetBeforeDeciding) {
    struct Case {
        fs::path file;
        bool within;
    };
    const std::vector<Case> cases = {
        {home / "new.txt", true},  // a plain name of a file not there yet
        {home / "real.txt", true},
        {home, true},  // the folder itself
        {home / "sub" / ".." / "new.txt", true},
        {home / ".." / "outside" / "x.txt", false},
        {home / ".." / "home2" / "x.txt", false},  // a folder whose name only begins alike
        {home / "notes.txt", false},  // a link to a file outside that is not there yet
        {home / "inward.txt", true},  // a link to a file inside that is not there yet
        {home / "chain.txt", false},  // a link to a link that leads out
        {home / "away" / "x.txt", false},  // a link in a middle folder
        {home / "back" / ".." / "x.txt", false},  // ".." climbs from where the link led
        {home / "loop", false},  // a loop of links leads nowhere
        {home / "real.txt" / "x.txt", false},  // a file taken for a folder
    };
    for (const Case& c : cases) EXPECT_EQ(liesWithin(c.file, home), c.within) << c.file;
    EXPECT_TRUE(liesWithin(home / "new.txt", home.string() + "/"));  // a folder written with a trailing '/'
    EXPECT_TRUE(liesWithin(home / "x.txt", home / "away" / ".." / "home"));  // the folder resolved too
    EXPECT_TRUE(liesWithin(outside / "x.txt", home / "away"));
}

TEST_F(PathWithin, ResolvesToWhereAFileByThatNameWouldBeMade) {
    const fs::path real = fs::canonical(scratch.path());
    EXPECT_EQ(resolvedPath(home / "notes.txt"), real / "outside" / "missing.txt");
    EXPECT_EQ(resolvedPath(home / "chain.txt"), real / "outside" / "missing.txt");
    EXPECT_EQ(resolvedPath(home / "away" / "nested" / ".." / "a" / ".." / "b.txt"), real / "outside" / "b.txt");
    EXPECT_EQ(resolvedPath(home / "missing" / ".." / "c.txt"), real / "home" / "c.txt");
    EXPECT_FALSE(resolvedPath(home / "loop"));
    EXPECT_FALSE(resolvedPath(""));
}

}  // namespace
}  // namespace qrv
