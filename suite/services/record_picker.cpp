/*
 * Runs a selection list described entirely by a PickerList. runRecordPicker makes the view, the
 * window and its columns, PickerWindow ties a browse to them in Init, and the result of Run
 * becomes the global response. The list and its buffer are used in place, so both must last until
 * the run ends.
 */
#include "suite/services/record_picker.h"

#include <memory>

#include "runtime/windows/browse.h"
#include "runtime/records/view.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

namespace {

class PickerWindow : public WindowManager {
public:
    PickerWindow(Window& w, View& view, const PickerList& list) : WindowManager(w), view_(view), list_(list) {}

    int Init() override {
        ProcedureName = list_.procedureName;
        const FieldDesc* locator = list_.file->field(list_.locatorField);
        // The starting value is copied out first, because the browse is given this same buffer to
        // work on.
        const std::string start = locator ? valueToString(locator->get(list_.buffer)) : std::string();
        if (int level = WindowManager::Init()) return level;
        Window& w = window();
        AddItem(w.id("?Close"), RequestCancelled);
        browse_ = std::make_unique<Browse>(*this, w.id("?Browse:1"), view_, *list_.file, list_.buffer);
        // Fields are added in the order in which runRecordPicker made the list's columns, so each
        // value falls under its header.
        for (const PickerColumn& c : list_.columns) browse_->addField(c.field, c.picture);
        browse_->addSortOrder(list_.key);
        for (const Binding& b : list_.range) browse_->addRange(b);
        browse_->addLocator(list_.locatorField);
        browse_->setButtons({.select = w.id("?Select")});
        browse_->Init();
        // Without a starting text the first row is selected, provided there is one.
        if (!start.empty()) browse_->locate(start);
        else if (browse_->rowCount()) w["?Browse:1"].selectRow(1);
        FirstField = w.id("?Browse:1");
        Open();
        return Level::GoOn;
    }

private:
    View& view_;
    const PickerList& list_;
    std::unique_ptr<Browse> browse_;
};

}  // namespace

void runRecordPicker(const PickerList& list) {
    View view(*list.file, list.buffer);
    Window w(list.title, {0, 0, 300, 200});
    std::vector<ListColumn> columns;
    for (const PickerColumn& c : list.columns) columns.emplace_back(c.header, c.width, c.picture);
    w.list("?Browse:1", {}).columns(std::move(columns));
    w.button("?Select", "&Select", {});
    w.button("?Close", "Close", {});
    PickerWindow picker(w, view, list);
    globalResponse() = picker.Run();
}

}  // namespace qrv
