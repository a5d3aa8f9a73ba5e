/*
 * Builds the page header and footer that listings share and keeps the detail area fitted between
 * them. addListingFrame makes both bands and finishes through setListingLimitLines, which gives
 * the footer its height and the area its rectangle. The other functions look up the bands and
 * limit controls by name, so the frame has to exist first. The x positions of the limit controls
 * are the only record of the column layout: setListingLimitColumns writes them and
 * setListingLimitLines reads them back.
 */
#include "frame/listing_frame.h"

#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "suite/services/report_globals.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

constexpr int kTop = 250;
constexpr int kBottomMargin = 250;
constexpr int kHeaderHeight = 750;
const ReportFont kHeaderFont{.face = "Arial", .size = 9, .bold = true};

// The two extra lines are the page number line on top and the footer message at the bottom, so no
// limit lines give 300 and four rows give 900.
int footerHeight(size_t limitLines) { return kListingLineHeight * static_cast<int>(limitLines + 2); }

// How many limit lines stand in each column: those sharing the first line's left edge.
size_t limitLinesPerColumn(ReportBand& footer) {
    // ?LIMIT1 matches itself, so the count is at least 1 and can serve as a divisor.
    const int firstColumn = footer.find("?LIMIT1")->at.x;
    size_t perColumn = 0;
    for (size_t i = 1; i <= kListingLimitLines; ++i)
        if (footer.find("?LIMIT" + std::to_string(i))->at.x == firstColumn) ++perColumn;
    return perColumn;
}
}  // namespace

void addListingFrame(Report& report, const std::string& title, Date runDate, Time runTime) {
    report.setPaper(1);
    ReportBand& header =
        report.addBand(BandKind::PageHeader, "Header", {kListingLeft, kTop, kListingWidth, kHeaderHeight});
    header.add({.name = "?ReportRunDate",
                .at = {0, 0, 1500, 200},
                .text = formatPicture(runDate, "@d1"),
                .font = kListingFont});
    header.add({.name = "?COMPANYNAME",
                .at = {1500, 0, 5000, 200},
                .text = clip(COMPANYNAME.get().str()),
                .font = kHeaderFont,
                .align = TextAlign::Center});
    header.add({.name = "?ReportRunTime",
                .at = {6500, 0, 1500, 200},
                .text = clip(leftJustify(formatPicture(runTime, "@t3"))),
                .font = kListingFont,
                .align = TextAlign::Right});
    header.add({.name = "?Title",
                .at = {1500, 220, 5000, 200},
                .text = title,
                .font = kHeaderFont,
                .align = TextAlign::Center});
    // At y 730 the rule lies below kListingHeadingsY, so growListingHeader moves it along with the
    // headings.
    header.add(
        {.name = "?HeadingRule", .kind = ReportControlKind::Line, .at = {0, kHeaderHeight - 20, kListingWidth, 0}});

    // The zero y and height are placeholders until setListingLimitLines works them out.
    ReportBand& footer = report.addBand(BandKind::PageFooter, "Footer", {kListingLeft, 0, kListingWidth, 0});
    footer.add(
        {.name = "?PagePrompt", .at = {6800, 0, 500, kListingLineHeight}, .text = "Page:", .font = kListingFont});
    footer.add({.name = "?ReportPageNo",
                .at = {7300, 0, 700, kListingLineHeight},
                .picture = "@n5",
                .special = ControlSpecial::PageNumber,
                .font = kListingFont});
    // With x at 0 throughout, the lines form a single column of twelve until
    // setListingLimitColumns spreads them.
    for (size_t i = 1; i <= kListingLimitLines; ++i)
        footer.add(
            {.name = "?LIMIT" + std::to_string(i), .at = {0, 0, 6700, kListingLineHeight}, .font = kListingFont});
    footer.add({.name = "?REPORTFOOTERMESSAGE",
                .at = {0, 0, 6700, kListingLineHeight},
                .text = clip(REPORTFOOTERMESSAGE.get().str()),
                .font = kListingFont});
    // Comes last because it looks up the limit lines and the message control by name and uses them
    // unchecked.
    setListingLimitLines(report, {});
}

void setListingLimitLines(Report& report, const std::vector<std::string>& lines) {
    ReportBand& footer = report.band("Footer");
    const size_t perColumn = limitLinesPerColumn(footer);
    const size_t shown = std::min(lines.size(), kListingLimitLines);
    const size_t rows = std::min(shown, perColumn);
    for (size_t i = 1; i <= kListingLimitLines; ++i) {
        ReportControl& c = *footer.find("?LIMIT" + std::to_string(i));
        c.text = i <= shown ? lines[i - 1] : std::string();
        c.hidden = i > shown;
        c.at.y = i <= shown ? kListingLineHeight * static_cast<int>((i - 1) % perColumn + 1) : 0;
    }
    footer.find("?REPORTFOOTERMESSAGE")->at.y = kListingLineHeight * static_cast<int>(rows + 1);
    footer.at.h = footerHeight(rows);
    const int pageHeight = report.pageHeight();
    // The footer hangs from the bottom margin and grows upwards. On a page 11000 high with no
    // limit lines it starts at 10450; the area then runs from 1050 for 9350, with a gap of 50 at
    // either end.
    footer.at.y = pageHeight - kBottomMargin - footer.at.h;
    const int areaTop = kTop + report.band("Header").at.h + 50;
    report.area = {kListingLeft, areaTop, report.landscape ? report.area.w : kListingWidth, footer.at.y - 50 - areaTop};
}

void setListingLimitColumns(Report& report, const std::vector<int>& columnsAt) {
    ReportBand& footer = report.band("Footer");
    // Rounds up so that the twelve lines fit: five columns give 3 lines each and leave the fifth
    // unused. columnsAt must not be empty, as its size is the divisor.
    const size_t perColumn = (kListingLimitLines + columnsAt.size() - 1) / columnsAt.size();
    for (size_t i = 1; i <= kListingLimitLines; ++i) {
        const size_t column = (i - 1) / perColumn;
        // The last column runs to the footer's right edge. Columns at 0, 2200 and 4400 get widths
        // of 2150, 2150 and 3550.
        const int end = column + 1 < columnsAt.size() ? columnsAt[column + 1] : footer.at.w;
        ReportControl& c = *footer.find("?LIMIT" + std::to_string(i));
        c.at.x = columnsAt[column];
        c.at.w = end - columnsAt[column] - 50;
    }
}

void growListingHeader(Report& report, int extra) {
    ReportBand& header = report.band("Header");
    // A heading added after this would stay at the old height, since only controls already in the
    // band are moved.
    for (ReportControl& c : header.controls)
        if (c.at.y >= kListingHeadingsY) c.at.y += extra;
    header.at.h += extra;
    const int pageHeight = report.pageHeight();
    ReportBand& footer = report.band("Footer");
    footer.at.y = pageHeight - kBottomMargin - footer.at.h;
    const int areaTop = kTop + header.at.h + 50;
    report.area = {kListingLeft, areaTop, report.area.w, footer.at.y - 50 - areaTop};
}

void addListingHeading(Report& report, std::string name, std::string text, int x, int width, TextAlign align) {
    report.band("Header").add({.name = std::move(name),
                               .at = {x, kListingHeadingsY, width, 200},
                               .text = std::move(text),
                               .font = {.face = "Arial", .size = 7, .bold = true},
                               .align = align});
}

}  // namespace qrv
