// The designer's changes apart from its window: bands added where they print, moved in the list,
// items moved on the page, and the order and filter checked against what the report offers.
#include "frame/designer/report_design_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qrv;

std::vector<std::string> kinds(const ReportDefinition& d) {
    std::vector<std::string> out;
    for (const DesignBand& b : d.bands) out.push_back(std::string(bandKindWord(b.kind)) + (b.on.empty() ? "" : ":" + b.on));
    return out;
}

TEST(ReportDesignEdits, ABandGoesWhereItPrintsAndMovesInTheList) {
    ReportDefinition d;
    d.bands = {{.kind = DesignBandKind::PageHeader}, {.kind = DesignBandKind::Detail}, {.kind = DesignBandKind::PageFooter}};
    const struct {
        DesignBandKind kind;
        std::string on;
        int at;
    } added[] = {
        {DesignBandKind::GroupFooter, "A", 2},  // after the detail band
        {DesignBandKind::GroupHeader, "A", 1},  // before it
        {DesignBandKind::GroupFooter, "B", 3},  // innermost: before the footer of A
        {DesignBandKind::ReportFooter, "", 5},  // before the page footer
        {DesignBandKind::PageHeader, "", 1},  // after the page header
        {DesignBandKind::PageFooter, "", 8},  // last
    };
    for (const auto& a : added) EXPECT_EQ(addDesignBand(d, a.kind, a.on).band, a.at) << bandKindWord(a.kind);
    EXPECT_EQ(kinds(d), (std::vector<std::string>{"pageheader", "pageheader", "groupheader:A", "detail", "groupfooter:B",
                                                  "groupfooter:A", "reportfooter", "pagefooter", "pagefooter"}));
    EXPECT_EQ(addDesignBand(d, DesignBandKind::Detail, "ignored").band, 4);
    EXPECT_EQ(d.bands[4].on, "");

    EXPECT_EQ(moveInList(d, {0, -1}, -1).band, 0);  // the first stays first
    EXPECT_EQ(moveInList(d, {5, -1}, 1).band, 6);
    EXPECT_EQ(kinds(d)[6], "groupfooter:B");
    d.bands[3].items = {{.name = "x"}, {.name = "y"}};
    const DesignPlace moved = moveInList(d, {3, 1}, -1);
    EXPECT_EQ(moved.item, 0);
    EXPECT_EQ(d.bands[3].items[0].name, "y");
    EXPECT_EQ(moveInList(d, {3, 1}, 1).item, 1);  // the last stays last
}

TEST(ReportDesignEdits, AnItemMovesByStepsAndStaysOnThePage) {
    DesignItem it{.x = 50, .y = 50};
    nudgeItem(it, 100, -100);
    EXPECT_EQ(it.x, 150);
    EXPECT_EQ(it.y, 0);
    nudgeItem(it, kMaxMeasure, 0);
    EXPECT_EQ(it.x, kMaxMeasure);
}

TEST(ReportDesignEdits, OrderAndFilterAreCheckedAgainstWhatTheReportOffers) {
    const auto dictionary =
        DesignerDictionary::parse("@ProcessedFiles|1|0|T||'F'|2|-1|F||Amount|5|2|F:Amount|@n15.2|Id|5|2|F:Id|@n7|");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(orderFault("F:Amount, -F:Id, +f:id", *dictionary), std::nullopt);
    EXPECT_EQ(orderFault("", *dictionary), std::nullopt);
    EXPECT_EQ(orderFault("F:Amount, G:Secret", *dictionary), "The order names \"G:Secret\", which this report does not offer.");
    EXPECT_EQ(filterFault("F:Amount > 0", *dictionary), std::nullopt);  // a plain filter is the view's to read
    EXPECT_EQ(filterFault("='F:Amount > ' & F:Id", *dictionary), std::nullopt);
    EXPECT_NE(filterFault("=SYSTEM('x')", *dictionary).value_or("").find("Unknown function 'SYSTEM'"), std::string::npos);
    EXPECT_NE(filterFault("=G:Secret", *dictionary).value_or("").find(":|G:Secret"), std::string::npos);
}

}  // namespace
