#pragma once
// The suite's queues that several subsystems share, with their rows. A SharedQueue is one for the
// process: lock() hands it out under its lock. A ProcedureQueue is one per thread, with the same
// lock(). The row buffer carries a chosen row between procedures, as the pick lists do.

#include <cstdint>

#include "runtime/values/procedure_argument.h"
#include "runtime/values/queue.h"
#include "runtime/values/field_types.h"

namespace qrv {

// A tagged batch: its batch number (0 to 65535).
struct TagQueRow {
    int32_t BatchID = 0;
};

// A tagged note of an account.
struct TagQue2Row {
    uint32_t RecordID = 0;
};

// A limit footer line of a report (up to 12 are printed).
struct RptLimitQRow {
    Str<100> Line;
};

// A text-export row of a report (tab-separated columns), also used as a pick list.
struct RxQueueRow {
    Str<2000> Line;
};

// A row of the module's text export of statements and trial balances: up to 15 columns.
struct ExportQRow {
    Str<60> EQFIELD1, EQFIELD2, EQFIELD3, EQFIELD4, EQFIELD5, EQFIELD6, EQFIELD7, EQFIELD8, EQFIELD9, EQFIELD10,
        EQFIELD11, EQFIELD12, EQFIELD13, EQFIELD14, EQFIELD15;
    // Column n, 1 to 15.
    Str<60>& column(int n) { return this->*kColumns[n - 1]; }
    const Str<60>& column(int n) const { return this->*kColumns[n - 1]; }
    static constexpr int kColumnCount = 15;

private:
    static constexpr Str<60> ExportQRow::*kColumns[kColumnCount] = {
        &ExportQRow::EQFIELD1,  &ExportQRow::EQFIELD2,  &ExportQRow::EQFIELD3,  &ExportQRow::EQFIELD4,
        &ExportQRow::EQFIELD5,  &ExportQRow::EQFIELD6,  &ExportQRow::EQFIELD7,  &ExportQRow::EQFIELD8,
        &ExportQRow::EQFIELD9,  &ExportQRow::EQFIELD10, &ExportQRow::EQFIELD11, &ExportQRow::EQFIELD12,
        &ExportQRow::EQFIELD13, &ExportQRow::EQFIELD14, &ExportQRow::EQFIELD15};
};

// Shared by the batch desk, the proof listing and posting in whichever windows they run.
extern SharedQueue<TagQueRow> TAGQUE;
// Handed between procedures, as arguments are: one per thread (runtime/values/procedure_argument.h).
extern ProcedureQueue<TagQue2Row> TAGQUE2;
extern ProcedureQueue<RptLimitQRow> RPTLIMITQ;
extern ProcedureQueue<RxQueueRow> RXQUEUE;
extern ProcedureQueue<ExportQRow> ExportQ;  // the module's own

}  // namespace qrv
