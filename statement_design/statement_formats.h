#pragma once
// Statement formats (GLSTMT) and the line items that belong to them. A company that keeps one
// format designs format 1, which needs no record; with several formats each is a record.

#include <cstdint>
#include <string>

#include "runtime/values/result.h"

namespace qrv {

inline constexpr uint16_t kSingleFormat = 1;
inline constexpr const char* kStandardFormatName = "Standard Financial Statement";

bool formatHasItems(uint16_t format);
// The highest line-item number in the file (0 when there is none).
uint16_t highestLineItem();

// A company switched to several formats keeps its line items (all of format 1) under the format
// "Standard Financial Statement", made when there is no format record but there are line items.
// "" or the failure (the runtime's text and " Autoincrementing GLStmt" or " Inserting GLStmt").
Result makeStandardFormatWhenMissing();

// The first format added takes over the line items of format 1, as one unit of work.
Result adoptSingleFormatItems(uint16_t format);

// A new format that is never saved gives back what it was given: the line items made for it (those
// numbered above `highestAtStart`) go with their members, the ones it took over from format 1
// return to format 1. Inside the caller's unit.
Result dropNewFormatItems(uint16_t format, uint16_t highestAtStart);

// A format that is deleted takes its line items, their members and consolidation rows with it.
// Inside the caller's unit.
Result deleteFormatItems(uint16_t format);

}  // namespace qrv
