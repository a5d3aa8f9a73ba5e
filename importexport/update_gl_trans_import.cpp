// "GL Transaction Import Source": the form of one import source (the row in the JCL buffer): its
// name, the file's format and date format, whether it starts with a heading, the file, and the
// layout as a list of items. Of the built-in source of this edition only the file can be changed.
#include <algorithm>

#include "frame/procedure_frame.h"
#include "importexport/import_date.h"
#include "importexport/import_layout.h"
#include "importexport/import_source.h"
#include "importexport/importexport_procedures.h"
#include "importexport/update_gl_trans_import_item.h"
#include "runtime/files/user_file_name.h"
#include "runtime/windows/display.h"
#include "runtime/windows/form.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

constexpr const char* kImportSourceHelpTopic =
    "html/GL_Import_Transactions.htm#gl_inserting_or_changing_an_import_source";

// Shows the form's items as they are at the moment of asking, without a copy, so an edit appears
// as soon as the list is refreshed.
class LayoutList : public ListModel {
public:
    explicit LayoutList(const std::vector<LayoutItem>& items) : items_(items) {}
    int rowCount() const override { return static_cast<int>(items_.size()); }
    std::string cellText(int row, int column) const override {
        // List rows count from 1 and the vector from 0: row 1 is items_[0]. Row 0 or a row past
        // the end gives blank text instead of reading outside the vector.
        if (row < 1 || row > rowCount()) return {};
        const LayoutItem& item = items_[static_cast<size_t>(row - 1)];
        switch (column) {
            case 1: return std::to_string(item.number);
            case 2: return item.field;
            case 3: return std::to_string(item.length);
            case 4: return std::to_string(item.position);
            default: return {};
        }
    }

private:
    const std::vector<LayoutItem>& items_;
};

// The controls stand in three groups so that Init() can disable the source's settings and its
// layout while the file group between them stays usable.
void buildImportSourceWindow(Window& w) {
    const Control& upper = w.group("?UpperGroup", "", {});
    w.prompt("?JCL:ReportTitle:Prompt", "Source Name", {}).in(upper);
    w.entry("?JCL:ReportTitle", {}, JCL.ReportTitle, "@s40").in(upper);
    const Control& format = w.option("?JCL:PRINTORDER", "ASCII Import File Format", {}, JCL.PRINTORDER).in(upper);
    // Each button's value is the letter stored in PRINTORDER, the same one importFormatOf() turns
    // back into a format.
    w.radio(format, "?PrintOrder:Comma", "Comma Delimited", {}, letterOf(ImportFormat::Comma));
    w.radio(format, "?PrintOrder:Tab", "Tab Delimited", {}, letterOf(ImportFormat::Tab));
    w.radio(format, "?PrintOrder:Fixed", "Fixed Position", {}, letterOf(ImportFormat::Fixed));
    w.prompt("?JCL:JOBTO:Prompt", "Date Field Format", {}).in(upper);
    w.dropList("?JCL:JOBTO", {}, JCL.JOBTO).items(importDateFormats()).in(upper);
    w.check("?JCL:SKIP", "File includes header record", {}, JCL.SKIP).in(upper);
    const Control& file = w.group("?FileGroup", "", {});
    w.prompt("?JCL:NameFrom:Prompt", "Import File Name", {}).in(file);
    w.entry("?JCL:NameFrom", {}, JCL.NameFrom, "@s200").in(file);
    w.button("?LookupFile", "...", {}).in(file);
    const Control& lower = w.group("?LowerGroup", "", {});
    w.list("?List", {0, 0, 0, 116}).in(lower);
    w.button("?ItemInsert", "&Insert", {}).in(lower);
    w.button("?ItemChange", "&Change", {}).in(lower);
    w.button("?ItemDelete", "&Delete", {}).in(lower);
    w.button("?MoveTop", "", {}).icon("vsmovetop.ico").tip("Move to Top").in(lower);
    w.button("?MoveUp", "", {}).icon("vsmoveup.ico").tip("Move Up").in(lower);
    w.button("?MoveDown", "", {}).icon("vsmovedn.ico").tip("Move Down").in(lower);
    w.button("?MoveBottom", "", {}).icon("vsmovebottom.ico").tip("Move to Bottom").in(lower);
    w.button("?OK", "OK", {}).makeDefault();
    w.button("?Cancel", "Cancel", {});
}

// Edits the layout in items_, a working list apart from the record. JCL.Layout is read once in
// Init() and written only on OK, so a cancelled form has not touched the layout text with its
// inserts, deletes and moves.
class SourceForm : public Form {
public:
    SourceForm(Window& w) : Form(w, access(JCL)), rows_(items_) {}

    int Init() override {
        ProcedureName = "UpdateGLTransImport";
        if (int level = Form::Init()) return level;
        Window& w = window();
        OkControl = w.id("?OK");
        FirstField = w.id("?JCL:ReportTitle");
        AddItem(w.id("?Cancel"), RequestCancelled);
        w.setHelp(HELPNAME.get().str(), kImportSourceHelpTopic);
        // The Insert key is watched over the whole window and F2 only on the file name, which is
        // why one arrives in TakeWindowEvent() and the other in TakeFieldEvent().
        w.alert(Key::Insert);
        w["?JCL:NameFrom"].alert(Key::F2);
        w["?List"].rows(&rows_);
        if (ProcedureFrame* frame = ProcedureFrame::of(*this)) {
            frame->rememberEntries(w.id("?JCL:ReportTitle"), "JCL:ReportTitle");
            frame->rememberEntries(w.id("?JCL:NameFrom"), "JCL:NameFrom");
        }
        if (PrimeUpdate() != Level::GoOn) return Level::DealtWith;
        // Parsed only after PrimeUpdate() has made the row ready. An insert starts with an empty
        // list.
        if (Request == ChangeRecord || Request == ViewRecord) items_ = parseSourceLayout(JCL.Layout.str());
        if (isBuiltInTextSource(JCL) && Request != InsertRecord) {
            w["?UpperGroup"].disable();
            w["?LowerGroup"].disable();
            // The name field is in a disabled group here, so the focus must start at the file name
            // instead.
            FirstField = w.id("?JCL:NameFrom");
        }
        w.setTitle(caption());
        // Highlights the first item, or passes 0 for an empty list.
        showItems(items_.empty() ? 0 : 1);
        Open();
        return Level::GoOn;
    }

    // The kind is not on the form and has to be set here: isBuiltInTextSource() and the search by
    // kind both go by it.
    void PrimeFields() override {
        JCL.REPORT = kTextImportKind;
        JCL.PRINTORDER = letterOf(ImportFormat::Comma);
    }

    int TakeWindowEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::Insert) return press("?ItemInsert");
        return Form::TakeWindowEvent();
    }

    int TakeFieldEvent() override {
        Window& w = window();
        if (w.eventCode() == Ev::AlertKey && w.keyCode() == Key::F2 && w.field() == w.id("?JCL:NameFrom"))
            return press("?LookupFile");
        return Form::TakeFieldEvent();
    }

    // After its own work every branch falls through to the base class. That order matters for OK,
    // where the layout must be in the JCL buffer before the base class can save the row. A double
    // click on the list counts as Change.
    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?JCL:PRINTORDER")) formatChosen();
        else if (field == w.id("?LookupFile")) chooseFile();
        else if (field == w.id("?ItemInsert")) insertItem();
        else if (field == w.id("?ItemChange") || (field == w.id("?List") && w.keyCode() == Key::MouseLeft2))
            changeItem();
        else if (field == w.id("?ItemDelete")) deleteItem();
        else if (field == w.id("?MoveTop")) moveItem(Move::Top);
        else if (field == w.id("?MoveUp")) moveItem(Move::Up);
        else if (field == w.id("?MoveDown")) moveItem(Move::Down);
        else if (field == w.id("?MoveBottom")) moveItem(Move::Bottom);
        else if (field == OkControl && Request != ViewRecord) JCL.Layout = buildSourceLayout(items_);
        return Form::TakeAccepted();
    }

private:
    enum class Move { Top, Up, Down, Bottom };

    // Makes a key act as its button. The event is posted rather than the action called, so it
    // comes through TakeAccepted() like a click, and a hidden or disabled button makes its key do
    // nothing.
    int press(std::string_view equate) {
        Control& c = window()[equate];
        if (c.visible() && c.enabled()) window().post(Ev::Accepted, c.id());
        return Level::DealtWith;
    }

    std::string caption() const {
        switch (Request) {
            case InsertRecord: return "Adding a GL Transaction Import Source  (New)";
            case ChangeRecord: return "Changing a GL Transaction Import Source  (" + clip(JCL.ReportTitle.str()) + ")";
            case ViewRecord: return "View Record";
            default: return "GL Transaction Import Source";
        }
    }

    // Goes by the buffer and not by the screen, so a format just clicked counts only after
    // Update().
    bool fixedPosition() const { return importFormatOf(JCL.PRINTORDER.str()) == ImportFormat::Fixed; }

    // The list shows the length and start of each item only for a fixed-position file.
    void showItems(int highlight) {
        Control& list = window()["?List"];
        std::vector<ListColumn> columns = {{"Field #", 34}, {"Field Contents", 100}};
        if (fixedPosition()) {
            columns.emplace_back("Length", 34);
            columns.emplace_back("Start Position", 50);
        }
        // Columns are set anew on every call because the format may have changed since. Numbering
        // follows, so after an insert, delete or move the items are renumbered before they are
        // redrawn.
        list.columns(columns);
        numberLayoutItems(items_);
        list.selectRow(highlight);
        window().refresh();
    }

    // Gives 0 when nothing valid is selected, which the change, delete and move methods take as
    // nothing to do.
    int highlighted() const {
        const int row = window()["?List"].selectedRow();
        return row >= 1 && row <= static_cast<int>(items_.size()) ? row : 0;
    }

    void formatChosen() {
        Update();
        showItems(highlighted());
    }

    void chooseFile() {
        // A name typed but not yet stored reaches the buffer first, so the dialog starts from it
        // and the Reset() below does not lose it. Leaving the dialog keeps that name.
        Update();
        if (auto chosen =
                askFile({"Select a Filename", "Text Files|*.txt|All Files|*.*", clip(JCL.NameFrom.str()), false, true}))
            JCL.NameFrom = userFileShown(*chosen);
        Reset();
    }

    void insertItem() {
        // Tested before the item window opens, so the user does not fill in an item that cannot be
        // added. The message spells the limit out and must be changed along with kMostLayoutItems.
        if (static_cast<int>(items_.size()) >= kMostLayoutItems) {
            message("A layout holds at most 166 fields.", "GL Transaction Import Source", Icon::Exclamation);
            return;
        }
        Update();
        // With 4 items present the new one starts as number 5, not used, with length and position
        // 0. It joins the list only when the item window is accepted.
        LayoutItem item{static_cast<int>(items_.size()) + 1, std::string(kNotUsedItem), 0, 0};
        if (!UpdateGLTransImportItem(item, ItemAction::Insert, fixedPosition())) return;
        items_.push_back(item);
        showItems(static_cast<int>(items_.size()));
    }

    void changeItem() {
        const int row = highlighted();
        if (row == 0) return;
        Update();
        // The item is edited in place, so the list is shown again whatever the item window
        // answers.
        UpdateGLTransImportItem(items_[static_cast<size_t>(row - 1)], ItemAction::Change, fixedPosition());
        showItems(row);
    }

    void deleteItem() {
        const int row = highlighted();
        if (row == 0) return;
        items_.erase(items_.begin() + (row - 1));
        // Keeps the highlight on the same row, where the next item now stands. Deleting row 5 of 5
        // gives min(5, 4) = 4, the new last row; deleting the only item gives 0.
        showItems(std::min(row, static_cast<int>(items_.size())));
    }

    // Moves the highlighted item and lets the highlight follow it. Nothing is added or removed, so
    // the iterator stays valid throughout.
    void moveItem(Move move) {
        const int n = highlighted(), last = static_cast<int>(items_.size());
        if (n == 0) return;
        const auto at = items_.begin() + (n - 1);
        int target = n;
        switch (move) {
            case Move::Top:
                target = 1;
                // Rotating instead of swapping keeps the others in order: moving C to the top of A
                // B C D gives C A B D, where a swap would give C B A D.
                std::rotate(items_.begin(), at, at + 1);
                break;
            case Move::Up:
                // The first item has no neighbour above, so it stays put and keeps the highlight;
                // Down guards the last item likewise.
                if (n > 1) {
                    target = n - 1;
                    std::iter_swap(at, at - 1);
                }
                break;
            case Move::Down:
                if (n < last) {
                    target = n + 1;
                    std::iter_swap(at, at + 1);
                }
                break;
            case Move::Bottom:
                target = last;
                // The mirror of Top: B of A B C D goes last, giving A C D B. For the last item the
                // range starts and ends in the same place and nothing moves.
                std::rotate(at, at + 1, items_.end());
                break;
        }
        showItems(target);
    }

    // Must stay declared before rows_, which keeps a reference to it: members are built in this
    // order and destroyed in reverse.
    std::vector<LayoutItem> items_;
    LayoutList rows_;
};

}  // namespace

// Works on the row the caller left in the JCL buffer. The window gets its controls before the form
// is made, because Init() looks them up by name.
void UpdateGLTransImport() {
    Window w("GL Transaction Import Source", {0, 0, 300, 276});
    buildImportSourceWindow(w);
    SourceForm form(w);
    globalResponse() = form.Run();
}

}  // namespace qrv
