// The notes list of one record: only the notes of the entity code and key its caller left.
#include <memory>

#include "runtime/windows/update_buttons.h"
#include "runtime/windows/browse.h"
#include "runtime/records/view.h"
#include "suite/records/notes.h"
#include "suite/services/notes_entity.h"
#include "suite/services/notes_procedures.h"
#include "suite/services/procedure_registry.h"

namespace qrv {

namespace {

void buildWindow(Window& w) {
    // The column widths add up to 40 + 120 + 128 = 288 of the list's 300.
    w.list("?Browse:1", {8, 8, 300, 150})
        .columns({{"Date", 40, "@d1"}, {"Heading", 120}, {"Note", 128}});  // within the list beside its scroll bar
    // A step of 48 puts buttons 45 wide at 112, 160 and 208; the third ends at 253, short of Close
    // at 262.
    addUpdateButtons(w, {112, 164, 45, 14}, {.step = {48, 0}});
    w.button("?Close", "Close", {262, 164, 45, 14});
}

class NotesWindow : public WindowManager {
public:
    // Keeps references to the code and key, so the caller's variables must outlive the window
    // manager.
    NotesWindow(Window& w, View& view, Str<10>& code, Str<20>& key)
        : WindowManager(w), view_(view), code_(code), key_(key) {}

    int Init() override {
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCompleted);
        list_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, NOTE);
        list_->addField(NOTE.Date, "@d1");
        list_->addField(NOTE.HEADING);
        list_->addField(NOTE.NOTE);
        // The ranges follow the order of the key's fields, FILENAME and then ENTITYID; swapped,
        // the list would look for the code among the record keys.
        list_->addSortOrder("KEYENTITYID");
        list_->addRange(code_);
        list_->addRange(key_);
        list_->setButtons({.insert = w.id("?Insert"), .change = w.id("?Change"), .remove = w.id("?Delete")});
        list_->Init();
        Open();
        return Level::GoOn;
    }

    using WindowManager::Run;
    int Run(int, int request) override {
        // The request travels to UpdateNotes through the thread's globals, and its answer comes
        // back the same way.
        globalRequest() = request;
        UpdateNotes();
        return globalResponse();
    }

private:
    View& view_;
    Str<10>& code_;
    Str<20>& key_;
    std::unique_ptr<Browse> list_;
};

}  // namespace

void BrowseNote() {
    // The entity is read once, before the window runs, so later changes to the globals do not
    // alter the list's range.
    const NotesEntity entity = notesEntityFromGlobals();
    // The lengths 10 and 20 match FILENAME and ENTITYID in NOTES.
    Str<10> code(entity.code);
    Str<20> key(entity.key);
    View view(NOTE);
    Window w(entity.heading.empty() ? "Notes" : entity.heading, {0, 0, 316, 184});
    buildWindow(w);
    NotesWindow manager(w, view, code, key);
    globalResponse() = manager.Run();
}

QRV_REGISTER_PROCEDURE("BROWSENOTE", &BrowseNote);

}  // namespace qrv
