/*
 * Holds the rules on bands and pictures that reading, writing and laying out a definition rely on:
 * finding a band, checking and measuring a picture, and naming kinds in the words of the report
 * file.
 */
#include "frame/designer/report_definition.h"

#include <cctype>

namespace qrv {

// Returns the first match in band order. The pointer goes into the bands vector, so adding or
// removing bands can leave it dangling.
DesignBand* ReportDefinition::band(DesignBandKind kind, const std::string& on) {
    for (DesignBand& b : bands)
        if (b.kind == kind && b.on == on) return &b;
    return nullptr;
}

bool acceptablePicture(const std::string& picture) {
    if (picture.size() < 2 || picture.size() > 24 || picture[0] != '@') return false;
    long run = 0;
    for (size_t i = 1; i < picture.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(picture[i]);
        if (std::isdigit(c)) {
            // Each digit run is checked on its own: "@n-15.2" gives 15 and then 2, while "@s300"
            // is refused at its third digit.
            run = run * 10 + (c - '0');
            if (run > 255) return false;  // no field is wider
        } else {
            run = 0;
            if (!std::isalpha(c) && std::string_view("-_.,()$ *#").find(static_cast<char>(c)) == std::string_view::npos)
                return false;
        }
    }
    return true;
}

// Takes the first number above zero as the character count: "@n-15.2" gives 15 * 60 + 100 = 1000.
// Without one it assumes 10 characters (700), and it stops at 80 (4900).
int pictureWidth(const std::string& picture) {
    long width = 0, run = 0;
    for (size_t i = 1; i < picture.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(picture[i]))) {
            run = run * 10 + (picture[i] - '0');
        } else {
            if (run && !width) width = run;
            run = 0;
        }
    }
    // A picture such as "@s50" ends in its number, which the loop stores only on meeting a
    // non-digit.
    if (run && !width) width = run;
    if (width <= 0) width = 10;
    if (width > 80) width = 80;
    return static_cast<int>(width) * 60 + 100;  // about 60 thousandths a character at 8 points
}

// parseLine keeps its own table of these words, so a change here must be made there too.
const char* bandKindWord(DesignBandKind kind) {
    switch (kind) {
        case DesignBandKind::PageHeader: return "pageheader";
        case DesignBandKind::GroupHeader: return "groupheader";
        case DesignBandKind::Detail: return "detail";
        case DesignBandKind::GroupFooter: return "groupfooter";
        case DesignBandKind::ReportFooter: return "reportfooter";
        case DesignBandKind::PageFooter: return "pagefooter";
    }
    return "detail";
}

const char* totalKindWord(TotalKind kind) {
    switch (kind) {
        case TotalKind::Sum: return "sum";
        case TotalKind::Count: return "count";
        case TotalKind::Average: return "average";
        case TotalKind::Minimum: return "min";
        case TotalKind::Maximum: return "max";
    }
    return "sum";
}

bool groupBand(DesignBandKind kind) {
    return kind == DesignBandKind::GroupHeader || kind == DesignBandKind::GroupFooter;
}

}  // namespace qrv
