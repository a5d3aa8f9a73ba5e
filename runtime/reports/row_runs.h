#pragma once
// Groups of a report: runs of consecutive rows that belong together (an account's lines, a line
// item's accounts), in rows already sorted by what groups them.
//
//     forEachRun(lines, [](const Line& a, const Line& b) { return a.account == b.account; },
//                [&](size_t first, size_t end) { printAccount(lines[first].account, first, end); });

#include <cstddef>

namespace qrv {

// The end (one past the last row) of the run that starts at `first`: rows for which
// `sameRun(rows[first], row)` holds.
template <class Rows, class SameRun>
size_t runEnd(const Rows& rows, size_t first, SameRun sameRun) {
    size_t end = first;
    while (end < rows.size() && sameRun(rows[first], rows[end])) ++end;
    return end;
}

// Calls `fn(first, end)` for each run of the rows, in order.
template <class Rows, class SameRun, class Fn>
void forEachRun(const Rows& rows, SameRun sameRun, Fn fn) {
    for (size_t first = 0; first < rows.size();) {
        const size_t end = runEnd(rows, first, sameRun);
        fn(first, end);
        first = end;
    }
}

}  // namespace qrv
