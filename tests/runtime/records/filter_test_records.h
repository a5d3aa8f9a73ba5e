#pragma once
// Small record types for the filter and view tests.

#include "runtime/records/record.h"

namespace qrv::test {

struct TransRec {  // GLT
    Str<12> AccountNumber;
    Dec<3, 0> FiscalPeriod;
    Date TransDate;
    Dec<15, 2> Amount;
    Str<3> JournalID;
    Dec<7, 0> JournalNo;
    Str<60> Description;
    Str<1> ClearedStatus;
    Str<15> CheckNo;
    uint32_t RecordID = 0;
    double Rate = 0;
    static const RecordDesc& descriptor();
};

struct AccountRec {  // GLM
    Str<12> AccountNumber;
    Str<40> Description;
    uint8_t Active = 0;
    uint32_t RecordID = 0;
    static const RecordDesc& descriptor();
};

struct RecRec {  // GLR: a record bound by name, not read by the view
    Str<12> AccountNumber;
    Date CutoffDate;
    Dec<3, 0> CutoffFP;
    static const RecordDesc& descriptor();
};

}  // namespace qrv::test
