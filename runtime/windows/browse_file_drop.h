#pragma once
// A drop list (or drop combo) of a form whose entries come from a file: it shows one field of each
// record, in the view's order, and a choice stores the record's update field into the variable the
// drop list edits.
//
//     qrv::FileDrop accounts(manager, w.id("?GLT:AccountNumber"), view, GLM, GLM.Description, GLM.AccountNumber);
//     accounts.Init();

#include "runtime/windows/control_binding.h"
#include "runtime/records/view.h"
#include "runtime/windows/window_manager.h"

namespace qrv {

class FileDrop : public WindowComponent {
public:
    // `shown` and `stored` are fields of the record buffer the view reads into.
    FileDrop(WindowManager& manager, int dropControl, View& view, const RecordDesc& file, void* buffer, Binding shown,
             Binding stored, std::string storedPicture = {})
        : manager_(manager),
          control_(dropControl),
          view_(view),
          file_(file),
          buffer_(buffer),
          shown_(shown),
          stored_(stored),
          storedPicture_(std::move(storedPicture)) {}
    template <class R>
    FileDrop(WindowManager& manager, int dropControl, View& view, R& buffer, Binding shown, Binding stored,
             std::string storedPicture = {})
        : FileDrop(manager, dropControl, view, R::descriptor(), &buffer, shown, stored, std::move(storedPicture)) {}

    void Init();  // loads the entries and takes its place in the window
    void Reset(bool force) override;  // a forced reset reads the entries again

private:
    void load();

    WindowManager& manager_;
    int control_;
    View& view_;
    const RecordDesc& file_;
    void* buffer_;
    Binding shown_, stored_;
    std::string storedPicture_;
};

}  // namespace qrv
