#pragma once
// A designer report's definition: its type (which designer report it belongs to), its name, the
// filter and order of its data, its page (orientation, paper and margins) and its bands of items,
// laid out in thousandths of an inch. An item shows a field of the dictionary under a picture, a
// fixed text, a total (the sum, count, average, smallest or largest value of a field over its
// band's group, or over the whole report), the page number, the date of the run, or a rule. Group
// bands break on a field of the dictionary.

#include <array>
#include <string>
#include <vector>

namespace qrv {

enum class DesignBandKind { PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };
enum class DesignItemKind { Field, Text, Total, PageNumber, Line, Date };
enum class DesignAlign { Left, Right, Center };
enum class TotalKind { Sum, Count, Average, Minimum, Maximum };
inline constexpr std::array kTotalKinds = {TotalKind::Sum, TotalKind::Count, TotalKind::Average, TotalKind::Minimum,
                                           TotalKind::Maximum};
// When a total in a group footer starts again: with each group the footer closes, or never (a
// running total). Totals in other bands run over the whole report.
enum class TotalReset { Group, Report };

struct DesignItem {
    DesignItemKind kind = DesignItemKind::Field;
    std::string name{};  // Field, Total: the bound name
    std::string text{};  // Text: the caption
    int x = 0, y = 0, width = 1000, height = 160;
    std::string picture{};  // Field, Total, Date
    DesignAlign align = DesignAlign::Left;
    bool bold = false;
    TotalKind total = TotalKind::Sum;
    TotalReset reset = TotalReset::Group;

    friend bool operator==(const DesignItem&, const DesignItem&) = default;
};

struct DesignBand {
    DesignBandKind kind = DesignBandKind::Detail;
    std::string on{};  // group bands: the bound name the group breaks on
    int height = 180;
    std::vector<DesignItem> items{};

    friend bool operator==(const DesignBand&, const DesignBand&) = default;
};

inline constexpr int kDefaultMargin = 500;

struct PageMargins {
    int left = kDefaultMargin, top = kDefaultMargin, right = kDefaultMargin, bottom = kDefaultMargin;

    friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

struct ReportDefinition {
    static constexpr int kVersion = 1;

    std::string type{};  // "PrintGLTransSC"
    std::string name{};  // "New report"
    std::string filter{};  // a filter text, or "=" and an expression whose value is the filter
    std::string order{};  // "GLT:AccountNumber, -GLT:FiscalPeriod"
    bool landscape = false;
    bool preview = true;  // to the preview; else to the printer
    int paper = 1;  // the printer's paper code (runtime/reports/report_paper.h): Letter
    PageMargins margins{};
    std::vector<DesignBand> bands{};

    friend bool operator==(const ReportDefinition&, const ReportDefinition&) = default;

    // The band of a kind (and group field); nullptr when there is none.
    DesignBand* band(DesignBandKind kind, const std::string& on = {});
};

// Limits a definition keeps, so that a hostile file is refused before it costs anything.
inline constexpr size_t kMaxDefinitionBytes = 1 << 20;
inline constexpr size_t kMaxDefinitionLine = 4096;
inline constexpr size_t kMaxBands = 64;
inline constexpr size_t kMaxItems = 2000;
inline constexpr size_t kMaxExpression = 1024;  // the filter and the order
inline constexpr size_t kMaxTypeName = 32;
inline constexpr size_t kMaxReportName = 64;
inline constexpr int kMaxMeasure = 50000;  // 50 inches
inline constexpr int kMaxMargin = 3000;

// The width an item takes for a picture: its characters at the report font.
int pictureWidth(const std::string& picture);
// Whether a picture is one the reports may use: "@" and a short display format.
bool acceptablePicture(const std::string& picture);

const char* bandKindWord(DesignBandKind kind);
const char* totalKindWord(TotalKind kind);  // "sum", "count", "average", "min", "max"
bool groupBand(DesignBandKind kind);

}  // namespace qrv
