#pragma once
// Evaluates a filter tree in C++ over the current record buffers of its files: the part of a
// view's filter that SQL cannot express, and filters over buffers that no view reads.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/filter_expr.h"

namespace qrv {

// The value of `node`; fields are read from `files` (by the node's file index). Throws FilterError
// (with the node's position) when a number grows beyond what a Decimal holds.
Value evaluateFilter(const FilterNode& node, const std::vector<FilterFile>& files);

// Whether the current buffers pass `filter` (an empty filter passes everything).
bool filterMatches(const FilterExpr& filter);

// A value taken as a condition: a number is true when not zero, a text when not blank.
bool filterTruth(const Value& v, FilterType type);

// Compares two values as the filter language does: as text ignoring trailing blanks, or as numbers.
int compareFilterValues(const Value& a, const Value& b, FilterType as);

// The text functions, character (code point) based like the SQL they compile to.
std::string filterUpper(std::string_view text);  // a-z only
std::string filterSub(std::string_view text, long long start,
                      long long length);  // 1-based; start < 0 counts from the end
std::string filterLeft(std::string_view text, const long long* length);  // leading blanks dropped, then cut

}  // namespace qrv
