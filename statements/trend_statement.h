#pragma once
// The trend statement: the income-statement part of a statement format, one row per line item with
// twelve amount columns and a Total and an Average column. In months mode the columns are up to
// twelve fiscal periods counted back from the To period (not past the From period, year-end
// closing periods left out), each the period's activity; in years mode the To period's month in
// up to four fiscal years, each a pair: that month's activity and the year to date at its end.
// With departments, one statement per department, one after the other.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "ledger/statement_format.h"
#include "runtime/values/decimal.h"
#include "statements/statement_options.h"
#include "statements/statement_source.h"

namespace qrv {

inline constexpr size_t kTrendColumns = 12;

// The columns: COL1 is the newest (rightmost), COL12 the oldest. Index 0 is COL1.
struct TrendColumns {
    bool months = true;
    std::vector<int> periods;  // newest first
    std::array<std::string, kTrendColumns> labels{};  // first heading row (FP1 .. FP12)
    std::array<std::string, kTrendColumns> years{};  // second heading row (FPY1 .. FPY12)
    std::array<bool, kTrendColumns> shown{};
    std::string totalHeading = "Total", totalHeading2 = "All Periods";
    std::string averageHeading = "Average", averageHeading2 = "All Periods";
    // Where the visible columns move (negative: to the left), per column and for Total and Average.
    std::array<int, kTrendColumns> shift{};
    int totalsShift = 0;
};
TrendColumns trendColumns(const StatementOptions& options);

struct TrendValues {
    std::string accountNumber;
    std::string description;
    std::array<Decimal, kTrendColumns> columns{};
    Decimal total, average;
    TrendColumns headings;
    bool pageHeader = false;  // the page header repeats the column headings
};

enum class TrendBand { GroupHeader, GroupHeaderCentered, GroupHeaderCenteredLarge, Space, Page, Heading, Line, Total };

class TrendSink {
public:
    virtual ~TrendSink() = default;
    virtual void print(TrendBand band, const TrendValues& values) = 0;
    virtual void progress(int /*percent*/) {}
    virtual void caption(const std::string& /*text*/) {}
};

class TrendStatement {
public:
    TrendStatement(StatementOptions options, CompanyStatementSetup company, const StatementSource& source);
    void run(TrendSink& sink);

    const std::vector<std::string>& textRows() const { return textRows_; }
    const std::vector<std::vector<std::string>>& fileRows() const { return fileRows_; }
    const TrendColumns& columns() const { return columns_; }

private:
    void departmentPass(TrendSink& sink);
    void heading(TrendSink& sink, const StatementLineItem& item);
    void line(TrendSink& sink, TrendBand band);
    void lineText(const StatementLineItem& item);
    void accountLine(const StatementLineItem& item);
    void totalLine(const StatementLineItem& item);
    void averages(const Decimal& monthSum, const Decimal& ytdSum);
    void storeAndSign(const StatementLineItem& item);
    void emit(TrendSink& sink, TrendBand band);
    void fileRow(std::vector<std::string> columns);
    void clearLine();

    StatementOptions options_;
    CompanyStatementSetup company_;
    const StatementSource& source_;
    StatementFormat format_;
    TrendColumns columns_;
    TrendValues v_;
    std::unordered_map<uint16_t, std::array<Decimal, kTrendColumns>> stored_;
    std::string department_;
    bool printing_ = true;
    bool zeroDepartment_ = false;
    bool headingShown_ = false;  // a column-heading line was printed since the last page heading
    bool markerLine_ = false;
    int linesPrinted_ = 0;
    std::string dateText_, todayText_, companyName_;
    std::vector<std::string> textRows_;
    std::vector<std::vector<std::string>> fileRows_;
};

}  // namespace qrv
