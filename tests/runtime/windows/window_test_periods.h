#pragma once
// A small file of periods and its form, for the tests of forms and lists.

#include "runtime/records/record.h"

namespace qrvtest {

struct PeriodRec {
    uint16_t FiscalPeriod = 0;
    qrv::Str<15> Description;
    qrv::Str<1> Status;
    static const qrv::RecordDesc& descriptor();
};

extern thread_local PeriodRec FIS;  // the thread's record buffer

// The form of one period ("Update a Period"): Description (required), the option Status with
// Open and Closed, OK and Cancel. New periods start open. With periodFormRepeats set (before the
// form's thread starts) it inserts one period after another until cancelled.
void UpdatePeriod();
extern bool periodFormRepeats;

}  // namespace qrvtest
