#pragma once
// The one source of "today" and "now" for the whole process. Normally the machine's local time;
// tests fix it with ScopedClock or setFixedClock. Safe to call and to set from any thread.

#include "runtime/values/field_types.h"

namespace qrv {

Date today();  // day number (runtime/values/date.h)
Time now();  // clock count: hundredths of a second since midnight plus one (runtime/values/date.h)

// Fixes today() and now() for every thread until clearFixedClock().
void setFixedClock(Date day, Time time);
void clearFixedClock();

// Fixes the clock for the lifetime of the object and restores what was before.
class ScopedClock {
public:
    ScopedClock(Date day, Time time);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    bool hadFixed_;
    Date oldDay_;
    Time oldTime_;
};

}  // namespace qrv
