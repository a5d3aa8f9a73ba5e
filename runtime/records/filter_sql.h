#pragma once
// Compiles a filter tree into an SQL condition over a view's tables. Every literal and every bound
// name becomes a parameter ("?"); column names come only from record descriptors, quoted. The
// top-level conditions joined by AND that SQL cannot express exactly (text read as a number,
// arithmetic and "&" over fields) stay behind as a residue that the view evaluates in C++.
//
// SQL keeps the runtime's meaning: text compares ignoring trailing blanks (strings are stored
// clipped), case-sensitively; UPPER changes a-z only; SUB counts characters from 1. Numbers are
// compared in the stored form (runtime/records/sqlite_fields.h): a decimal column holds its value times
// 10^scale, so a parameter compared with it is scaled alike.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/records/filter_expr.h"

namespace qrv {

// How the query names each of the filter's files (by index): its table alias, and whether it is
// outer-joined, in which case a missing row reads as a cleared record (0 and blank).
struct SqlTableRef {
    std::string alias;
    bool outer = false;
};

struct SqlParam {
    const FilterNode* node = nullptr;  // a subtree with no fields of the view: evaluated at bind time
    FilterType as = FilterType::Number;  // bound as clipped text, or as a number
    int scale = 0;  // a number is bound times 10^scale (compared with a stored decimal)
    bool condition = false;  // bound as 1/0, the node's truth
};

struct SqlFilter {
    std::string where;  // empty when no part of the filter goes to SQL
    std::vector<SqlParam> params;  // in the order of the placeholders
    std::vector<const FilterNode*> residue;  // conditions evaluated in C++ on each row

    // The parameter values as they stand now (bound names are read).
    std::vector<Value> paramValues(const std::vector<FilterFile>& files) const;
    // Whether the current buffers pass the residue.
    bool residueMatches(const std::vector<FilterFile>& files) const;
};

SqlFilter compileFilterSql(const FilterExpr& filter, const std::vector<SqlTableRef>& tables);

// Binds a parameter value as paramValues() gives it: numbers as SQLite numbers, text as text.
void bindSqlParam(sqlite3_stmt* stmt, int index, const Value& v);

// A column of a table as the filter compiler reads it: alias."Name", or IFNULL(...) when outer.
std::string sqlColumn(const SqlTableRef& table, const FieldDesc& field);

}  // namespace qrv
