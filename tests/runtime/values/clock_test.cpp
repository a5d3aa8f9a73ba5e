/*
 * Checks that today() and now() follow the machine until a clock is fixed, and that a fixed clock
 * is shared by the whole process. ScopedClock fixes the clock for its scope and puts back what was
 * there before, so scopes can nest; setFixedClock lasts until clearFixedClock.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <thread>
#include <vector>

#include "runtime/values/clock.h"
#include "runtime/values/date.h"

using namespace qrv;

TEST(Clock, FollowsTheMachineWhenNotFixed) {
    clearFixedClock();
    std::time_t secs = std::time(nullptr);
    std::tm tm{};
    localtime_r(&secs, &tm);
    // std::tm counts months from 0 and years from 1900.
    Date expected = makeDate(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
    Date d = today();
    EXPECT_TRUE(d == expected || d == expected + 1) << d.day;  // the day may turn between the two reads
    Time t = now();
    EXPECT_GE(t.t, kTimeMidnight);
    EXPECT_LE(t.t, kTimeLast);
}

TEST(Clock, ScopedClockFixesAndRestores) {
    Date day = makeDate(3, 5, 2006);
    Time time = makeTime(17, 30);
    {
        ScopedClock outer(day, time);
        EXPECT_EQ(today(), day);
        EXPECT_EQ(now(), time);
        {
            ScopedClock inner(day + 1, time + 100);
            EXPECT_EQ(today(), day + 1);
        }
        // The end of the inner scope brings back the outer fixed time, not the machine's.
        EXPECT_EQ(today(), day);
        EXPECT_EQ(now(), time);
    }
    setFixedClock(day, time);
    EXPECT_EQ(today(), day);
    clearFixedClock();
    EXPECT_NE(today(), day);
}

TEST(Clock, FixedClockIsSeenByEveryThread) {
    ScopedClock clock(makeDate(1, 2, 2024), makeTime(8, 15));
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread counts in its own element and nothing is
    // moved; the counts are read only after the joins.
    std::vector<int> seen(8, 0);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] {
            for (int k = 0; k < 1000; ++k)
                if (today() == makeDate(1, 2, 2024) && now() == makeTime(8, 15)) ++seen[i];
        });
    for (auto& t : threads) t.join();
    for (int s : seen) EXPECT_EQ(s, 1000);
}
