#pragma once
// Sums of columns per group of rows, worked out in one pass over a statement's rows, with the
// answers SQLite's GROUP BY and SUM() give, without the sort of every row that GROUP BY costs when
// no index gives the groups' order. Grouping values are told apart as stored (storage class, then
// bytes); an integer column sums exactly and its overflow is an error, a real value makes the sum
// approximate; a group none of whose rows has a value in the first summed column gives no group.
//
//     GroupedSums sums({&account, &side}, {&amount});  // the statement's columns in that order
//     while (sqlite3_step(st) == SQLITE_ROW) sums.add(st);
//     std::vector<GroupTotals> groups = sums.totals();  // throws on an overflowing sum

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/records/record.h"

namespace qrv {

// A group's grouping values and its sums, as field values.
struct GroupTotals {
    std::vector<Value> keys;
    std::vector<Value> sums;
};

class GroupedSums {
public:
    GroupedSums(std::vector<const FieldDesc*> keys, std::vector<const FieldDesc*> sums);
    // Adds the statement's current row: the grouping columns first, then the summed ones.
    void add(sqlite3_stmt* st);
    // The groups in the order first met. Throws std::overflow_error when a sum overflows.
    std::vector<GroupTotals> totals() const;

private:
    // A running SUM() of one column: exact over integers, approximate once a real value is met.
    struct Running {
        int64_t count = 0;
        int64_t exact = 0;
        double approximate = 0;
        bool isApproximate = false;
        bool overflowed = false;
        void add(sqlite3_stmt* st, int col);
    };
    struct Group {
        std::vector<Value> keys;
        std::vector<Running> sums;
    };
    void appendKey(sqlite3_stmt* st, int col);
    Value sumValue(const Running& sum, const FieldDesc& field) const;

    std::vector<const FieldDesc*> keyFields_, sumFields_;
    std::vector<Group> groups_;
    std::unordered_map<std::string, size_t> index_;  // stored grouping values -> group
    std::string key_;  // the row's grouping values, reused
};

}  // namespace qrv
