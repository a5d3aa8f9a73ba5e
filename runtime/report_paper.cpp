/*
 * Looks a paper code up in a small fixed table by linear search and copies out the size found.
 */
#include "runtime/report_paper.h"

namespace qrv {

bool reportPaperSize(int paperCode, ReportPaperSize& out) {
    struct Row {
        int code;
        ReportPaperSize size;
    };
    static constexpr Row kRows[] = {
        {1, {8500, 11000}},  {2, {8500, 11000}},  {3, {11000, 17000}}, {4, {17000, 11000}},
        {5, {8500, 14000}},  {6, {5500, 8500}},   {7, {7250, 10500}},  {8, {11693, 16535}},
        {9, {8268, 11693}},  {10, {8268, 11693}}, {11, {5827, 8268}},  {13, {7165, 10118}},
        {14, {8500, 13000}}, {18, {8500, 11000}}, {20, {4125, 9500}},
    };
    for (const Row& r : kRows)
        if (r.code == paperCode) {
            out = r.size;
            return true;
        }
    // A code without a row, such as 12, leaves out untouched, so the caller's earlier size stays.
    return false;
}

}  // namespace qrv
