/*
 * Runs a window that edits the values stored under one list name. The entry is bound to a local
 * buffer: selecting a row copies its value there, and the buttons read the buffer to write a
 * single record at once. After a successful write the rows are loaded again from the file, so the
 * window shows what is stored. A write also sets a flag that decides whether closing answers as
 * completed or as cancelled.
 */
#include "runtime/windows/control_list.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/result.h"
#include "runtime/values/text.h"
#include "runtime/windows/update_buttons.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/droplist.h"
#include "suite/services/drop_list.h"
#include "suite/services/call_globals.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

constexpr const char* kTitle = "Drop List Values";

void buildWindow(Window& w, Str<30>& value) {
    w.list("?List", {8, 8, 160, 110}).columns({{"Value", 150}});
    w.prompt("?DRP:Value:Prompt", "Value", {8, 124, 30, 10});
    w.entry("?DRP:Value", {40, 124, 128, 10}, value, "@s30");
    addUpdateButtons(w, {176, 8, 45, 14}, {.step = {0, 18}});
    w.button("?Close", "Close", {176, 124, 45, 14});
}

class DropListEditor : public WindowManager {
public:
    DropListEditor(Window& w, std::string listName, Str<30>& value)
        : WindowManager(w), listName_(std::move(listName)), value_(value) {}

    int Init() override {
        ProcedureName = "UpdateDropList";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        // This is the answer of a visit that wrote nothing; once something was written,
        // TakeAccepted answers for ?Close before the base class can use it.
        AddItem(w.id("?Close"), RequestCancelled);
        w["?List"].rows(&rows_);
        showValues(clip(value_.str()));
        FirstField = w.id("?DRP:Value");
        Open();
        return Level::GoOn;
    }

    int TakeNewSelection() override {
        if (window().field() == window().id("?List")) {
            // Without a highlighted row the buffer is left as it is, so a value handed in by the
            // caller is not wiped.
            if (const std::string v = highlighted(); !v.empty()) value_ = v;
            window().displayAll();
        }
        return WindowManager::TakeNewSelection();
    }

    int TakeAccepted() override {
        Window& w = window();
        const int field = w.field();
        if (field == w.id("?Insert")) add();
        else if (field == w.id("?Change")) change();
        else if (field == w.id("?Delete")) remove();
        else if (field == w.id("?Close") && changed_) {
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

private:
    // Rows count from 1, so a selection of 0 or one past the end gives an empty string, which the
    // callers take as "nothing chosen".
    std::string highlighted() const {
        const int row = window()["?List"].selectedRow();
        return row >= 1 && row <= rows_.rowCount() ? rows_.cellText(row, 1) : std::string();
    }

    // The list's values again, the row of `value` highlighted when it is one.
    void showValues(const std::string& value) {
        rows_.clear();
        int at = 0;
        for (const std::string& v : dropListValues(listName_)) {
            rows_.add({v});
            if (v == value) at = rows_.rowCount();
        }
        // With the values A, B, C and "B" asked for, the row count is 2 just after B is added, so
        // row 2 is selected; without a match it stays 0.
        window()["?List"].selectRow(at);
        window().displayAll();
    }

    // The typed value, when it may join the list; else says why not.
    std::optional<std::string> newValue() {
        Update();
        const std::string v = clip(value_.str());
        if (v.empty()) {
            message("Please type the value.", kTitle, Icon::Exclamation);
        } else if (stored(v)) {
            message("\"" + v + "\" is in the list already.", kTitle, Icon::Exclamation);
        } else {
            return v;
        }
        window().select("?DRP:Value");
        return std::nullopt;
    }

    // Looks for the exact pair of list name and value in a record of its own; 0 from tryFetch
    // means it was found.
    bool stored(const std::string& v) {
        LocalRecord<DROPLISTRecord> r;
        r.rec.ListName = listName_;
        r.rec.Value = v;
        return r.file().tryFetch("KEYLISTVALUE") == 0;
    }

    // The common end of add, change and remove: a failed write is reported and leaves both the
    // shown rows and changed_ alone.
    void written(Result write, const std::string& shown) {
        if (write.failed()) {
            write.report(kTitle);
            return;
        }
        changed_ = true;
        showValues(shown);
    }

    void add() {
        const std::optional<std::string> v = newValue();
        if (!v) return;
        LocalRecord<DROPLISTRecord> r;
        r.rec.ListName = listName_;
        r.rec.Value = *v;
        written(r.file().inserted("Adding DropList"), *v);
    }

    // The old row is fetched before its value is replaced, so that the update bears on that row.
    // Keeping the same text is refused by newValue, which finds it stored already.
    void change() {
        const std::string old = highlighted();
        if (old.empty()) return;
        const std::optional<std::string> v = newValue();
        if (!v) return;
        LocalRecord<DROPLISTRecord> r;
        r.rec.ListName = listName_;
        r.rec.Value = old;
        if (r.file().tryFetch("KEYLISTVALUE") != 0) return showValues(*v);  // removed meanwhile
        r.rec.Value = *v;
        written(r.file().updated("Saving DropList"), *v);
    }

    void remove() {
        const std::string v = highlighted();
        // Any answer but Yes leaves the list as it is.
        if (v.empty() || message("Remove \"" + v + "\" from the list?", kTitle, Icon::Question,
                                 Button::Yes | Button::No, Button::No) != Button::Yes)
            return;
        LocalRecord<DROPLISTRecord> r;
        r.rec.ListName = listName_;
        r.rec.Value = v;
        if (r.file().tryFetch("KEYLISTVALUE") != 0) return showValues({});
        value_ = "";
        written(r.file().deleted("Deleting DropList"), {});
    }

    std::string listName_;
    // Refers to the buffer in UpdateDropList that the entry control edits too; it must outlive the
    // editor.
    Str<30>& value_;
    TextListModel rows_;
    bool changed_ = false;
};

}  // namespace

// Reads on from the key position of the list name and stops at the first row of another list or
// when a read fails, so a list's rows have to lie together under KEYLISTVALUE.
std::vector<std::string> dropListValues(std::string_view listName) {
    std::vector<std::string> values;
    LocalRecord<DROPLISTRecord> r;
    r.rec.ListName = std::string(listName);
    r.file().setAt("KEYLISTVALUE");
    while (r.file().tryNext() == 0 && clip(r.rec.ListName.str()) == listName) values.push_back(clip(r.rec.Value.str()));
    return values;
}

void UpdateDropList() {
    const std::string listName = clip(REPORTFILTER.get().str());
    Str<30> value;
    // An insert request starts with the caller's value in the entry; other requests start blank.
    if (globalRequest() == InsertRecord) value = DRP.Value;
    Window w(std::string(kTitle) + "  (" + listName + ")", {0, 0, 230, 146});
    buildWindow(w, value);
    DropListEditor editor(w, listName, value);
    globalResponse() = editor.Run();
}

QRV_REGISTER_PROCEDURE("UPDATEDROPLIST", &UpdateDropList);

}  // namespace qrv
