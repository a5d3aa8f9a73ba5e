/*
 * Defines the design's shared values. Each atomic is guarded only on its own, so reading two of
 * them gives no common snapshot.
 */
#include "statement_design/design_state.h"

namespace qrv {

std::atomic<uint16_t> CurrentFormat{0};
std::atomic<uint8_t> FirstFormatAdded{0};
Shared<Str<1>> NewItemCreditDebit;
std::atomic<uint16_t> DesignerHeight{0};
std::atomic<uint8_t> ReselectRow{0};
SharedQueue<StatementQRow> StatementQ;
std::atomic<uint16_t> FirstIncomeGroup{kFirstIncomeGroupAtLoad};
std::atomic<uint16_t> NewItemSortID{0};
std::atomic<uint8_t> ResetField{0};
SharedQueue<DepartmentQRow> DepartmentQ;

}  // namespace qrv
