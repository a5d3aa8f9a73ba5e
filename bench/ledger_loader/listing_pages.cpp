/*
 * Sets up the page once, then feeds the report engine a line at a time. printListing puts each
 * line's text into a shared string and prints the Detail band, whose control reads that string.
 * The string must therefore be filled before each print.
 */
#include "ledger_loader/listing_pages.h"

#include <cstdio>
#include <memory>

#include "runtime/reports/report_font.h"
#include "runtime/reports/report_page_files.h"

namespace qrvbench {

namespace {

constexpr int kLineHeight = 150;  // thousandths of an inch: 60 lines in 9 inches

}  // namespace

std::string listingLine(int n) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%5d  1000-%03d  %02d/%02d/26  Journal %06d  Office supplies and postage  %12d.%02d",
                  n, n % 1000, 1 + n % 12, 1 + n % 28, n * 7, n * 13 % 100000, n % 100);
    return buf;
}

void printListing(qrv::Report& rpt, const std::string& folder, int pages) {
    // Held by the bands and the naming, which the report keeps after the printing.
    auto line = std::make_shared<std::string>();
    // The body runs from 1000 to 1000 + 60 * 150 = 10000, clear of the footer at 10300.
    rpt.area = {500, 1000, 7500, kListingLinesPerPage * kLineHeight};
    auto& header = rpt.addBand(qrv::BandKind::PageHeader, "Header", {500, 500, 7500, 300});
    header.add({.name = "?Title",
                .at = {0, 0, 5000, 250},
                .text = "General Ledger Transaction Listing",
                .font = {.face = "Arial", .size = 12, .bold = true}});
    auto& footer = rpt.addBand(qrv::BandKind::PageFooter, "Footer", {500, 10300, 7500, 200});
    footer.add({.name = "?PageNo", .at = {6500, 0, 1000, 200}, .special = qrv::ControlSpecial::PageNumber});
    auto& detail = rpt.addBand(qrv::BandKind::Detail, "Detail", {0, 0, 7500, kLineHeight});
    detail.add({.name = "?Line",
                .at = {0, 0, 7500, kLineHeight},
                .use = [line] { return qrv::Value(*line); },
                .font = {.face = "Arial", .size = 8}});
    // The counter is shared, so copies of this function continue one numbering, from a1.
    rpt.setPageFileNaming([folder, pageFileNo = std::make_shared<int>(0)](int) {
        std::string name = folder + "/a" + std::to_string(++*pageFileNo) + ".wmf";
        qrv::createFileExclusive(name);
        return name;
    });
    rpt.open();
    for (int i = 0; i < pages * kListingLinesPerPage; ++i) {
        *line = listingLine(i);
        rpt.print("Detail");
    }
    rpt.endPage();
}

}  // namespace qrvbench
