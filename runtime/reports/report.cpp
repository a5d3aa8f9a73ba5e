/*
 * Turns printed bands into finished pages. A run starts with open(), which clears the previous
 * run's pages; print() settles the group breaks for a detail, then places the band at a cursor
 * that moves down the detail area. A page starts when a band needs one, and drawing records its
 * shapes and texts together with their order. Finishing a page adds the footer, gets a file name,
 * lists the page and hands it to the page writer. endPage() must come before close(), which drops
 * a page still being filled.
 */
#include "runtime/reports/report.h"

#include <algorithm>
#include <cmath>

#include "runtime/reports/page_wmf_writer.h"
#include "runtime/values/picture.h"
#include "runtime/reports/report_paper.h"
#include "runtime/reports/report_text_wrap.h"
#include "runtime/values/text.h"

namespace qrv {

namespace {

bool isFlowBand(BandKind k) {
    return k == BandKind::Detail || k == BandKind::GroupHeader || k == BandKind::GroupFooter;
}

}  // namespace

Report::Report(std::string name) : name_(std::move(name)), writer_(std::make_shared<WmfPageWriter>()) {}

Report::~Report() = default;

ReportBand& Report::addBand(BandKind kind, std::string name, ReportRect at) {
    // bandOfKind() finds just the first band of a kind, so a second page header, footer or form
    // would never be drawn. The flow kinds may repeat because they are printed by name or
    // reference.
    if (kind != BandKind::Detail && kind != BandKind::GroupHeader && kind != BandKind::GroupFooter && bandOfKind(kind))
        throw ReportError("report " + name_ + " already has a band of the kind of " + name);
    // bands_ is a deque, so references handed out here stay valid when more bands are added.
    ReportBand& b = bands_.emplace_back();
    b.name = std::move(name);
    b.kind = kind;
    b.at = at;
    return b;
}

ReportBand& Report::band(std::string_view name) {
    for (ReportBand& b : bands_)
        if (b.name == name) return b;
    throw ReportError("report " + name_ + " has no band " + std::string(name));
}

ReportControl& Report::control(std::string_view name) {
    for (ReportBand& b : bands_)
        if (ReportControl* c = b.find(name)) return *c;
    throw ReportError("report " + name_ + " has no control " + std::string(name));
}

void Report::forEachControl(const std::function<void(ReportBand&, ReportControl&)>& fn) {
    for (ReportBand& b : bands_)
        for (ReportControl& c : b.controls) fn(b, c);
}

void Report::forEachBand(const std::function<void(ReportBand&)>& fn) {
    for (ReportBand& b : bands_) fn(b);
}

void Report::addBreak(std::string name, std::function<Value()> on, std::string headerBand, std::string footerBand,
                      std::vector<std::string> details) {
    if (!headerBand.empty()) band(headerBand);  // both must exist
    if (!footerBand.empty()) band(footerBand);
    breaks_.push_back(
        {std::move(name), std::move(on), std::move(headerBand), std::move(footerBand), std::move(details), {}});
}

bool Report::setPaper(int code) {
    ReportPaperSize size;
    if (!reportPaperSize(code, size)) return false;
    paperCode = code;
    paperWidth = size.width;
    paperHeight = size.height;
    return true;
}

ReportBand* Report::bandOfKind(BandKind kind) {
    for (ReportBand& b : bands_)
        if (b.kind == kind) return &b;
    return nullptr;
}

TextMeasurer& Report::measurer() {
    if (!measure_) measure_ = makeCairoTextMeasurer();
    return *measure_;
}

// ---------------------------------------------------------------- running

void Report::open() {
    room_ = {};
    pages_.clear();
    pageFiles_.clear();
    page_.reset();
    pageNo_ = 0;
    flowOnPage_ = false;
    newPagePending_ = false;
    // With no value remembered, the first detail counts as a change in every break that watches it
    // and prints their headers without any footers.
    for (Break& b : breaks_) b.last.reset();
    open_ = true;
}

void Report::requireOpen() const {
    if (!open_) throw ReportError("report " + name_ + " is not open");
}

void Report::print(std::string_view bandName) { print(band(bandName)); }

void Report::print(ReportBand& b) {
    requireOpen();
    if (!isFlowBand(b.kind))
        throw ReportError("band " + b.name + " of report " + name_ + " is printed by the report itself");
    if (b.hidden) return;
    // A hidden detail has returned by now, so it neither opens nor closes a group.
    if (b.kind == BandKind::Detail) takeBreaks(b);
    placeInFlow(b);
}

// Finds the outermost break whose value differs, closes it and those nested in it, then reopens
// from the outside in. With breaks on customer and order, a new customer gives order footer,
// customer footer, customer header, order header, even when the order value is the same.
void Report::takeBreaks(const ReportBand& detail) {
    size_t changed = breaks_.size();
    std::vector<Value> now(breaks_.size());
    for (size_t i = 0; i < breaks_.size(); ++i) {
        Break& br = breaks_[i];
        if (!br.details.empty() && std::find(br.details.begin(), br.details.end(), detail.name) == br.details.end())
            continue;
        // Read even after a change was found, because the second loop stores these values for the
        // inner breaks too.
        now[i] = br.on();
        if (changed == breaks_.size() && (!br.last || !(*br.last == now[i]))) changed = i;
    }
    if (changed == breaks_.size()) return;
    // This also closes inner breaks that do not watch this detail; they stay closed until a detail
    // they watch arrives.
    closeBreaks(changed);
    for (size_t i = changed; i < breaks_.size(); ++i) {
        Break& br = breaks_[i];
        if (!br.details.empty() && std::find(br.details.begin(), br.details.end(), detail.name) == br.details.end())
            continue;
        br.last = now[i];
        if (!br.header.empty()) print(band(br.header));
    }
}

// Footers of the open groups from the innermost out to `from`.
void Report::closeBreaks(size_t from) {
    for (size_t i = breaks_.size(); i-- > from;) {
        Break& br = breaks_[i];
        if (!br.last) continue;
        // Cleared before printing, so a group closes once even if printing its footer throws.
        br.last.reset();
        if (!br.footer.empty()) print(band(br.footer));
    }
}

void Report::placeInFlow(ReportBand& b) {
    int height = bandHeight(b);
    if (page_ && (newPagePending_ || (b.pageBefore && flowOnPage_))) finishPage();
    if (!page_) startPage();
    int bottom = area.y + area.h;
    // A band ending exactly at the bottom still fits: with the area at 1500 and 8500 high the
    // bottom is 10000, so a band of 200 stays at 9800 and moves from 9801. On an empty page the
    // test is skipped, so a band taller than the area does not leave a blank page before it.
    if (flowOnPage_ && cursorY_ + height > bottom) {
        finishPage();
        startPage();
    }
    draw(b, area.x + b.at.x, cursorY_, height);
    cursorY_ += height;
    flowOnPage_ = true;
    // Left pending instead of finishing the page here, so a last band with this flag leaves no
    // blank page after it.
    if (b.pageAfter) newPagePending_ = true;
}

void Report::pageBreak() {
    requireOpen();
    if (page_ && flowOnPage_) newPagePending_ = true;
}

void Report::endPage() {
    requireOpen();
    // Footers may overflow onto a new page, so page_ is looked at only after they have printed.
    closeBreaks(0);
    if (page_) finishPage();
}

void Report::close() {
    page_.reset();
    flowOnPage_ = false;
    newPagePending_ = false;
    open_ = false;
}

void Report::startPage() {
    page_.emplace();
    // Pages of a report are alike: room for as much as the last one held.
    page_->bands.reserve(room_.bands);
    page_->texts.reserve(room_.texts);
    page_->boxes.reserve(room_.boxes);
    page_->order.reserve(room_.order);
    // Numbered before the form and header are drawn, since their page-number controls read
    // pageNo_.
    page_->number = ++pageNo_;
    page_->width = pageWidth();
    page_->height = pageHeight();
    page_->landscape = landscape;
    flowOnPage_ = false;
    newPagePending_ = false;
    cursorY_ = area.y;
    // The form goes first so that everything else lies over it. Both bands keep their set height;
    // a resizing text in them does not grow the band.
    for (BandKind k : {BandKind::Form, BandKind::PageHeader})
        if (ReportBand* b = bandOfKind(k); b && !b->hidden) draw(*b, b->at.x, b->at.y, b->at.h);
}

void Report::finishPage() {
    if (ReportBand* footer = bandOfKind(BandKind::PageFooter); footer && !footer->hidden)
        draw(*footer, footer->at.x, footer->at.y, footer->at.h);
    // page_ is emptied before the naming routine and the writer run, so if one of them throws, the
    // next band starts a fresh page instead of adding to this one.
    Page done = std::move(*page_);
    page_.reset();
    flowOnPage_ = false;
    newPagePending_ = false;
    std::string file;
    if (naming_) {
        file = naming_(done.number);
    } else {
        if (!ownFolder_) ownFolder_ = std::make_unique<PrivatePageFolder>();
        file = ownFolder_->nextPageFile(done.number);
    }
    if (file.empty()) throw PageFileError("no page file was made for page " + std::to_string(done.number));
    // Listed before it is written, so that whoever deletes the report's page files also deletes
    // one whose writing failed.
    room_ = {done.bands.size(), done.texts.size(), done.boxes.size(), done.order.size()};
    pages_.push_back(std::move(done));
    pageFiles_.push_back(file);
    writer_->write(pages_.back(), file);
    Page& written = pages_.back();
    const bool pageOfPages = std::any_of(written.texts.begin(), written.texts.end(),
                                         [](const TextRun& t) { return !t.pageOfPages.empty(); });
    // Replacing the page frees its drawing. One with a page total still open keeps its runs, which
    // hold the text to complete.
    if (!keepFrames_ && !pageOfPages) {
        Page bare;
        bare.number = written.number;
        bare.width = written.width;
        bare.height = written.height;
        bare.landscape = written.landscape;
        written = std::move(bare);
    }
}

void Report::rewritePageFile(size_t index) {
    if (index >= pages_.size() || index >= pageFiles_.size())
        throw ReportError("report " + name_ + " has no page " + std::to_string(index + 1));
    writer_->write(pages_[index], pageFiles_[index]);
}

// ---------------------------------------------------------------- drawing

int Report::bandHeight(const ReportBand& b) {
    int height = b.at.h;
    for (const ReportControl& c : b.controls) {
        if (c.hidden || c.kind != ReportControlKind::Text || !c.resize) continue;
        size_t lines = wrapText(c.displayText(), c.at.w, c.font, measurer()).size();
        int need = c.at.y + static_cast<int>(std::ceil(static_cast<double>(lines) * measurer().lineHeight(c.font)));
        height = std::max(height, need);
    }
    return height;
}

void Report::draw(const ReportBand& b, int x, int y, int height) {
    page_->bands.push_back({b.name, b.kind, {x, y, b.at.w, height}});
    // Pushed before the controls so that the background lies beneath them. An order entry refers
    // to a shape by kind and index in its vector, so it must directly follow the push.
    if (b.fill != kNoColor) {
        page_->boxes.push_back({{x, y, b.at.w, height}, 0, kNoColor, b.fill});
        page_->order.push_back({DrawKind::Box, page_->boxes.size() - 1});
    }
    for (const ReportControl& c : b.controls) {
        if (c.hidden) continue;
        ReportRect at{x + c.at.x, y + c.at.y, c.at.w, c.at.h};
        switch (c.kind) {
            case ReportControlKind::String: drawString(c, b, x, y); break;
            case ReportControlKind::Text: drawText(c, b, x, y); break;
            case ReportControlKind::Line:
                page_->lines.push_back({at.x, at.y, at.x + at.w, at.y + at.h, c.lineWidth, c.lineColor});
                page_->order.push_back({DrawKind::Line, page_->lines.size() - 1});
                break;
            case ReportControlKind::Box:
                page_->boxes.push_back({at, c.lineWidth, c.lineColor, c.fill});
                page_->order.push_back({DrawKind::Box, page_->boxes.size() - 1});
                break;
            case ReportControlKind::Image:
                page_->images.push_back({at, c.imageFile});
                page_->order.push_back({DrawKind::Image, page_->images.size() - 1});
                break;
        }
    }
}

std::string Report::stringText(const ReportControl& c, std::string* pageOfPages) const {
    if (c.special == ControlSpecial::PageNumber) return std::string(clipView(formatPicture(pageNo_, c.picture)));
    // On page 3 the default text stores "Page 3 of {pages}" in pageOfPages for later filling,
    // while the returned text shows "Page 3 of ?".
    if (c.special == ControlSpecial::PageOfPages) {
        std::string t = c.text.empty() ? "Page {page} of {pages}" : c.text;
        replaceAll(t, "{page}", std::to_string(pageNo_));
        *pageOfPages = t;
        replaceAll(t, "{pages}", "?");
        return t;
    }
    return c.displayText();
}

void Report::drawString(const ReportControl& c, const ReportBand& b, int x, int y) {
    std::string pageOfPages;
    std::string text = stringText(c, &pageOfPages);
    // An empty string with a fill still needs its run, which carries the background.
    if (text.empty() && c.fill == kNoColor) return;
    page_->texts.push_back({.box = {x + c.at.x, y + c.at.y, c.at.w, c.at.h},
                            .text = std::move(text),
                            .font = c.font,
                            .align = c.align,
                            .fill = c.fill,
                            .band = b.name,
                            .control = c.name,
                            .pageOfPages = std::move(pageOfPages)});
    page_->order.push_back({DrawKind::Text, page_->texts.size() - 1});
}

void Report::drawText(const ReportControl& c, const ReportBand& b, int x, int y) {
    std::vector<std::string> lines = wrapText(c.displayText(), c.at.w, c.font, measurer());
    double lh = measurer().lineHeight(c.font);
    size_t shown = lines.size();
    // A fixed box shows the whole lines that fit, but at least one: 500 high with lines of 160
    // gives 3, and 100 high gives 1.
    if (!c.resize) shown = std::min(shown, std::max<size_t>(1, static_cast<size_t>(c.at.h / lh)));
    int height = c.resize ? std::max(c.at.h, static_cast<int>(std::ceil(static_cast<double>(shown) * lh))) : c.at.h;
    if (c.fill != kNoColor) {
        page_->boxes.push_back({{x + c.at.x, y + c.at.y, c.at.w, height}, 0, kNoColor, c.fill});
        page_->order.push_back({DrawKind::Box, page_->boxes.size() - 1});
    }
    for (size_t i = 0; i < shown; ++i) {
        TextRun run;
        // Each top is rounded from the exact product, so rounding does not add up: with lines of
        // 159.7 the fourth starts at 479, not at 3 * 160 = 480.
        int top = y + c.at.y + static_cast<int>(std::lround(static_cast<double>(i) * lh));
        run.box = {x + c.at.x, top, c.at.w, static_cast<int>(std::lround(lh))};
        run.text = std::move(lines[i]);
        run.font = c.font;
        run.align = c.align;
        run.band = b.name;
        run.control = c.name;
        page_->texts.push_back(std::move(run));
        page_->order.push_back({DrawKind::Text, page_->texts.size() - 1});
    }
}

}  // namespace qrv
