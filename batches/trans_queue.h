#pragma once
// TransQ: the copy of an entry's lines that the batch desk takes just before it opens the entry to
// change it, one row per line as the line was then. It is the desk's hand-over, kept once for the
// process; the forms restore a cancelled change from a snapshot of their own (batches/entry_snapshot.h),
// so a second desk filling TransQ meanwhile cannot change what a Cancel brings back.

#include <cstdint>

#include "runtime/values/decimal.h"
#include "runtime/values/field_types.h"
#include "runtime/values/queue.h"

namespace qrv {

struct TransQRow {
    uint32_t TQRECORDID = 0;
    uint16_t TQGROUPID = 0;
    Str<12> TQACCOUNT;
    uint16_t TQFP = 0;
    Str<5> TQFPLABEL;
    Str<3> TQJOURNALID;
    uint16_t TQLINENO = 0;
    Date TQDATE;
    Str<15> TQCHECK;
    Str<1> TQCLEAREDSTATUS;
    Str<11> TQDTYPE;
    Str<10> TQJOBID;
    Str<14> TQCOSTCODE;  // GLTB:CodeTypeGroup
    Str<10> TQEQUIPMENT;
    Str<10> TQCATEGORY;
    Dec<15, 2> TQQUANTITY;
    Str<10> TQUNIT;
    Str<60> TQDESCRIPTION;
    Str<1> TQCD;
    Dec<15, 2> TQAMOUNT;
    Str<15> TQITEMID;
    Str<10> TQLOCATION;
    Str<10> TQBIN;
    uint32_t TQSERIAL = 0;
    uint8_t TQBILLED = 0;
    uint32_t TQGLRECDETID = 0;
};

extern SharedQueue<TransQRow> TransQ;

// Empties TransQ and fills it with the group's lines, in key order.
void fillTransQ(uint16_t groupId);

}  // namespace qrv
