/*
 * Answers the current day and time from one process-wide override when it is set, otherwise from
 * the machine's local time. Every reader and setter takes the same mutex, so a day and time set
 * together are never seen half changed.
 */
#include "runtime/values/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "runtime/values/date.h"

namespace qrv {

namespace {

struct FixedClock {
    std::mutex mutex;
    bool fixed = false;
    Date day;
    Time time;
};

FixedClock& fixedClock() {
    static FixedClock c;
    return c;
}

struct LocalNow {
    Date day;
    Time time;
};

// Day and time come from a single clock reading, so the pair cannot straddle midnight. A leap
// second (60) is lowered to 59 because makeTime() answers 0, no time, for it.
LocalNow localNow() {
    auto tp = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(tp);
    auto since = tp.time_since_epoch();
    int hundredths = int(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000 / 10);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return LocalNow{makeDate(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900),
                    makeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, hundredths < 0 ? 0 : hundredths)};
}

}  // namespace

Date today() {
    {
        FixedClock& c = fixedClock();
        std::lock_guard lock(c.mutex);
        if (c.fixed) return c.day;
    }
    return localNow().day;
}

Time now() {
    {
        FixedClock& c = fixedClock();
        std::lock_guard lock(c.mutex);
        if (c.fixed) return c.time;
    }
    return localNow().time;
}

void setFixedClock(Date day, Time time) {
    FixedClock& c = fixedClock();
    std::lock_guard lock(c.mutex);
    c.fixed = true;
    c.day = day;
    c.time = time;
}

void clearFixedClock() {
    FixedClock& c = fixedClock();
    std::lock_guard lock(c.mutex);
    c.fixed = false;
}

ScopedClock::ScopedClock(Date day, Time time) {
    FixedClock& c = fixedClock();
    std::lock_guard lock(c.mutex);
    hadFixed_ = c.fixed;
    oldDay_ = c.day;
    oldTime_ = c.time;
    c.fixed = true;
    c.day = day;
    c.time = time;
}

// Puts back the saved state, fixed or not, so nested clocks must end in reverse order of their
// creation.
ScopedClock::~ScopedClock() {
    FixedClock& c = fixedClock();
    std::lock_guard lock(c.mutex);
    c.fixed = hadFixed_;
    c.day = oldDay_;
    c.time = oldTime_;
}

}  // namespace qrv
