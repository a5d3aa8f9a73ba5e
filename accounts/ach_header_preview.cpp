/*
 * Shows the two header lines on the form and lights the controls that supply the part under the
 * mouse. The constructor creates the line strings and one box per part; each rebuild replaces the
 * text, takes over the name order and places the boxes again. Mouse events are matched to a box by
 * its equate, and the box's state gives the controls to colour. Box positions are character
 * columns, so they must agree with the layout that buildAchHeaderLines produces.
 */
#include "accounts/ach_header_preview.h"

#include <algorithm>

namespace qrv {

namespace {

constexpr int kCharWidth = 4;  // dialog units of one character of the fixed-pitch font
constexpr int kLineHeight = 12;
// Forty characters precede the names in the file header (3+10+10+6+4+7), and each name is 23 wide:
// 41 to 63, then 64 to 86.
constexpr int kNameFirst = 41, kNameLast = 63, kOriginFirst = 64, kOriginLast = 86;

constexpr const char* kBoxRouting = "?ACH:Box:Routing";
constexpr const char* kBoxCompanyId = "?ACH:Box:CompanyId";
constexpr const char* kBoxBankName = "?ACH:Box:BankName";
constexpr const char* kBoxCompanyName = "?ACH:Box:CompanyName";
constexpr const char* kBoxFreeName1 = "?ACH:Box:FreeName1";
constexpr const char* kBoxFreeName2 = "?ACH:Box:FreeName2";
constexpr const char* kBoxReference = "?ACH:Box:Reference";
constexpr const char* kBoxIcd = "?ACH:Box:ICD";
constexpr const char* kBoxOriginDfi = "?ACH:Box:OriginDFI";

// Brings the stored order into 0 to 2, so 7 becomes 0. litBy uses the result as an index into
// two-element label arrays, after setting order 2 aside.
int knownOrder(int order) {
    return order >= kAchBankThenCompany && order <= kAchFreeNames ? order : kAchBankThenCompany;
}

}  // namespace

AchHeaderSource achHeaderSource(const GLBANKRecord& bank, int icd, std::string_view companyName,
                                const SYSTEMSRecord& setup) {
    AchHeaderSource s;
    s.routingNumber = bank.ABARoutingNumber.str();
    s.companyIdFromBank = bank.DDepGID.str();
    s.bankName = bank.BankName.str();
    s.freeName1 = bank.ACHField1.str();
    s.freeName2 = bank.ACHField2.str();
    s.nameOrder = bank.ACHORDER;
    // Any stored value other than 1 leaves the letter case as it is.
    s.allCaps = bank.ACHALLCAPS == 1;
    s.referenceCode = bank.ReferenceCode.str();
    s.icd = icd;
    s.companyName = std::string(companyName);
    s.setupCompanyName = setup.COMPANYNAME.str();
    s.setupCompanyNumber = setup.CompanyNumber.str();
    return s;
}

AchHeaderPreview::AchHeaderPreview(Window& window, Rect at, AchPreviewLinks links)
    : window_(window), at_(at), links_(std::move(links)) {
    const Font fixed{.name = "Lucida Console", .size = 8};
    const int width = static_cast<int>(kAchLineWidth) * kCharWidth;
    window_.string(std::string(kAchFileHeaderLine), "", {at.x, at.y, width, 10}).font(fixed);
    window_.string(std::string(kAchBatchHeaderLine), "", {at.x, at.y + kLineHeight, width, 10}).font(fixed);
    // Boxes are created without a position; placeBoxes supplies it once all of them are in the
    // list.
    auto add = [&](const char* equate, int line, int first, int last, std::vector<std::string> lit) {
        BoxState b;
        b.place = {equate, line, first, last};
        b.lit = std::move(lit);
        boxes_.push_back(std::move(b));
        window_.box(equate, {}).colours({.foreground = kPreviewBoxIdle});
    };
    add(kBoxRouting, 1, 4, 13, {links_.routingNumber});
    add(kBoxCompanyId, 1, 14, 23, {links_.companyId});
    add(kBoxBankName, 1, kNameFirst, kNameLast, {links_.bankName});
    // back() is the box added just before, so these flags must directly follow their own add call.
    boxes_.back().followsOrderLabel = true;
    boxes_.back().bankLabel = true;
    // This box has no entry field to light, just the "Company Name" label of the current order
    // row.
    add(kBoxCompanyName, 1, kOriginFirst, kOriginLast, {});
    boxes_.back().followsOrderLabel = true;
    add(kBoxFreeName1, 1, kNameFirst, kNameLast, {links_.freeName1});
    add(kBoxFreeName2, 1, kOriginFirst, kOriginLast, {links_.freeName2});
    add(kBoxReference, 1, 87, 94, {links_.referenceCode});
    add(kBoxIcd, 2, 41, 41, {links_.icd});
    add(kBoxOriginDfi, 2, 80, 87, {links_.companyId});
    // Until the first rebuild the order is bank then company, so the free name boxes start hidden.
    placeBoxes();
}

void AchHeaderPreview::rebuild(const AchHeaderSource& source) {
    lines_ = buildAchHeaderLines(source);
    window_[kAchFileHeaderLine].setText(lines_.fileHeader);
    window_[kAchBatchHeaderLine].setText(lines_.batchHeader);
    // The order must be set before placeBoxes, which reads it to place and hide the name boxes.
    order_ = knownOrder(source.nameOrder);
    placeBoxes();
}

void AchHeaderPreview::placeBoxes() {
    const bool freeNames = order_ == kAchFreeNames;
    for (BoxState& b : boxes_) {
        const std::string& e = b.place.equate;
        if (e == kBoxBankName || e == kBoxCompanyName) {
            // True when both comparisons agree: the bank box comes first in order 0, the company
            // box in order 1. In order 2 the result does not matter, as both boxes are hidden.
            const bool nameFirst = (e == kBoxBankName) == (order_ == kAchBankThenCompany);
            b.place.first = nameFirst ? kNameFirst : kOriginFirst;
            b.place.last = nameFirst ? kNameLast : kOriginLast;
            window_[e].hide(freeNames);
        } else if (e == kBoxFreeName1 || e == kBoxFreeName2) {
            window_[e].hide(!freeNames);
        }
        const Rect r{at_.x + (b.place.first - 1) * kCharWidth, at_.y + (b.place.line - 1) * kLineHeight,
                     (b.place.last - b.place.first + 1) * kCharWidth, 10};
        window_[e].moveTo(r);
    }
}

AchHeaderPreview::Box AchHeaderPreview::box(std::string_view equate) const {
    for (const BoxState& b : boxes_)
        if (b.place.equate == equate) return b.place;
    // An unknown equate throws here, whereas litBy answers it with an empty list.
    throw std::out_of_range("no preview box " + std::string(equate));
}

std::vector<std::string> AchHeaderPreview::litBy(std::string_view boxEquate) const {
    for (const BoxState& b : boxes_) {
        if (b.place.equate != boxEquate) continue;
        std::vector<std::string> out = b.lit;
        if (b.followsOrderLabel && order_ != kAchFreeNames) {
            const auto& labels = b.bankLabel ? links_.bankNameLabel : links_.companyNameLabel;
            out.push_back(labels[static_cast<size_t>(order_)]);
        }
        // Links left blank by the form are dropped, so light does not look up an empty equate.
        out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
        return out;
    }
    return {};
}

AchHeaderPreview::BoxState* AchHeaderPreview::boxFor(int control) {
    const Control* c = window_.control(control);
    if (!c) return nullptr;
    for (BoxState& b : boxes_)
        if (b.place.equate == c->equate()) return &b;
    return nullptr;
}

void AchHeaderPreview::light(BoxState& b, bool on) {
    Control& box = window_[b.place.equate];
    // The colours are read, changed in one part and written back, which keeps the other parts as
    // they were.
    Colours boxColours = box.colours();
    boxColours.foreground = on ? kPreviewBoxActive : kPreviewBoxIdle;
    box.colours(boxColours);
    for (const std::string& equate : litBy(b.place.equate)) {
        Control* c = window_.find(equate);
        if (!c) continue;
        Colours colours = c->colours();
        colours.background = on ? kPreviewFieldLit : kOwnColour;
        c->colours(colours);
    }
    window_.refresh();
}

int AchHeaderPreview::TakeEvent() {
    const Event& e = window_.event();
    if (e.code != Ev::MouseIn && e.code != Ev::MouseOut) return Level::GoOn;
    if (BoxState* b = boxFor(e.control)) light(*b, e.code == Ev::MouseIn);
    // Lighting a box does not use up the event, so handling goes on as for any other.
    return Level::GoOn;
}

}  // namespace qrv
