// The sweep of the temporary folder at the program's start: a process's private folder whose lock
// no one holds (its process was killed) goes with what it holds; one whose lock is held (its process
// runs), one without a lock file (being made, or made by a program that held none) and a user's
// folder whose name only starts like one stay.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/files/private_temp.h"
#include "tests/pdf/pdf_test_support.h"

namespace {

namespace fs = std::filesystem;

// The temporary folder of the processes started meanwhile, for the scope's life.
class TemporaryFolderSet {
public:
    explicit TemporaryFolderSet(const fs::path& folder) {
        if (const char* was = std::getenv("TMPDIR")) before_ = was;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderSet() {
        if (before_) ::setenv("TMPDIR", before_->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> before_;
};

// A private folder as a process makes it, with a page file; its lock file made and, while `held`
// is open, locked.
fs::path privateFolder(const fs::path& temporary, const char* name, bool withLock, int* held = nullptr) {
    const fs::path folder = temporary / name;
    fs::create_directory(folder);
    std::ofstream(folder / "page0001.wmf") << "a page";
    if (withLock) {
        const int fd = ::open((folder / ".held").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (held) {
            ::flock(fd, LOCK_EX);
            *held = fd;
        } else {
            ::close(fd);
        }
    }
    return folder;
}

TEST(PrivateFolders, OnlyTheFoldersWhoseLockNoOneHoldsAreRemoved) {
    const qrv::test::ScratchFolder scratch;  // the PDF tests' own
    const fs::path temporary = scratch.path();
    int running = -1;
    const fs::path killed = privateFolder(temporary, "qrvgl-K1lled", true);
    const fs::path live = privateFolder(temporary, "qrvgl-Runn1n", true, &running);
    const fs::path unlocked = privateFolder(temporary, "qrvgl-NoL0ck", false);
    const fs::path users = privateFolder(temporary, "qrvgl-build", true);
    {
        TemporaryFolderSet set(temporary);
        qrv::removeLeftoverPrivateFolders();
    }
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(live / "page0001.wmf"));
    EXPECT_TRUE(fs::exists(unlocked / "page0001.wmf"));
    EXPECT_TRUE(fs::exists(users / "page0001.wmf"));
    ::close(running);
}

}  // namespace
