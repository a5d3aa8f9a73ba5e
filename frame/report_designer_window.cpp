/*
 * Lets the user edit a report definition as a list of bands and their items, beside a list of
 * dictionary fields to add. Each button changes the definition directly, after which showRows
 * rebuilds the list and highlights the place concerned. Rows are turned back into bands and items
 * through places_, which must match the list row for row. Saving and opening go through the report
 * file checks, and the definition and file name belong to the caller.
 */
#include "frame/report_designer_window.h"

#include <algorithm>
#include <filesystem>

#include "frame/designer_settings.h"
#include "frame/report_definition_file.h"
#include "runtime/control_list.h"
#include "runtime/message_box.h"
#include "runtime/text.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "runtime/window_request.h"
#include "suite/report_designer_file_dialog.h"

namespace qrv {

namespace {

std::string bandCaption(const DesignBand& b) {
    switch (b.kind) {
        case DesignBandKind::PageHeader: return "Page Header";
        case DesignBandKind::GroupHeader: return "Group Header (" + b.on + ")";
        case DesignBandKind::Detail: return "Detail";
        case DesignBandKind::GroupFooter: return "Group Footer (" + b.on + ")";
        case DesignBandKind::ReportFooter: return "Report Footer";
        case DesignBandKind::PageFooter: return "Page Footer";
    }
    // Reached only by a value outside the enumerators.
    return "Detail";
}

// The leading spaces indent an item under its band's row.
std::string itemCaption(const DesignItem& it) {
    switch (it.kind) {
        case DesignItemKind::Field: return "    Field " + it.name;
        case DesignItemKind::Text: return "    Text \"" + it.text + "\"";
        case DesignItemKind::Total:
            return std::string("    ") + (it.total == TotalKind::Sum ? "Sum of " : "Count of ") + it.name;
        case DesignItemKind::PageNumber: return "    Page Number";
        case DesignItemKind::Line: return "    Line";
    }
    return {};
}

// Where a row of the list points: a band, and an item of it (-1 for the band's own row).
struct Place {
    // Both at -1 means no place at all: nothing is highlighted, or no row is to be selected.
    int band = -1;
    int item = -1;
};

// Works on the caller's definition by reference, so edits stay in it even when the window is
// closed without saving.
class DesignerWindow : public WindowManager {
public:
    DesignerWindow(Window& w, ReportDefinition& d, const DesignerDictionary& dictionary, std::string& file,
                   TextListModel& rows, TextListModel& fields, Str<24>& picture)
        : WindowManager(w),
          d_(d),
          dictionary_(dictionary),
          file_(file),
          rows_(rows),
          fields_(fields),
          picture_(picture) {}

    int Init() override {
        ProcedureName = "ReportDesigner";
        if (int level = WindowManager::Init()) return level;
        // Fields are added in dictionary order: row n is fields()[n - 1], which addField relies
        // on.
        for (const DictionaryField& f : dictionary_.fields()) fields_.add({f.caption, f.name, f.picture});
        showRows();
        window()["?Dictionary"].selectRow(1);
        window()["?Bands"].selectRow(1);
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        const Control* c = window().control(window().field());
        const std::string equate = c ? c->equate() : std::string();
        if (equate == "?AddField") addField();
        else if (equate == "?Remove") removeItem();
        else if (equate == "?MoveLeft") moveItem(-1);
        else if (equate == "?MoveRight") moveItem(1);
        else if (equate == "?SetPicture") setPicture();
        else if (equate == "?Save") save(false);
        else if (equate == "?SaveAs") save(true);
        else if (equate == "?Open") openOther();
        else if (equate == "?Close") SetResponse(saved_ ? RequestCompleted : RequestCancelled);
        return WindowManager::TakeAccepted();
    }

    int TakeNewSelection() override {
        // The picture entry follows the highlight, so that Set Picture starts from the item now
        // chosen.
        if (window().field() == window().id("?Bands")) showPicture();
        return WindowManager::TakeNewSelection();
    }

private:
    void showTitle() {
        window().setTitle("Report Designer - " + d_.name + " (" + d_.type + ")" +
                          (file_.empty() ? std::string() : "  " + std::filesystem::path(file_).filename().string()));
    }

    // Rebuilds rows_ and places_ together. The row to highlight is given as a place because row
    // numbers shift when items come and go; with the default place the list's selection is not
    // touched.
    void showRows(Place select = {}) {
        rows_.clear();
        places_.clear();
        int selectRow = 0;
        for (size_t b = 0; b < d_.bands.size(); ++b) {
            rows_.add({bandCaption(d_.bands[b]), "", ""});
            places_.push_back({static_cast<int>(b), -1});
            // The size just after the push is the row's number, counted from 1. With two items in
            // band 0, its own row is 1 and the place {0, 1} is row 3.
            if (select.band == static_cast<int>(b) && select.item < 0) selectRow = static_cast<int>(places_.size());
            for (size_t i = 0; i < d_.bands[b].items.size(); ++i) {
                const DesignItem& it = d_.bands[b].items[i];
                rows_.add({itemCaption(it), std::to_string(it.x) + ", " + std::to_string(it.width), it.picture});
                places_.push_back({static_cast<int>(b), static_cast<int>(i)});
                if (select.band == static_cast<int>(b) && select.item == static_cast<int>(i))
                    selectRow = static_cast<int>(places_.size());
            }
        }
        Control& list = window()["?Bands"];
        if (selectRow) list.selectRow(selectRow);
        showTitle();
        // Comes after selectRow, since it reads the highlighted row.
        showPicture();
        window().displayAll();
        window().refresh();
    }

    Place highlighted() const {
        const int row = window()["?Bands"].selectedRow();
        // A row outside the list, such as 0 for none, gives the empty place instead of an index
        // beyond places_.
        return row >= 1 && row <= static_cast<int>(places_.size()) ? places_[row - 1] : Place{};
    }

    // The pointer goes into the band's vector, so it must not be kept once items are added or
    // removed or another definition is opened.
    DesignItem* highlightedItem() {
        const Place p = highlighted();
        return p.band >= 0 && p.item >= 0 ? &d_.bands[p.band].items[p.item] : nullptr;
    }

    void showPicture() {
        const DesignItem* it = highlightedItem();
        // A band's row has no picture and blanks the entry. Text typed there but not yet set is
        // overwritten.
        picture_ = it ? it->picture : std::string();
        window().displayAll();
    }

    // The highlighted band, else the detail band (made when there is none).
    int targetBand() {
        const Place p = highlighted();
        if (p.band >= 0) return p.band;
        for (size_t b = 0; b < d_.bands.size(); ++b)
            if (d_.bands[b].kind == DesignBandKind::Detail) return static_cast<int>(b);
        // The new band goes to the end. Its index is returned, not a reference, because a later
        // push_back may move the bands.
        d_.bands.push_back({.kind = DesignBandKind::Detail});
        return static_cast<int>(d_.bands.size() - 1);
    }

    void addField() {
        const int row = window()["?Dictionary"].selectedRow();
        if (row < 1 || row > static_cast<int>(dictionary_.fields().size())) return;
        size_t items = 0;
        // The limit is for the whole report, so the items of every band are counted.
        for (const DesignBand& b : d_.bands) items += b.items.size();
        if (items >= kMaxItems)
            return (void)message("The report holds as many items as it may.", "Report Designer", Icon::Exclamation);
        const DictionaryField& f = dictionary_.fields()[row - 1];
        // targetBand may add a band, so the reference to the band is taken only after it returns.
        const int b = targetBand();
        DesignBand& band = d_.bands[b];
        int x = 0;
        // The new field goes 100 beyond the furthest right edge: items at 0 wide 1000 and at 1100
        // wide 500 give 1700. An empty band starts at 0, and the cap below holds x at 49000 at
        // most.
        for (const DesignItem& it : band.items) x = std::max(x, it.x + it.width + 100);
        band.items.push_back({.kind = DesignItemKind::Field,
                              .name = f.name,
                              .x = std::min(x, kMaxMeasure - 1000),
                              .y = 0,
                              .width = pictureWidth(f.picture),
                              .height = std::min(160, band.height),
                              .picture = f.picture});
        showRows({b, static_cast<int>(band.items.size() - 1)});
    }

    void removeItem() {
        const Place p = highlighted();
        // A band's own row has item -1, so only items can be removed.
        if (p.item < 0) return;
        auto& items = d_.bands[p.band].items;
        items.erase(items.begin() + p.item);
        // The highlight stays on the item that moved up into the gap, or on the new last one:
        // removing index 2 of three selects index 1. An emptied band has its own row highlighted.
        showRows({p.band, items.empty() ? -1 : std::min<int>(p.item, static_cast<int>(items.size()) - 1)});
    }

    // Swaps the item with its neighbour on the left or right (by position), keeping the gap between them.
    void moveItem(int direction) {
        const Place p = highlighted();
        if (p.item < 0) return;
        auto& items = d_.bands[p.band].items;
        std::vector<int> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // Sorts indexes, not items, so the stored order stays as it is. Items at the same x keep
        // their stored order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return items[a].x < items[b].x; });
        const auto at = std::find(order.begin(), order.end(), p.item) - order.begin();
        const auto other = at + direction;
        // The outermost item has no neighbour on that side and stays where it is.
        if (other < 0 || other >= static_cast<long>(order.size())) return;
        DesignItem& left = items[order[std::min(at, other)]];
        DesignItem& right = items[order[std::max(at, other)]];
        // Overlapping items count as having no gap. For example, left at 0 wide 1000 and right at
        // 1100 wide 500 have a gap of 100; right moves to 0 and left to 600, so the pair still
        // ends at 1600.
        const int gap = std::max(0, right.x - (left.x + left.width));
        const int start = left.x;
        right.x = start;
        left.x = start + right.width + gap;
        // Only the x values changed, so the same place still names the moved item.
        showRows(p);
    }

    void setPicture() {
        DesignItem* it = highlightedItem();
        // Only fields and totals are shown under a picture; other items and band rows are left
        // alone.
        if (!it || (it->kind != DesignItemKind::Field && it->kind != DesignItemKind::Total)) return;
        const std::string picture = clip(picture_.str());
        // A refused picture leaves the item's old one in force and the typed text in the entry for
        // correction.
        if (!acceptablePicture(picture)) {
            message("\"" + picture + "\" is not a picture.", "Report Designer", Icon::Exclamation);
            return;
        }
        it->picture = picture;
        showRows(highlighted());
    }

    void save(bool askName) {
        std::string name = file_;
        // A definition without a file name asks for one even on a plain Save, proposing its type
        // with ".rpt".
        if (askName || clip(name).empty()) {
            std::optional<std::string> chosen =
                askReportDesignerFile("Save Report As", file_.empty() ? d_.type + ".rpt" : file_);
            if (!chosen) return;
            name = *chosen;
        }
        // The name is checked whether it was just chosen or came with the definition, so no write
        // goes round the check.
        const std::optional<std::filesystem::path> path = writableReportFile(name);
        if (!path) {
            message(kReportOutsideFoldersMessage, kReportOutsideFoldersTitle, Icon::Exclamation);
            return;
        }
        if (!writeReportDefinition(d_, *path)) {
            message("The report could not be saved as " + path->string() + ".", "Report Designer", Icon::Exclamation);
            return;
        }
        // Changed only once the write has succeeded; a failed Save As keeps the former file name
        // for the next Save.
        file_ = path->string();
        saved_ = true;
        showTitle();
    }

    void openOther() {
        std::optional<std::string> chosen = askReportDesignerFile("Open Report", file_);
        if (!chosen) return;
        const std::optional<std::filesystem::path> path = readableReportFile(*chosen);
        if (!path) {
            message("The report file " + *chosen + " cannot be found.", kReportOutsideFoldersTitle, Icon::Exclamation);
            return;
        }
        DefinitionRead read = readReportDefinition(*path);
        // The definition being edited is replaced only after the whole file was read, so a faulty
        // file leaves it and its file name untouched.
        if (!read.definition) {
            message(path->string() + ":|" + read.error, "Report Definition Error", Icon::Hand);
            return;
        }
        d_ = std::move(*read.definition);
        file_ = path->string();
        // Highlights the first band; a definition without bands has no row to select.
        showRows({0, -1});
    }

    ReportDefinition& d_;
    const DesignerDictionary& dictionary_;
    std::string& file_;
    TextListModel& rows_;
    TextListModel& fields_;
    Str<24>& picture_;
    // Entry n - 1 tells what row n of the list stands for.
    std::vector<Place> places_;
    bool saved_ = false;
};

}  // namespace

int editReportDefinition(ReportDefinition& d, const DesignerDictionary& dictionary, std::string& file) {
    // The models and the picture buffer are declared before the window and so outlive it; the
    // lists and the entry are tied to them while it runs.
    TextListModel rows, fields;
    Str<24> picture;
    Window w("Report Designer", {0, 0, 420, 250});
    w.list("?Bands", {4, 4, 250, 196})
        .columns({{"Band / Item", 150}, {"Across, Wide", 50}, {"Picture", 46}})
        .rows(&rows);
    w.list("?Dictionary", {260, 4, 156, 156}).columns({{"Field", 80}, {"Name", 66}}).rows(&fields);
    w.button("?AddField", "&Add Field", {260, 164, 76, 14});
    w.button("?Remove", "&Remove", {340, 164, 76, 14});
    w.button("?MoveLeft", "Move &Left", {260, 182, 76, 14});
    w.button("?MoveRight", "Move &Right", {340, 182, 76, 14});
    w.prompt("?Picture:Prompt", "Picture", {4, 208, 32, 10});
    w.entry("?Picture", {38, 208, 70, 10}, picture);
    w.button("?SetPicture", "Set &Picture", {112, 206, 56, 14});
    w.button("?Save", "&Save", {4, 230, 50, 14});
    w.button("?SaveAs", "Save &As...", {58, 230, 56, 14});
    w.button("?Open", "&Open...", {118, 230, 50, 14});
    w.button("?Close", "&Close", {366, 230, 50, 14});
    DesignerWindow manager(w, d, dictionary, file, rows, fields, picture);
    return manager.Run();
}

}  // namespace qrv
