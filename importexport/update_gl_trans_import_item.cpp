/*
 * Lets the user choose the contents and width of one layout column in a small window.
 * UpdateGLTransImportItem copies the item into a local field and length, ties the controls to
 * these copies, and writes them back only when Run returns RequestCompleted. ItemWindow refers to
 * the same local length, so its handling of OK can refuse a width before the window closes.
 */
#include "importexport/update_gl_trans_import_item.h"

#include <string>
#include <vector>

#include "runtime/windows/message_box.h"
#include "runtime/values/text.h"
#include "runtime/windows/window_manager.h"
#include "suite/services/session_globals.h"

namespace qrv {

namespace {

std::vector<std::string> itemNames() {
    std::vector<std::string> names;
    // With GENERIC set, only the eleven codes listed below are offered, in this order. Each must
    // be one that textLayoutCode finds, since the result is dereferenced at once.
    if (GENERIC.load() != 0) {
        for (char c : {'F', 'L', 'R', 'D', 'G', 'S', '#', 'A', 'C', 'e', '0'})
            names.emplace_back(textLayoutCode(c)->name);
        return names;
    }
    for (const LayoutCode& code : textLayoutCodes()) names.emplace_back(code.name);
    return names;
}

class ItemWindow : public WindowManager {
public:
    ItemWindow(Window& w, uint16_t& length) : WindowManager(w), length_(length) {}

    int Init() override {
        ProcedureName = "UpdateGLTransImportItem";
        if (int level = WindowManager::Init()) return level;
        AddItem(window().id("?Cancel"), RequestCancelled);
        FirstField = window().id("?FQFIELD");
        Open();
        return Level::GoOn;
    }

    int TakeAccepted() override {
        Window& w = window();
        if (w.field() == w.id("?OK")) {
            // The check below reads length_, so the typed value has to be brought into it first.
            Update();
            if (length_ > kMostItemLength) {
                message("A field is at most 99 characters long.", "Changing an Import Item", Icon::Exclamation);
                w.select("?FQLENGTH");
                return Level::DealtWith;
            }
            SetResponse(RequestCompleted);
            return Level::DealtWith;
        }
        return WindowManager::TakeAccepted();
    }

private:
    uint16_t& length_;
};

}  // namespace

bool UpdateGLTransImportItem(LayoutItem& item, ItemAction action, bool fixedPosition) {
    Str<20> field(action == ItemAction::Insert ? std::string(kNotUsedItem) : item.field);
    uint16_t length = action == ItemAction::Insert ? 0 : static_cast<uint16_t>(item.length);
    Window w("Changing an Import Item", {0, 0, 200, 80});
    w.prompt("?FQFIELD:Prompt", "Contents of Field", {});
    w.dropList("?FQFIELD", {}, field).items(itemNames());
    // Without fixed positions the width is only hidden: it still passes the check on OK and goes
    // back into the item, so an existing width survives a change of contents.
    w.prompt("?FQLENGTH:Prompt", "Field Length", {}).hide(!fixedPosition);
    w.entry("?FQLENGTH", {}, length, "@n3b").hide(!fixedPosition);
    w.button("?OK", "&OK", {}).makeDefault();
    w.button("?Cancel", "&Cancel", {});
    ItemWindow window(w, length);
    if (window.Run() != RequestCompleted) return false;
    item.field = clip(field.str());
    item.length = length;
    return true;
}

}  // namespace qrv
