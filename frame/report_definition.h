#pragma once
// A designer report's definition: its type (which designer report it belongs to), its name, the
// filter and order of its data, its page and its bands of items, laid out in thousandths of an
// inch. An item shows a field of the dictionary under a picture, a fixed text, a total (a sum or a
// count of a field over its band's group, or over the whole report in the report footer), the page
// number, or a rule. Group bands break on a field of the dictionary.

#include <string>
#include <vector>

namespace qrv {

enum class DesignBandKind { PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };
enum class DesignItemKind { Field, Text, Total, PageNumber, Line };
enum class DesignAlign { Left, Right, Center };
enum class TotalKind { Sum, Count };

struct DesignItem {
    DesignItemKind kind = DesignItemKind::Field;
    std::string name{};  // Field, Total: the bound name
    std::string text{};  // Text: the caption
    int x = 0, y = 0, width = 1000, height = 160;
    std::string picture{};  // Field, Total
    DesignAlign align = DesignAlign::Left;
    bool bold = false;
    TotalKind total = TotalKind::Sum;
};

struct DesignBand {
    DesignBandKind kind = DesignBandKind::Detail;
    std::string on{};  // group bands: the bound name the group breaks on
    int height = 180;
    std::vector<DesignItem> items{};
};

struct ReportDefinition {
    static constexpr int kVersion = 1;

    std::string type{};  // "PrintGLTransSC"
    std::string name{};  // "New report"
    std::string filter{};  // a filter text, or "=" and an expression whose value is the filter
    std::string order{};  // "GLT:AccountNumber, -GLT:FiscalPeriod"
    bool landscape = false;
    bool preview = true;  // to the preview; else to the printer
    std::vector<DesignBand> bands{};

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

// The width an item takes for a picture: its characters at the report font.
int pictureWidth(const std::string& picture);
// Whether a picture is one the reports may use: "@" and a short display format.
bool acceptablePicture(const std::string& picture);

const char* bandKindWord(DesignBandKind kind);

}  // namespace qrv
