/*
 * Shows a report definition as a list of bands and items and lets the user edit, preview, save and
 * open it. editReportDefinition builds the window over one DesignerFields and two list models,
 * then runs DesignerWindow, which shares them by reference. An accepted control goes through
 * TakeAccepted to a handler, and an edit of the report runs inside change(), which keeps a copy
 * for Undo and calls showRows. That rebuilds the list and, through showElement, refills the
 * fields. places_ ties list rows to the definition, so it must be rebuilt whenever bands or items
 * are added, removed or reordered.
 */
#include "frame/designer/report_designer_window.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <optional>

#include "frame/designer/designer_settings.h"
#include "frame/designer/report_definition_file.h"
#include "frame/designer/report_design_edits.h"
#include "runtime/windows/display.h"
#include "runtime/windows/control_list.h"
#include "runtime/windows/event.h"
#include "runtime/windows/message_box.h"
#include "runtime/reports/report_paper.h"
#include "runtime/values/text.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_manager.h"
#include "runtime/windows/window_request.h"
#include "suite/services/report_designer_file_dialog.h"

namespace qrv {

namespace {

constexpr const char* kDesignerTitle = "Report Designer";

// Runs parallel to kBandKindCaptions: bandCaption goes from kind to caption by position and
// addBand goes back the same way, so a kind added to one needs its entry at the same place in the
// other.
constexpr std::array kBandKinds = {DesignBandKind::PageHeader,   DesignBandKind::GroupHeader,
                                   DesignBandKind::Detail,       DesignBandKind::GroupFooter,
                                   DesignBandKind::ReportFooter, DesignBandKind::PageFooter};
constexpr std::array kBandKindCaptions = {"Page Header",  "Group Header",  "Detail",
                                          "Group Footer", "Report Footer", "Page Footer"};
// Used by position together with kTotalKinds, so both must list the kinds in the same order.
constexpr std::array kTotalKindCaptions = {"Sum", "Count", "Average", "Minimum", "Maximum"};
// The position of a caption is the numeric value of its DesignAlign, cast one way in setItemField
// and the other in showElement, so the order must follow the enum.
constexpr std::array kAlignCaptions = {"Left", "Right", "Center"};
// Position 1 must stay the one for TotalReset::Report; setItemField and showElement both count on
// it.
constexpr std::array kResetCaptions = {"Each Group", "Report"};

template <class Captions>
std::vector<std::string> captionTexts(const Captions& captions) {
    return {captions.begin(), captions.end()};
}

// Where a value stands in a list of them (a caption, a kind); 0 when it is not there.
template <class List, class T>
size_t positionIn(const List& list, const T& value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return i;
    // Callers use the answer as an index straight away, so an unknown value falls back to the
    // first entry instead of running past the end.
    return 0;
}

std::string bandCaption(const DesignBand& b) {
    const std::string caption = kBandKindCaptions[positionIn(kBandKinds, b.kind)];
    return groupBand(b.kind) ? caption + " (" + b.on + ")" : caption;
}

// The list is flat, so the four leading blanks are what sets an item under its band.
std::string itemCaption(const DesignItem& it) {
    switch (it.kind) {
        case DesignItemKind::Field: return "    Field " + it.name;
        case DesignItemKind::Text: return "    Text \"" + it.text + "\"";
        case DesignItemKind::Total:
            return std::string("    ") + kTotalKindCaptions[positionIn(kTotalKinds, it.total)] + " of " + it.name +
                   (it.reset == TotalReset::Report ? " (report)" : "");
        case DesignItemKind::PageNumber: return "    Page Number";
        case DesignItemKind::Line: return "    Line";
        case DesignItemKind::Date: return "    Date";
    }
    return {};
}

// The papers reports are printed on, by code, with their names.
const std::vector<std::pair<int, std::string>>& papers() {
    // Built at the first call and reused. Codes that reportPaperSize refuses are left out, so the
    // drop list offers only papers with a known size.
    static const std::vector<std::pair<int, std::string>> list = [] {
        std::vector<std::pair<int, std::string>> out;
        ReportPaperSize size;
        for (int code = 1; code <= 41; ++code)
            if (reportPaperSize(code, size)) out.emplace_back(code, paperSize(code)->name);
        return out;
    }();
    return list;
}

// A whole number typed for a measure; none after telling the user what is wanted.
std::optional<int> typedMeasure(const std::string& text, int least, int most) {
    const std::string t = clip(text);
    int v = 0;
    // from_chars takes no plus sign and stops at the first character that does not belong to the
    // number, so the test on `end` refuses "12a" and "1.5". A number too large for an int comes
    // back as an error in `ec`.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < least || v > most) {
        message("Type a whole number from " + std::to_string(least) + " to " + std::to_string(most) + ".",
                kDesignerTitle, Icon::Exclamation);
        return std::nullopt;
    }
    return v;
}

// What the window's controls show and the user types: the highlighted element, the report and its page.
struct DesignerFields {
    // Measures are kept as texts, so what the user typed reaches typedMeasure unaltered and the
    // entries can be blank when no item is highlighted.
    std::string itemText, itemX, itemY, itemWidth, itemHeight;
    std::string align = "Left", totalKind = "Sum", totalReset = "Each Group";
    Str<24> picture;
    uint8_t bold = 0;
    // showElement leaves bandKind and step alone, so they keep what the user last chose while the
    // highlight moves.
    std::string breakOn, bandHeight, bandKind = "Detail", step = "100";
    std::string reportName, order, filter, paper;
    uint8_t landscape = 0;
    // In the order left, top, right, bottom, which takeReportField, showElement and layOutReport
    // share.
    std::array<std::string, 4> margins;
};

// Runs the designer's window on the caller's definition. Undo holds a single step. Whether there
// is something to save is found by comparing the whole definition with saved_, not by a flag, so a
// change that is taken back needs no saving.
class DesignerWindow : public WindowManager {
public:
    // What is passed by reference must outlive the manager. saved_ starts as a copy, so the report
    // as handed over counts as unchanged.
    DesignerWindow(Window& w, ReportDefinition& d, const DesignerDictionary& dictionary, std::string& file,
                   TextListModel& rows, TextListModel& fields, DesignerFields& shown, const DesignPreview& preview)
        : WindowManager(w),
          d_(d),
          dictionary_(dictionary),
          file_(file),
          rows_(rows),
          fields_(fields),
          shown_(shown),
          preview_(preview),
          saved_(d) {}

    int Init() override {
        ProcedureName = "ReportDesigner";
        if (int level = WindowManager::Init()) return level;
        // One row for each field in the dictionary's order; dictionaryField relies on row n
        // standing for fields()[n - 1].
        for (const DictionaryField& f : dictionary_.fields()) fields_.add({f.caption, f.name, f.picture});
        // The alerted keys come back as Ev::AlertKey, which TakeEvent turns into nudges.
        window()["?Bands"].alert(Key::Ctrl + Key::Left);
        window()["?Bands"].alert(Key::Ctrl + Key::Right);
        window()["?Bands"].alert(Key::Ctrl + Key::Up);
        window()["?Bands"].alert(Key::Ctrl + Key::Down);
        // Without a place showRows selects no row, so the first rows are selected below and
        // showElement runs once more to show what is then highlighted.
        showRows();
        window()["?Dictionary"].selectRow(1);
        window()["?Bands"].selectRow(1);
        showElement();
        Open();
        return Level::GoOn;
    }

    int TakeEvent() override {
        if (window().eventCode() == Ev::AlertKey && window().field() == window().id("?Bands")) {
            switch (window().keyCode()) {
                case Key::Ctrl + Key::Left: nudge(-1, 0); break;
                case Key::Ctrl + Key::Right: nudge(1, 0); break;
                case Key::Ctrl + Key::Up: nudge(0, -1); break;
                case Key::Ctrl + Key::Down: nudge(0, 1); break;
                default: break;
            }
            // The key is used up here, so the base class does not get to see it.
            return Level::DealtWith;
        }
        return WindowManager::TakeEvent();
    }

    int TakeAccepted() override {
        const Control* c = window().control(window().field());
        const std::string equate = c ? c->equate() : std::string();
        // The equate is offered to the buttons, then to the element's fields, then to the
        // report's; the first that knows it ends the search. A control that is not found gives an
        // empty equate, which none of them takes. The base class has its turn in either case.
        if (!takeButton(equate) && !takeElementField(equate)) takeReportField(equate);
        return WindowManager::TakeAccepted();
    }

    int TakeNewSelection() override {
        // The fields must follow the highlight, because an accepted field is written into whatever
        // element is highlighted at that moment.
        if (window().field() == window().id("?Bands")) showElement();
        return WindowManager::TakeNewSelection();
    }

    // Keeps the window open when there are unsaved changes and settleChanges answers false, except
    // on Ev::CloseDown, where nothing is asked. The Response tells whether a save succeeded at
    // some time while the window was open, even if later changes were not saved.
    int TakeCloseEvent() override {
        if (window().eventCode() != Ev::CloseDown && d_ != saved_ && !settleChanges()) {
            Response = NoResponse;
            return Level::DealtWith;
        }
        Response = everSaved_ ? RequestCompleted : RequestCancelled;
        return WindowManager::TakeCloseEvent();
    }

private:
    // ---- the buttons ----

    bool takeButton(const std::string& equate) {
        // A known button answers true even when its action refused or did nothing, so TakeAccepted
        // looks no further. A line is added with height 0 and keeps it, while addItem sets the
        // height of the other kinds.
        if (equate == "?AddField") addFromDictionary(DesignItemKind::Field);
        else if (equate == "?AddTotal") addFromDictionary(DesignItemKind::Total);
        else if (equate == "?AddText") addItem({.kind = DesignItemKind::Text, .text = "Text", .width = 1000});
        else if (equate == "?AddLine") addItem({.kind = DesignItemKind::Line, .width = 7500, .height = 0});
        else if (equate == "?AddPageNumber")
            addItem({.kind = DesignItemKind::PageNumber, .width = 500, .picture = "@n5"});
        else if (equate == "?AddDate") addItem({.kind = DesignItemKind::Date, .width = 1200, .picture = "@d2"});
        else if (equate == "?AddBand") addBand();
        else if (equate == "?UseField") useField();
        else if (equate == "?Remove") removeElement();
        else if (equate == "?MoveLeft") swapAcross(-1);
        else if (equate == "?MoveRight") swapAcross(1);
        else if (equate == "?Earlier") reorder(-1);
        else if (equate == "?Later") reorder(1);
        else if (equate == "?NudgeLeft") nudge(-1, 0);
        else if (equate == "?NudgeRight") nudge(1, 0);
        else if (equate == "?NudgeUp") nudge(0, -1);
        else if (equate == "?NudgeDown") nudge(0, 1);
        else if (equate == "?SetPicture") setPicture();
        else if (equate == "?Preview") showPreview();
        else if (equate == "?Undo") undo();
        else if (equate == "?Save") save(false);
        else if (equate == "?SaveAs") save(true);
        else if (equate == "?Open") openOther();
        else if (equate == "?Close") SetResponse(RequestCancelled);
        else return false;
        return true;
    }

    // ---- changes, each one step of Undo ----

    // Runs a change of the definition; a change that refuses (answers false) leaves it as it was.
    template <class Change>
    void change(Change&& edit) {
        // The copy serves twice: it puts the definition back when the edit refuses, and it becomes
        // the Undo step when the edit changed something. The highlight is noted before the edit
        // because showRows rebuilds the list afterwards.
        ReportDefinition before = d_;
        const DesignPlace place = highlighted();
        if (!edit()) {
            d_ = std::move(before);
            // The rows still match the restored definition, so only the fields are refilled. This
            // also replaces a refused entry with the stored value.
            showElement();
            return;
        }
        // An edit that leaves the definition equal, such as accepting a field with its old value,
        // keeps the earlier Undo step.
        if (d_ != before) {
            undo_ = std::move(before);
            undoPlace_ = place;
        }
        // Goes back to the old highlight. A caller that wants another row, such as the one just
        // added, calls showRows again with its own place.
        showRows(place);
    }

    void undo() {
        if (!undo_) return;
        d_ = std::move(*undo_);
        // Must be emptied before showRows, since showElement enables the Undo button by it. Undo
        // goes back one step and cannot itself be undone.
        undo_.reset();
        showRows(undoPlace_);
    }

    // The highlighted band, else the detail band (made when there is none).
    int targetBand() {
        const DesignPlace p = highlighted();
        if (p.band >= 0) return p.band;
        for (size_t b = 0; b < d_.bands.size(); ++b)
            if (d_.bands[b].kind == DesignBandKind::Detail) return static_cast<int>(b);
        // This runs inside addItem's change(), so a detail band made here is undone together with
        // the item.
        return addDesignBand(d_, DesignBandKind::Detail).band;
    }

    size_t itemCount() const {
        size_t items = 0;
        for (const DesignBand& b : d_.bands) items += b.items.size();
        return items;
    }

    // Adds the item at the right end of the highlighted band.
    void addItem(DesignItem it) {
        // kMaxItems is a limit for the whole report, not for one band, hence the count over the
        // bands.
        if (itemCount() >= kMaxItems)
            return (void)message("The report holds as many items as it may.", kDesignerTitle, Icon::Exclamation);
        // Filled in by the edit, so that the showRows after change() can highlight the new item.
        DesignPlace at;
        change([&] {
            const int b = targetBand();
            DesignBand& band = d_.bands[b];
            int x = 0;
            // Leaves 100 after the item that reaches farthest right: items at 0 with width 1000
            // and at 1200 with width 500 put the new one at 1800. An empty band gives 0.
            for (const DesignItem& other : band.items) x = std::max(x, other.x + other.width + 100);
            // Holds the start 1000 short of the greatest measure, however far right the other
            // items reach.
            it.x = std::min(x, kMaxMeasure - 1000);
            // Items start 160 high, or as high as the band when that is lower: in a band of 120
            // the item gets 120.
            if (it.kind != DesignItemKind::Line) it.height = std::min(160, band.height);
            band.items.push_back(std::move(it));
            at = {b, static_cast<int>(band.items.size() - 1)};
            return true;
        });
        showRows(at);
    }

    // List rows count from 1. The answer is null when no row is highlighted, as with an empty
    // dictionary, so callers must test it.
    const DictionaryField* dictionaryField() const {
        const int row = window()["?Dictionary"].selectedRow();
        return row >= 1 && row <= static_cast<int>(dictionary_.fields().size()) ? &dictionary_.fields()[row - 1]
                                                                                : nullptr;
    }

    void addFromDictionary(DesignItemKind kind) {
        const DictionaryField* f = dictionaryField();
        if (!f) return;
        // The width is worked out from the field's picture this once; a picture set later through
        // setPicture does not alter it.
        DesignItem it{.kind = kind, .name = f->name, .width = pictureWidth(f->picture), .picture = f->picture};
        if (kind == DesignItemKind::Total) it.align = DesignAlign::Right;  // a sum that starts with each group
        addItem(std::move(it));
    }

    void addBand() {
        const DesignBandKind kind = kBandKinds[positionIn(kBandKindCaptions, shown_.bandKind)];
        const DictionaryField* f = dictionaryField();
        // Only a group band needs a field to break on. For the other kinds addDesignBand ignores
        // the name it is given.
        if (groupBand(kind) && !f) return;
        if (d_.bands.size() >= kMaxBands)
            return (void)message("The report holds as many bands as it may.", kDesignerTitle, Icon::Exclamation);
        DesignPlace at;
        change([&] {
            at = addDesignBand(d_, kind, f ? f->name : std::string());
            return true;
        });
        showRows(at);
    }

    // The dictionary's highlighted field becomes what the item shows or totals, or what the group breaks on.
    void useField() {
        const DictionaryField* f = dictionaryField();
        const DesignPlace p = highlighted();
        if (!f || p.band < 0) return;
        // Only the name changes: an item keeps the picture and width it had for the former field.
        // An item that shows no field, or a band that is not a group band, refuses.
        change([&] {
            if (DesignItem* it = highlightedItem()) {
                if (it->kind != DesignItemKind::Field && it->kind != DesignItemKind::Total) return false;
                it->name = f->name;
                return true;
            }
            DesignBand& band = d_.bands[p.band];
            if (!groupBand(band.kind)) return false;
            band.on = f->name;
            return true;
        });
    }

    void removeElement() {
        const DesignPlace p = highlighted();
        if (p.band < 0) return;
        DesignPlace next;
        change([&] {
            if (p.item < 0) {
                d_.bands.erase(d_.bands.begin() + p.band);
                // Highlights the band that moves up into the gap, or the new last one: removing
                // the third of three bands gives min(2, 1) = 1. Removing the sole band gives -1,
                // for which showRows selects no row.
                next = {std::min<int>(p.band, static_cast<int>(d_.bands.size()) - 1), -1};
                return true;
            }
            auto& items = d_.bands[p.band].items;
            items.erase(items.begin() + p.item);
            // When the band has no items left, -1 puts the highlight on the band's own row.
            next = {p.band, items.empty() ? -1 : std::min<int>(p.item, static_cast<int>(items.size()) - 1)};
            return true;
        });
        showRows(next);
    }

    // Swaps the item with its neighbour on the left or right (by position), keeping the gap between them.
    void swapAcross(int direction) {
        const DesignPlace p = highlighted();
        if (p.item < 0) return;
        change([&] {
            auto& items = d_.bands[p.band].items;
            // `order` holds the item indexes from left to right, since the order in the list need
            // not follow x. The stable sort keeps items with the same x in list order, so each
            // still has a definite neighbour.
            std::vector<int> order(items.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return items[a].x < items[b].x; });
            const auto at = std::find(order.begin(), order.end(), p.item) - order.begin();
            const auto other = at + direction;
            if (other < 0 || other >= static_cast<long>(order.size())) return false;
            // Only x values change hands. The items keep their indexes, so the place change()
            // noted still points to the same item.
            DesignItem& left = items[order[std::min(at, other)]];
            DesignItem& right = items[order[std::max(at, other)]];
            // With the left item at 0, width 1000, and the right one at 1100, width 500, the gap
            // is 100: the right one goes to 0 and the left one to 600, and the pair still ends at
            // 1600. Overlapping items count as a gap of 0.
            const int gap = std::max(0, right.x - (left.x + left.width));
            const int start = left.x;
            right.x = start;
            left.x = start + right.width + gap;
            return true;
        });
    }

    void reorder(int direction) {
        DesignPlace moved;
        change([&] {
            // At either end, or with nothing highlighted, moveInList answers the place unchanged
            // and the definition stays equal, so no Undo step is made.
            moved = moveInList(d_, highlighted(), direction);
            return true;
        });
        showRows(moved);
    }

    void nudge(int across, int down) {
        // Tested before the step is read, so that an arrow key on a band's row does not bring up a
        // message about the step.
        if (!highlightedItem()) return;
        const std::optional<int> step = typedMeasure(shown_.step, 1, 5000);
        if (!step) return;
        change([&] {
            // With step 100 and `across` -1, an item at 50 would reach -50, and nudgeItem holds it
            // at 0.
            nudgeItem(*highlightedItem(), across * *step, down * *step);
            return true;
        });
    }

    void setPicture() {
        // Acts on the button alone: accepting the ?Picture entry by itself changes nothing. Page
        // numbers are turned away along with texts and lines and keep the picture they have.
        DesignItem* it = highlightedItem();
        if (!it || (it->kind != DesignItemKind::Field && it->kind != DesignItemKind::Total &&
                    it->kind != DesignItemKind::Date))
            return;
        const std::string picture = clip(shown_.picture.str());
        // Refused before change() is called, so the fields are not refilled and the typed picture
        // stays there to be corrected.
        if (!acceptablePicture(picture)) {
            message("\"" + picture + "\" is not a picture.", kDesignerTitle, Icon::Exclamation);
            return;
        }
        change([&] {
            highlightedItem()->picture = picture;
            return true;
        });
    }

    // The highlighted item's or band's own fields; false when `equate` is none of them.
    bool takeElementField(const std::string& equate) {
        if (equate == "?BandHeight") {
            const std::optional<int> h = typedMeasure(shown_.bandHeight, 0, kMaxMeasure);
            const DesignPlace p = highlighted();
            // A refused number goes through change() all the same, because the edit's false answer
            // is what puts the stored height back into the entry. ?BreakOn below works the same
            // way.
            change([&] { return h && p.band >= 0 && (d_.bands[p.band].height = *h, true); });
            return true;
        }
        if (equate == "?BreakOn") {
            const DesignPlace p = highlighted();
            const std::string name = clip(shown_.breakOn);
            const DictionaryField* f = dictionary_.field(name);
            if (!f) message("This report offers no field \"" + name + "\".", kDesignerTitle, Icon::Exclamation);
            change([&] {
                // The name is stored as the dictionary spells it, not as it was typed.
                return f && p.band >= 0 && groupBand(d_.bands[p.band].kind) && (d_.bands[p.band].on = f->name, true);
            });
            return true;
        }
        static const std::array kItemFields = {"?ItemText", "?ItemX", "?ItemY",     "?ItemWidth", "?ItemHeight",
                                               "?Align",    "?Bold",  "?TotalKind", "?TotalReset"};
        if (std::find(kItemFields.begin(), kItemFields.end(), equate) == kItemFields.end()) return false;
        // Answers true although nothing is done: the equate belongs to an item, so takeReportField
        // need not look at it.
        if (!highlightedItem()) return true;
        change([&] { return setItemField(equate, *highlightedItem()); });
        return true;
    }

    // Writes one control's value into the item. On false, change() puts the definition back and
    // the control shows the stored value again. The text is taken for text items alone, while
    // position, size, alignment and bold are taken for an item of any kind.
    bool setItemField(const std::string& equate, DesignItem& it) {
        auto measureInto = [](const std::string& text, int& into) {
            const std::optional<int> v = typedMeasure(text, 0, kMaxMeasure);
            return v && (into = *v, true);
        };
        if (equate == "?ItemText") {
            if (it.kind != DesignItemKind::Text) return false;
            if (charCount(shown_.itemText) > kMaxExpression) {
                message("A text holds at most " + std::to_string(kMaxExpression) + " characters.", kDesignerTitle,
                        Icon::Exclamation);
                return false;
            }
            it.text = shown_.itemText;
            return true;
        }
        if (equate == "?ItemX") return measureInto(shown_.itemX, it.x);
        if (equate == "?ItemY") return measureInto(shown_.itemY, it.y);
        if (equate == "?ItemWidth") return measureInto(shown_.itemWidth, it.width);
        if (equate == "?ItemHeight") return measureInto(shown_.itemHeight, it.height);
        if (equate == "?Align") {
            // An alignment that is not among the captions gives position 0, which showElement
            // shows as "Left".
            it.align = static_cast<DesignAlign>(positionIn(kAlignCaptions, shown_.align));
            return true;
        }
        if (equate == "?Bold") {
            it.bold = shown_.bold != 0;
            return true;
        }
        // Only ?TotalKind and ?TotalReset get this far, as takeElementField passes on no equate
        // outside its list. An equate added to that list needs its own branch above, or it would
        // be taken for ?TotalReset.
        if (it.kind != DesignItemKind::Total) return false;
        if (equate == "?TotalKind") it.total = kTotalKinds[positionIn(kTotalKindCaptions, shown_.totalKind)];
        else it.reset = shown_.totalReset == kResetCaptions[1] ? TotalReset::Report : TotalReset::Group;
        return true;
    }

    // The report's name, order and filter and its page.
    void takeReportField(const std::string& equate) {
        if (equate == "?ReportName") {
            // The message spells out the limit while the test uses kMaxReportName, so the two must
            // be changed together. The same goes for kMaxExpression in the order and filter below.
            change([&] {
                if (charCount(shown_.reportName) > kMaxReportName)
                    return message("The report's name holds at most 64 characters.", kDesignerTitle, Icon::Exclamation),
                           false;
                d_.name = shown_.reportName;
                return true;
            });
        } else if (equate == "?Order") {
            change([&] {
                // The length is tested first, so the names in an overlong order are not looked up.
                const std::optional<std::string> fault = charCount(shown_.order) > kMaxExpression
                                                             ? "The order holds at most 1024 characters."
                                                             : orderFault(shown_.order, dictionary_);
                if (fault) return message(*fault, kDesignerTitle, Icon::Exclamation), false;
                d_.order = shown_.order;
                return true;
            });
        } else if (equate == "?Filter") {
            change([&] {
                const std::optional<std::string> fault = charCount(shown_.filter) > kMaxExpression
                                                             ? "The filter holds at most 1024 characters."
                                                             : filterFault(shown_.filter, dictionary_);
                if (fault) return message(*fault, {}, Icon::Hand), false;
                d_.filter = shown_.filter;
                return true;
            });
        } else if (equate == "?Paper") {
            change([&] {
                // A name that matches no paper leaves the code as it was, and change() then sees
                // nothing to undo.
                for (const auto& [code, name] : papers())
                    if (name == shown_.paper) d_.paper = code;
                return true;
            });
        } else if (equate == "?Landscape") {
            change([&] { return d_.landscape = shown_.landscape != 0, true; });
        } else if (equate.rfind("?Margin", 0) == 0) {
            static const std::array kMargins = {"?MarginLeft", "?MarginTop", "?MarginRight", "?MarginBottom"};
            // The position picks both the typed text and the member it goes to: "?MarginTop" gives
            // 1, so shown_.margins[1] goes into d_.margins.top.
            const size_t side = positionIn(kMargins, equate);
            change([&] {
                const std::optional<int> v = typedMeasure(shown_.margins[side], 0, kMaxMargin);
                if (!v) return false;
                std::array<int*, 4> sides = {&d_.margins.left, &d_.margins.top, &d_.margins.right, &d_.margins.bottom};
                *sides[side] = *v;
                return true;
            });
        }
    }

    // ---- preview, saving and opening ----

    void showPreview() {
        // Without a preview function the button does nothing. The design is passed as it stands,
        // saved or not.
        if (preview_) preview_(d_);
    }

    // Asks what becomes of the changes before the design is left: false to stay.
    bool settleChanges() {
        const unsigned answer = message("Save changes?", kDesignerTitle, Icon::Question,
                                        Button::Yes | Button::No | Button::Cancel, Button::Yes);
        // Yes settles the matter only if the save succeeds: a cancelled file dialog or a failed
        // write answers false, and the user stays in the design. No answers true and leaves d_ as
        // it is, changes included.
        if (answer == Button::Yes) return save(false);
        return answer == Button::No;
    }

    // Answers whether the definition was written. file_, saved_ and everSaved_ are set only after
    // the write has succeeded, so after a failure the design keeps its former file name and still
    // counts as unsaved.
    bool save(bool askName) {
        std::string name = file_;
        // A design that has no file name yet is asked for one on a plain Save too. The name
        // proposed is then made from the report's type.
        if (askName || clip(name).empty()) {
            std::optional<std::string> chosen =
                askReportDesignerFile("Save Report As", file_.empty() ? d_.type + ".rpt" : file_, true);
            if (!chosen) return false;
            name = *chosen;
        }
        const std::optional<std::filesystem::path> path = writableReportFile(name);
        if (!path) {
            message(kReportOutsideFoldersMessage, kReportOutsideFoldersTitle, Icon::Exclamation);
            return false;
        }
        std::error_code ec;
        // Asked before writing, as afterwards it would no longer tell whether a file had been
        // there. With the error_code form a failed look does not throw and counts as no file.
        const bool existed = std::filesystem::exists(*path, ec);
        if (!writeReportDefinition(d_, *path)) {
            message("The report could not be saved as " + path->string() +
                        (existed ? "; the file there is unchanged." : "."),
                    kDesignerTitle, Icon::Exclamation);
            return false;
        }
        file_ = path->string();
        // The Undo step is kept over a save. Going back then makes d_ differ from saved_, so
        // closing asks about changes again.
        saved_ = d_;
        everSaved_ = true;
        showTitle();
        // A copy saved under a name also reaches a user who works at another desk (a download).
        if (askName) offerFileToUser(file_);
        return true;
    }

    void openOther() {
        // Giving up at a later step keeps the present design, unsaved changes included, because d_
        // is replaced only after the chosen file has been read.
        if (d_ != saved_ && !settleChanges()) return;
        std::optional<std::string> chosen = askReportDesignerFile("Open Report", file_, false, reportSearchFolders());
        if (!chosen) return;
        const std::optional<std::filesystem::path> path = readableReportFile(*chosen);
        if (!path) {
            message("The report file " + *chosen + " cannot be found.", kReportOutsideFoldersTitle, Icon::Exclamation);
            return;
        }
        DefinitionRead read = readReportDefinition(*path);
        if (!read.definition) {
            message(path->string() + ":|" + read.error, "Report Definition Error", Icon::Hand);
            return;
        }
        d_ = std::move(*read.definition);
        saved_ = d_;
        // The kept step belongs to the report just left; Undo would otherwise put that design
        // under the new file's name.
        undo_.reset();
        file_ = path->string();
        showRows({0, -1});
    }

    // ---- what the window shows ----

    void showTitle() {
        // Shows just the last part of the path. Called from showRows and after a save, since an
        // edit can change the report's name and a save its file.
        window().setTitle(std::string(kDesignerTitle) + " - " + d_.name + " (" + d_.type + ")" +
                          (file_.empty() ? std::string() : "  " + std::filesystem::path(file_).filename().string()));
    }

    // Rebuilds rows_ and places_ together, so that list row n stands for places_[n - 1]. The two
    // must be added to in step, or the highlight would point to the wrong element.
    void showRows(DesignPlace select = {}) {
        rows_.clear();
        places_.clear();
        int selectRow = 0;
        for (size_t b = 0; b < d_.bands.size(); ++b) {
            const DesignBand& band = d_.bands[b];
            rows_.add({bandCaption(band), "", "", std::to_string(band.height)});
            places_.push_back({static_cast<int>(b), -1});
            // The size just after the push is the row counted from 1. If band 0 has two items, the
            // places run {0,-1}, {0,0}, {0,1}, {1,-1}, and selecting {0,1} gives row 3.
            if (select.band == static_cast<int>(b) && select.item < 0) selectRow = static_cast<int>(places_.size());
            for (size_t i = 0; i < band.items.size(); ++i) {
                const DesignItem& it = band.items[i];
                rows_.add({itemCaption(it), std::to_string(it.x) + ", " + std::to_string(it.width), it.picture,
                           std::to_string(it.y) + ", " + std::to_string(it.height)});
                places_.push_back({static_cast<int>(b), static_cast<int>(i)});
                if (select.band == static_cast<int>(b) && select.item == static_cast<int>(i))
                    selectRow = static_cast<int>(places_.size());
            }
        }
        // 0 means that the place was not found, and no row is selected here. Selecting comes
        // before showElement, which reads the highlighted row.
        if (selectRow) window()["?Bands"].selectRow(selectRow);
        showTitle();
        showElement();
        window().refresh();
    }

    // Right only while places_ matches d_, so an edit must ask for the place before it adds,
    // removes or moves anything. With no row highlighted both parts are -1.
    DesignPlace highlighted() const {
        const int row = window()["?Bands"].selectedRow();
        return row >= 1 && row <= static_cast<int>(places_.size()) ? places_[row - 1] : DesignPlace{};
    }

    // Points into the band's own items, so the pointer holds only until that list is changed or d_
    // is replaced.
    DesignItem* highlightedItem() {
        const DesignPlace p = highlighted();
        return p.band >= 0 && p.item >= 0 ? &d_.bands[p.band].items[p.item] : nullptr;
    }

    // The highlighted element's fields and the report's, each enabled where it applies.
    void showElement() {
        const DesignPlace p = highlighted();
        const DesignItem* it = highlightedItem();
        // Set on an item's row too, where it is the band holding the item. Its break and height
        // are then shown, but they can be edited only on the band's own row.
        const DesignBand* band = p.band >= 0 ? &d_.bands[p.band] : nullptr;
        shown_.itemText = it && it->kind == DesignItemKind::Text ? it->text : std::string();
        shown_.itemX = it ? std::to_string(it->x) : std::string();
        shown_.itemY = it ? std::to_string(it->y) : std::string();
        shown_.itemWidth = it ? std::to_string(it->width) : std::string();
        shown_.itemHeight = it ? std::to_string(it->height) : std::string();
        shown_.picture = it ? it->picture : std::string();
        shown_.align = kAlignCaptions[it ? static_cast<size_t>(it->align) : 0];
        shown_.bold = it && it->bold;
        // For other elements the two drop lists keep their last texts and are disabled below.
        if (it && it->kind == DesignItemKind::Total) {
            shown_.totalKind = kTotalKindCaptions[positionIn(kTotalKinds, it->total)];
            shown_.totalReset = kResetCaptions[it->reset == TotalReset::Report ? 1 : 0];
        }
        shown_.breakOn = band ? band->on : std::string();
        shown_.bandHeight = band ? std::to_string(band->height) : std::string();
        shown_.reportName = d_.name;
        shown_.order = d_.order;
        shown_.filter = d_.filter;
        for (const auto& [code, name] : papers())
            if (code == d_.paper) shown_.paper = name;
        shown_.landscape = d_.landscape;
        shown_.margins = {std::to_string(d_.margins.left), std::to_string(d_.margins.top),
                          std::to_string(d_.margins.right), std::to_string(d_.margins.bottom)};
        const bool item = it != nullptr;
        for (const char* e : {"?ItemX", "?ItemY", "?ItemWidth", "?ItemHeight", "?Align", "?Bold", "?NudgeLeft",
                              "?NudgeRight", "?NudgeUp", "?NudgeDown", "?MoveLeft", "?MoveRight"})
            window()[e].disable(!item);
        // `item` is tested first here and below because `it` is null on a band's row.
        window()["?ItemText"].disable(!item || it->kind != DesignItemKind::Text);
        window()["?TotalKind"].disable(!item || it->kind != DesignItemKind::Total);
        window()["?TotalReset"].disable(!item || it->kind != DesignItemKind::Total);
        // Leaves the button enabled for the kinds setPicture accepts: fields, totals and dates.
        window()["?SetPicture"].disable(!item || it->kind == DesignItemKind::Text || it->kind == DesignItemKind::Line ||
                                        it->kind == DesignItemKind::PageNumber);
        window()["?BreakOn"].disable(!band || item || !groupBand(band->kind));
        window()["?BandHeight"].disable(!band || item);
        // change() and undo() therefore settle undo_ before they come here through showRows.
        window()["?Undo"].disable(!undo_);
        window().displayAll();
    }

    // The caller's own definition, edited in place, while saved_ and undo_ are full copies of it.
    ReportDefinition& d_;
    const DesignerDictionary& dictionary_;
    // Also the caller's: save and openOther write the new path back through it. Empty while the
    // design has no file.
    std::string& file_;
    TextListModel& rows_;
    TextListModel& fields_;
    DesignerFields& shown_;
    const DesignPreview& preview_;
    // The place each row of ?Bands stands for, filled by showRows alone.
    std::vector<DesignPlace> places_;
    ReportDefinition saved_;  // the design as it was last opened or saved
    std::optional<ReportDefinition> undo_;  // the design before the last change
    // The highlight from just before that change, which undo() selects again.
    DesignPlace undoPlace_;
    // Set by a successful save and not cleared afterwards, not even when another report is opened.
    bool everSaved_ = false;
};

// The left half: the bands and their items, and the step the highlighted item moves by.
void layOutBands(Window& w, TextListModel& rows, DesignerFields& f) {
    // The four columns take the four texts showRows adds for each row, in that order.
    w.list("?Bands", {4, 4, 290, 222})
        .columns({{"Band / Item", 132}, {"Across, Wide", 52}, {"Picture", 46}, {"Down, High", 52}})
        .rows(&rows);
    w.prompt("?Step:Prompt", "Step", {4, 234, 20, 10});
    // Read only by nudge, so a wrong step is reported when it is used and not when it is typed.
    w.entry("?Step", {26, 234, 30, 10}, f.step);
    w.button("?NudgeLeft", "Left", {60, 232, 40, 14}).tip("Ctrl+Left on the list");
    w.button("?NudgeRight", "Right", {104, 232, 40, 14}).tip("Ctrl+Right on the list");
    w.button("?NudgeUp", "Up", {148, 232, 40, 14}).tip("Ctrl+Up on the list");
    w.button("?NudgeDown", "Down", {192, 232, 40, 14}).tip("Ctrl+Down on the list");
    // Earlier and Later change the place in the list through reorder; Move Left and Move Right
    // change the position across the band through swapAcross.
    w.button("?Earlier", "&Earlier", {4, 252, 60, 14});
    w.button("?Later", "La&ter", {68, 252, 60, 14});
    w.button("?MoveLeft", "Move &Left", {132, 252, 60, 14});
    w.button("?MoveRight", "Move &Right", {196, 252, 60, 14});
}

// The dictionary and what is added from it or beside it.
void layOutAdding(Window& w, TextListModel& fields, DesignerFields& f) {
    // The fields' captions and names are read whole; the list holds the longest of the ledger's reports.
    ListColumn caption{"Field", 86}, name{"Name", 80};
    caption.whole = name.whole = true;
    // The rows Init adds carry a third text, the picture, for which there is no column.
    w.list("?Dictionary", {300, 4, 184, 112}).columns({caption, name}).rows(&fields);
    w.button("?AddField", "&Add Field", {490, 4, 64, 14});
    w.button("?AddTotal", "Add T&otal", {556, 4, 64, 14});
    w.button("?AddText", "Add Te&xt", {490, 20, 64, 14});
    w.button("?AddLine", "Add L&ine", {556, 20, 64, 14});
    w.button("?AddPageNumber", "Add Page &No.", {490, 36, 64, 14});
    w.button("?AddDate", "Add &Date", {556, 36, 64, 14});
    w.button("?UseField", "Use &Field", {490, 52, 64, 14});
    w.button("?Remove", "&Remove", {556, 52, 64, 14});
    // addBand looks the chosen text up in kBandKindCaptions, so the list must be filled from that
    // same array.
    w.dropList("?BandKind", {490, 72, 130, 10}, f.bandKind).items(captionTexts(kBandKindCaptions));
    w.button("?AddBand", "Add &Band", {490, 86, 64, 14});
}

// The highlighted item's and band's own fields.
void layOutElement(Window& w, DesignerFields& f) {
    // Only the layout is settled here; showElement decides which of these controls can be used
    // each time the highlight changes.
    const Control& group = w.group("?Element", "Highlighted Item and Band", {300, 120, 320, 86});
    w.prompt("?ItemText:Prompt", "Text", {306, 132, 30, 10}).in(group);
    w.entry("?ItemText", {340, 132, 274, 10}, f.itemText).in(group);
    w.prompt("?ItemX:Prompt", "Across", {306, 146, 30, 10}).in(group);
    w.entry("?ItemX", {340, 146, 36, 10}, f.itemX).in(group);
    w.prompt("?ItemY:Prompt", "Down", {382, 146, 24, 10}).in(group);
    w.entry("?ItemY", {408, 146, 36, 10}, f.itemY).in(group);
    w.prompt("?ItemWidth:Prompt", "Wide", {450, 146, 22, 10}).in(group);
    w.entry("?ItemWidth", {474, 146, 36, 10}, f.itemWidth).in(group);
    w.prompt("?ItemHeight:Prompt", "High", {516, 146, 22, 10}).in(group);
    w.entry("?ItemHeight", {540, 146, 36, 10}, f.itemHeight).in(group);
    w.prompt("?Picture:Prompt", "Picture", {306, 160, 30, 10}).in(group);
    w.entry("?Picture", {340, 160, 60, 10}, f.picture).in(group);
    w.button("?SetPicture", "Set &Picture", {404, 158, 56, 14}).in(group);
    w.prompt("?Align:Prompt", "Align", {466, 160, 22, 10}).in(group);
    w.dropList("?Align", {490, 160, 50, 10}, f.align).items(captionTexts(kAlignCaptions)).in(group);
    w.check("?Bold", "Bold", {546, 160, 40, 10}, f.bold).in(group);
    w.prompt("?TotalKind:Prompt", "Total", {306, 174, 30, 10}).in(group);
    w.dropList("?TotalKind", {340, 174, 60, 10}, f.totalKind).items(captionTexts(kTotalKindCaptions)).in(group);
    w.prompt("?TotalReset:Prompt", "Starts again", {406, 174, 46, 10}).in(group);
    w.dropList("?TotalReset", {454, 174, 70, 10}, f.totalReset).items(captionTexts(kResetCaptions)).in(group);
    w.prompt("?BreakOn:Prompt", "Breaks on", {306, 188, 34, 10}).in(group);
    w.entry("?BreakOn", {340, 188, 110, 10}, f.breakOn).in(group);
    w.prompt("?BandHeight:Prompt", "Band high", {456, 188, 36, 10}).in(group);
    w.entry("?BandHeight", {494, 188, 40, 10}, f.bandHeight).in(group);
}

// The report's name, order and filter, and its page.
void layOutReport(Window& w, DesignerFields& f) {
    const Control& group = w.group("?ReportGroup", "Report and Page", {300, 210, 320, 82});
    w.prompt("?ReportName:Prompt", "Name", {306, 222, 30, 10}).in(group);
    w.entry("?ReportName", {340, 222, 274, 10}, f.reportName).in(group);
    w.prompt("?Order:Prompt", "Order", {306, 236, 30, 10}).in(group);
    w.entry("?Order", {340, 236, 274, 10}, f.order).in(group);
    w.prompt("?Filter:Prompt", "Filter", {306, 250, 30, 10}).in(group);
    w.entry("?Filter", {340, 250, 274, 10}, f.filter).in(group);
    // Taken from papers() so that takeReportField can turn the chosen name back into its code.
    std::vector<std::string> paperNames;
    for (const auto& [code, name] : papers()) paperNames.push_back(name);
    w.prompt("?Paper:Prompt", "Paper", {306, 264, 30, 10}).in(group);
    w.dropList("?Paper", {340, 264, 140, 10}, f.paper).items(paperNames).in(group);
    w.check("?Landscape", "Landscape", {490, 264, 60, 10}, f.landscape).in(group);
    static const std::array<std::pair<const char*, const char*>, 4> margins = {
        {{"?MarginLeft", "Left"}, {"?MarginTop", "Top"}, {"?MarginRight", "Right"}, {"?MarginBottom", "Bottom"}}};
    for (size_t i = 0; i < margins.size(); ++i) {
        // Each prompt and entry pair takes 72 across, so the pairs start at 306, 378, 450 and 522.
        // The last entry runs from 550 to 586, within the group, which ends at 620.
        const int x = 306 + static_cast<int>(i) * 72;
        w.prompt(std::string(margins[i].first) + ":Prompt", margins[i].second, {x, 278, 26, 10}).in(group);
        w.entry(margins[i].first, {x + 28, 278, 36, 10}, f.margins[i]).in(group);
    }
}

}  // namespace

// Runs the designer on `d` and answers what the manager's Run answers. Both `d` and `file` are
// changed in place while the window is open, so the caller's definition can hold edits that were
// not saved to a file.
int editReportDefinition(ReportDefinition& d, const DesignerDictionary& dictionary, std::string& file,
                         const DesignPreview& preview) {
    // Declared ahead of the window and the manager, which refer to them: locals are destroyed in
    // reverse order, so these outlive both.
    TextListModel rows, fields;
    DesignerFields shown;
    Window w(kDesignerTitle, {0, 0, 624, 318});
    layOutBands(w, rows, shown);
    layOutAdding(w, fields, shown);
    layOutElement(w, shown);
    layOutReport(w, shown);
    w.button("?Preview", "Pre&view", {4, 300, 50, 14});
    w.button("?Undo", "&Undo", {58, 300, 50, 14});
    w.button("?Save", "&Save", {112, 300, 50, 14});
    w.button("?SaveAs", "Save &As...", {166, 300, 56, 14});
    w.button("?Open", "&Open...", {226, 300, 50, 14});
    w.button("?Close", "&Close", {570, 300, 50, 14});
    DesignerWindow manager(w, d, dictionary, file, rows, fields, shown, preview);
    return manager.Run();
}

}  // namespace qrv
