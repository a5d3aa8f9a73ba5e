#pragma once
// Reading the line items of the statement model (GLGROUP) without touching the thread's record
// buffers, which the windows show.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/glstmt.h"
#include "ledger/kinds.h"

namespace qrv {

inline constexpr const char* kConsolidatedDepartment = "CON";

// Every line item of every format in sort order (GLG:KeySortID).
std::vector<GLGROUPRecord> lineItemsInSortOrder();
// The line items of one format in sort order.
std::vector<GLGROUPRecord> lineItemsOfFormat(uint16_t format);
std::optional<GLGROUPRecord> readLineItem(uint16_t groupId);
bool lineItemExists(uint16_t groupId);

std::optional<LineItemKind> lineItemKind(const GLGROUPRecord& item);
// An item of the consolidated department "CON" (letter case as stored: exactly "CON").
bool isConsolidated(const GLGROUPRecord& item);

// The sort position of the first item of the format that begins the income statement; none when no
// item of the format does.
std::optional<uint16_t> firstIncomePosition(uint16_t format);

}  // namespace qrv
