#pragma once
// The statement design's module-wide state: one value per process, shared by the format list, the
// designers, the line-item forms, format duplication and the account form's statement placement.
// Each value is written on the user's thread immediately before the procedure that reads it runs;
// choosing a format in one window changes it for every other. At load: 0, blank or empty, except
// FirstIncomeGroup (7).

#include <atomic>
#include <cstdint>

#include "runtime/values/shared_value.h"
#include "runtime/values/field_types.h"
#include "runtime/values/queue.h"

namespace qrv {

// A format offered as a source by format duplication.
struct StatementQRow {
    Str<50> QDESCRIPTION;
    uint16_t QSTATEMENTID = 0;
};

// A department offered as a source by department duplication.
struct DepartmentQRow {
    Str<5> EDQDEPARTMENT;
    Str<40> EDQDESCRIPTION;
};

extern std::atomic<uint16_t> CurrentFormat;  // the format being designed (GLS:StatementID)
extern std::atomic<uint8_t> FirstFormatAdded;  // the format list was empty at its last Insert
extern Shared<Str<1>> NewItemCreditDebit;  // primes a new line item's GLG:CREDITDEBIT
extern std::atomic<uint16_t> DesignerHeight;  // the designer's height when Insert or Change was pressed
extern std::atomic<uint8_t> ReselectRow;  // the designer's row to select after a re-sequencing
extern SharedQueue<StatementQRow> StatementQ;
extern std::atomic<uint16_t> FirstIncomeGroup;  // GLG:SortID of the first income-statement item
extern std::atomic<uint16_t> NewItemSortID;  // departmental: the position freed for a new item
extern std::atomic<uint8_t> ResetField;  // departmental: changed after each save of the form
extern SharedQueue<DepartmentQRow> DepartmentQ;

inline constexpr uint16_t kFirstIncomeGroupAtLoad = 7;
// The plain designer's designed height: a line-item form opened from it at that height keeps its own.
inline constexpr uint16_t kPlainDesignerHeight = 205;

}  // namespace qrv
