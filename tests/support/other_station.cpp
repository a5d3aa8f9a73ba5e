#include "support/other_station.h"

#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "support/test_child.h"

namespace qrvtest {
namespace {

constexpr const char* kStationVariable = "QRV_OTHER_STATION";  // "<database> <held fd> <word fd>"
// How long the other station holds the lock at most: far longer than any work a test starts beside
// it, so that work that waits for the lock shows as waiting.
constexpr int kHoldAtMostMs = 120000;

// The other station's part, run as the test program starts when its variable is set: takes the
// write lock, says so with a byte, and holds it until the parent lets go of its end of the word
// pipe or the deadline passes. The process never reaches the tests.
bool runAsOtherStationWhenAsked() {
    const char* given = std::getenv(kStationVariable);
    if (!given) return false;
    char path[4096];
    int held = -1, word = -1;
    if (std::sscanf(given, "%4095s %d %d", path, &held, &word) != 3) ::_exit(OtherStation::kCouldNotHold);
    sqlite3* db = nullptr;
    if (sqlite3_open(path, &db) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        ::_exit(OtherStation::kCouldNotHold);
    const char byte = 1;
    if (::write(held, &byte, 1) != 1) ::_exit(OtherStation::kCouldNotHold);
    pollfd answer{word, POLLIN, 0};
    const bool told = ::poll(&answer, 1, kHoldAtMostMs) == 1;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(told ? OtherStation::kLetGoOnWord : OtherStation::kLetGoAtDeadline);
}
[[maybe_unused]] const bool otherStationRan = runAsOtherStationWhenAsked();

// ---- waits for a lock --------------------------------------------------------------------------

std::atomic<long long> waits{0};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs countingVfs;
// Told of each wait, and of a watcher that stops watching.
std::mutex waitedMutex;
std::condition_variable waited;
bool stopWatching = false;

int countedSleep(sqlite3_vfs*, int microseconds) {
    {
        const std::lock_guard<std::mutex> lock(waitedMutex);
        ++waits;
    }
    waited.notify_all();
    return realVfs->xSleep(realVfs, microseconds);
}

}  // namespace

OtherStation::OtherStation(const std::string& database) {
    // Only the other process's ends reach it: it sees its word come when this process lets go of its own.
    if (::pipe2(held_, O_CLOEXEC) != 0 || ::pipe2(word_, O_CLOEXEC) != 0 || ::fcntl(held_[1], F_SETFD, 0) != 0 ||
        ::fcntl(word_[0], F_SETFD, 0) != 0)
        throw std::runtime_error("no pipes");
    const std::string spec = database + " " + std::to_string(held_[1]) + " " + std::to_string(word_[0]);
    child_ = startThisTestProgram("OtherStation", {std::string(kStationVariable) + "=" + spec});
    ::close(held_[1]);
    ::close(word_[0]);
}

OtherStation::~OtherStation() {
    ::close(held_[0]);
    if (child_ > 0) letGo();
}

bool OtherStation::holds() {
    char byte;
    return ::read(held_[0], &byte, 1) == 1;
}

int OtherStation::letGo() {
    ::close(word_[1]);
    const int status = waitForTestChild(child_);
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

LetGoWhenWaitedFor::LetGoWhenWaitedFor(OtherStation& other) {
    const std::lock_guard<std::mutex> lock(waitedMutex);
    stopWatching = false;
    watcher_ = std::thread([this, &other, before = waits.load()] {
        std::unique_lock<std::mutex> lock(waitedMutex);
        waited.wait(lock, [&] { return stopWatching || waits.load() > before; });
        if (waits.load() <= before) return;
        lock.unlock();
        letGo_ = other.letGo();
    });
}

LetGoWhenWaitedFor::~LetGoWhenWaitedFor() { (void)finish(); }

int LetGoWhenWaitedFor::finish() {
    if (watcher_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(waitedMutex);
            stopWatching = true;
        }
        waited.notify_all();
        watcher_.join();
    }
    return letGo_;
}

void countLockWaits() {
    static std::once_flag once;
    std::call_once(once, [] {
        realVfs = sqlite3_vfs_find(nullptr);
        countingVfs = *realVfs;
        countingVfs.zName = "qrv-lock-waits";
        countingVfs.xSleep = countedSleep;
        sqlite3_vfs_register(&countingVfs, 1);
    });
}

long long lockWaits() { return waits.load(); }

}  // namespace qrvtest
