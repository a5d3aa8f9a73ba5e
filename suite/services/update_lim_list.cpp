/*
 * Edits the values stored under one combination of file name, limit number and list type. That key
 * is gathered from the globals once, when the window is made, so later changes to them do not
 * affect an open editor. Each button writes straight to the file and then reloads the rows from
 * it, which leaves nothing to save on closing.
 */
#include "suite/services/update_lim_list.h"

#include "runtime/windows/control_list.h"
#include "runtime/records/local_record.h"
#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/records/limits.h"
#include "suite/services/call_globals.h"

namespace qrv {

namespace {

struct ListKey {
    std::string fileName;
    int32_t limitId = 0;
    std::string listType;
};

void primeKey(LIMLISTRecord& r, const ListKey& k, std::string_view value) {
    r.FileName = k.fileName;
    r.LimitID = k.limitId;
    r.ListType = k.listType;
    r.Value = value;
}

// Positions with a blank value, ahead of the filled-in ones, and stops as soon as one of the three
// key parts differs or a read fails.
std::vector<std::string> storedValues(const ListKey& k) {
    std::vector<std::string> values;
    LocalRecord<LIMLISTRecord> row;
    primeKey(row.rec, k, "");
    row.file().setAt("KEYSTRING");
    while (row.file().tryNext() == 0 && row.rec.FileName == k.fileName && row.rec.LimitID == k.limitId &&
           row.rec.ListType == k.listType)
        values.push_back(clip(row.rec.Value.str()));
    return values;
}

class ListEditor : public WindowManager {
public:
    ListEditor(Window& w, ListKey key, std::string& typed) : WindowManager(w), key_(std::move(key)), typed_(typed) {}

    int Init() override {
        ProcedureName = "UpdateLimList";
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        w["?List"].rows(&rows_);
        AddItem(w.id("?Close"), RequestCompleted);
        load();
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?Add")) add();
        else if (w.field() == w.id("?Delete")) remove();
        return WindowManager::TakeAccepted();
    }

private:
    void load() {
        rows_.clear();
        for (const std::string& v : storedValues(key_)) rows_.add({v});
        window().refresh();
    }

    void add() {
        Update();
        const std::string value = clip(typed_);
        if (value.empty()) return;
        LocalRecord<LIMLISTRecord> row;
        primeKey(row.rec, key_, value);
        // The fetch comes first so that a value already stored is passed over without a message; a
        // failed insert is reported.
        if (row.file().tryFetch("KEYSTRING") != 0 && row.file().tryInsert() != 0)
            message(row.file().errorText() + " Inserting LimList", {}, Icon::Exclamation);
        typed_.clear();
        Reset();
        load();
    }

    void remove() {
        const int at = window()["?List"].selectedRow();
        // Rows count from 1, so this also covers an empty list and a list with nothing
        // highlighted.
        if (at < 1 || at > rows_.rowCount()) return;
        LocalRecord<LIMLISTRecord> row;
        primeKey(row.rec, key_, rows_.cellText(at, 1));
        // A row that is gone already needs no deleting and gives no message; the reload then drops
        // it from the window.
        if (row.file().tryFetch("KEYSTRING") == 0 && row.file().tryDeleteRecord() != 0)
            message(row.file().errorText() + " Deleting LimList", {}, Icon::Exclamation);
        load();
    }

    ListKey key_;
    // Refers to the string in UPDATELIMLIST that the entry edits, so clearing it here empties the
    // entry's value.
    std::string& typed_;
    TextListModel rows_;
};

}  // namespace

void UPDATELIMLIST() {
    ListKey key{clip(JOBFIELD.get().str()), static_cast<int32_t>(GLL.LimitID), clip(REPORTFILTER.get().str())};
    std::string typed;
    Window w("Edit List", {0, 0, 180, 170});
    w.list("?List", {8, 8, 164, 120}).columns({{"Value", 150}});
    w.prompt("?Value:Prompt", "Value", {8, 134, 30, 10});
    w.entry("?Value", {40, 134, 80, 10}, typed, "@s30").upper();
    w.button("?Add", "&Add", {124, 132, 48, 14});
    w.button("?Delete", "&Delete", {8, 150, 48, 14});
    w.button("?Close", "&Close", {124, 150, 48, 14}).makeDefault();
    ListEditor(w, std::move(key), typed).Run();
}

}  // namespace qrv
