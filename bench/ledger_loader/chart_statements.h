#pragma once
// The statement layout the statement benchmarks make of a generated chart (accounts 1 assets, 2
// liabilities, 3 equity, 4 revenue, 5 expenses): the chart is made ready (revenue accounts are sales
// accounts, a current-earnings account with its balance rows is named in the set-up), then the lines
// are handed in print order to a writer of the benchmark's own line-item file — a balance sheet and an
// income statement with one single-account line per account and a total per class.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qrvbench {

inline constexpr const char* kCurrentEarnings = "39999";

struct ChartLine {
    const char* type;  // "H", "S", "T"
    std::string description;
    const char* side;  // "C" or "D"
    int indent = 0;
    bool incomeStart = false;
    std::vector<std::string> accounts;  // a single account's one account
    std::vector<uint16_t> items;  // a total's lines, as the writer numbered them
    std::string own;  // the account number the line shows
};

// Writes one line; answers its number. Throws std::runtime_error when a write fails.
using ChartLineWriter = std::function<uint16_t(const ChartLine& line)>;

// The accounts of each class (index 1 to 5) in number order, after making the chart ready; for the
// company in the current data folder.
std::vector<std::vector<std::string>> prepareChartForStatements();
void layOutChartStatements(const std::vector<std::vector<std::string>>& classes, const ChartLineWriter& write);

// The writer of the company's own statement format 1 (GLGROUP, GLGRPMEM).
uint16_t writeSingleCompanyLine(const ChartLine& line);

// A print format of `family` for statement format `format`: December 2026 (period 24), year to date,
// compared with December 2025 (period 12), both statements with account numbers.
void addStatementSet(uint32_t limitId, const char* family, uint16_t format);

}  // namespace qrvbench
