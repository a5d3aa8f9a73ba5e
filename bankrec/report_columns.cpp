/*
 * Builds the controls of a report row from a column's two edges, which become a start and a width:
 * 1000 to 1900 is 900 wide. Texts and numbers carry a function that supplies their value, captions
 * a fixed text.
 */
#include "bankrec/report_columns.h"

#include "bankrec/reconciliation_figure_picture.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {
ReportFont font(bool bold) {
    // Works on a copy, so bold never reaches the shared listing font.
    ReportFont f = kListingFont;
    f.bold = bold;
    return f;
}
}  // namespace

ReportControl reportText(std::string name, int from, int to, std::function<Value()> use, bool bold) {
    return {
        .name = std::move(name), .at = {from, 0, to - from, kReportLine}, .use = std::move(use), .font = font(bold)};
}

ReportControl reportNumber(std::string name, int from, int to, std::function<Value()> use, std::string picture) {
    return {.name = std::move(name),
            .at = {from, 0, to - from, kReportLine},
            .picture = std::move(picture),
            .use = std::move(use),
            .font = kListingFont,
            .align = TextAlign::Right};
}

ReportControl reportCaption(std::string name, int from, int to, std::string text, bool bold) {
    return {
        .name = std::move(name), .at = {from, 0, to - from, kReportLine}, .text = std::move(text), .font = font(bold)};
}

// The picture pads to its full width; shifting left and clipping removes that padding.
std::string exportFigure(const Decimal& v) { return clip(leftJustify(formatPicture(v, kReconciliationFigurePicture))); }

}  // namespace qrv
