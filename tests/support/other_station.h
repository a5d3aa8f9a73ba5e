#pragma once
// Another station at work on a database: a child process (this test program started again) that
// holds the database's write lock, as a long posting does, until the test lets it go; and a count
// of the times this process waited for such a lock, so that a test shows that something never
// waits without timing it.
//
//     qrvtest::countLockWaits();                       // before the connections that are watched open
//     qrvtest::OtherStation other(databasePath);
//     ASSERT_TRUE(other.holds());
//     const long long before = qrvtest::lockWaits();
//     ... the work that must not wait ...
//     EXPECT_EQ(qrvtest::lockWaits(), before);
//     EXPECT_EQ(other.letGo(), qrvtest::OtherStation::kLetGoOnWord);

#include <sys/types.h>

#include <condition_variable>
#include <string>
#include <thread>

namespace qrvtest {

class OtherStation {
public:
    static constexpr int kLetGoOnWord = 0;  // letGo(): it held the lock until told
    static constexpr int kLetGoAtDeadline = 4;  // it gave up waiting to be told
    static constexpr int kCouldNotHold = 5;

    // Starts the other process on the database's file; holds() says when it has the lock.
    explicit OtherStation(const std::string& database);
    ~OtherStation();  // lets go when the test did not
    OtherStation(const OtherStation&) = delete;
    OtherStation& operator=(const OtherStation&) = delete;

    // Waits until the other process holds the lock; false when it ended without.
    bool holds();
    // Tells it to let go and waits until it has; its exit code. May be called from any thread, once.
    int letGo();

private:
    int held_[2] = {-1, -1};
    int word_[2] = {-1, -1};
    pid_t child_ = -1;
};

// Lets the other station go, from a thread of its own, as soon as this process waits for a lock
// (countLockWaits() must have been called), so that work that waits its turn is seen to wait and
// then to go on; work that does not wait leaves the other station holding.
//
//     qrvtest::LetGoWhenWaitedFor posting(other);
//     ui.press("?Change");                               // waits for the lock, which is let go
//     EXPECT_EQ(posting.finish(), qrvtest::OtherStation::kLetGoOnWord);
class LetGoWhenWaitedFor {
public:
    explicit LetGoWhenWaitedFor(OtherStation& other);
    ~LetGoWhenWaitedFor();  // as finish()
    LetGoWhenWaitedFor(const LetGoWhenWaitedFor&) = delete;
    LetGoWhenWaitedFor& operator=(const LetGoWhenWaitedFor&) = delete;

    // Stops watching: the other station's exit code when a wait let it go, else -1 (it still holds).
    int finish();

private:
    std::thread watcher_;
    int letGo_ = -1;
};

// From the call on, connections opened afterwards count each wait for another connection's lock
// (SQLite waits only by sleeping through its file system, as does the runtime when it waits for
// writers): lockWaits() answers how many so far. Calling it again changes nothing.
void countLockWaits();
long long lockWaits();

}  // namespace qrvtest
